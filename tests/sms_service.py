"""A stand-in for the shop's SMS web service, on loopback, for the tests.

Usage: sms_service.py NAMESPACE RECORD_FILE

Listens on 127.0.0.1 on a free port and prints that port on the first line
of its output once it accepts requests. Every call is appended to
RECORD_FILE as one JSON line: {"op": ..., "params": [in0, in1, ...]}.

Answers: getbalance gives "-1" for the account "refused", 12.5 for every
other account; sendSMS gives "0". Either call answers a SOAP fault when its
account (in0) is "fault".
"""
import json
import logging
import sys
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import Application, Fault, ServiceBase, Unicode, rpc
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

NAMESPACE = sys.argv[1]
RECORD_FILE = sys.argv[2]


def record(op, params):
    with open(RECORD_FILE, "a", encoding="utf-8") as f:
        f.write(json.dumps({"op": op, "params": list(params)}, ensure_ascii=False) + "\n")
    if params[0] == "fault":
        raise Fault(faultcode="Server", faultstring="账户已停用")


class InfoService(ServiceBase):
    @rpc(*([Unicode] * 10), _returns=Unicode, _out_variable_name="out")
    def sendSMS(ctx, in0, in1, in2, in3, in4, in5, in6, in7, in8, in9):
        record("sendSMS", [in0, in1, in2, in3, in4, in5, in6, in7, in8, in9])
        return "0"

    @rpc(Unicode, Unicode, _returns=Unicode, _out_variable_name="out")
    def getbalance(ctx, in0, in1):
        record("getbalance", [in0, in1])
        return "-1" if in0 == "refused" else "12.5"


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def main():
    logging.disable(logging.CRITICAL)
    app = Application([InfoService], tns=NAMESPACE, name="info",
                      in_protocol=Soap11(validator="lxml"), out_protocol=Soap11())
    server = make_server("127.0.0.1", 0, WsgiApplication(app), handler_class=QuietHandler)
    print(server.server_port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
