"""A stand-in for the shop's SMS web service, on loopback, for the tests.

Usage: sms_service.py NAMESPACE RECORD_FILE [tls|silent]

Listens on 127.0.0.1 on a free port and prints that port on the first line
of its output once it accepts requests. With "tls" it speaks HTTPS with a
self-signed certificate made at start, which a client must refuse. Every call is appended to
RECORD_FILE as one JSON line: {"op": ..., "params": [in0, in1, ...]}.

With "silent" it records every call and then never answers: it holds the
connection until the client drops it. It appends {"event": "held"} when it
starts holding a call and {"event": "dropped"} when the client has let go.

Answers: getbalance gives "-1" for the account "refused", 12.5 for every
other account; sendSMS gives "0". Either call answers a SOAP fault when its
account (in0) is "fault", and sendSMS when one of its numbers (in2) is "fault".
"""
import datetime
import json
import logging
import os
import socketserver
import ssl
import sys
import tempfile
import threading
from wsgiref.simple_server import WSGIRequestHandler, WSGIServer, make_server

from spyne import Application, Fault, ServiceBase, Unicode, rpc
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

NAMESPACE = sys.argv[1]
RECORD_FILE = sys.argv[2]
MODE = sys.argv[3] if len(sys.argv) > 3 else ""
TLS = MODE == "tls"
SILENT = MODE == "silent"

record_lock = threading.Lock()


def append(entry):
    with record_lock, open(RECORD_FILE, "a", encoding="utf-8") as f:
        f.write(json.dumps(entry, ensure_ascii=False) + "\n")


def record(op, params):
    append({"op": op, "params": list(params)})
    if params[0] == "fault":
        raise Fault(faultcode="Server", faultstring="账户已停用")


class InfoService(ServiceBase):
    @rpc(*([Unicode] * 10), _returns=Unicode, _out_variable_name="out")
    def sendSMS(ctx, in0, in1, in2, in3, in4, in5, in6, in7, in8, in9):
        record("sendSMS", [in0, in1, in2, in3, in4, in5, in6, in7, in8, in9])
        if "fault" in (in2 or "").split(","):
            raise Fault(faultcode="Server", faultstring="号码有误")
        return "0"

    @rpc(Unicode, Unicode, _returns=Unicode, _out_variable_name="out")
    def getbalance(ctx, in0, in1):
        record("getbalance", [in0, in1])
        return "-1" if in0 == "refused" else "12.5"


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


class ThreadingServer(socketserver.ThreadingMixIn, WSGIServer):
    """Serves each connection on its own thread, so that held calls do not
    keep the others waiting."""
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that dropped a held call


def holding(app):
    """Runs the call (which records it), throws its answer away and waits
    until the client closes the connection."""
    def held(environ, start_response):
        list(app(environ, lambda *args, **kwargs: None))
        append({"event": "held"})
        while environ["wsgi.input"].read(1):
            pass
        append({"event": "dropped"})
        start_response("500 Internal Server Error", [("Content-Length", "0")])
        return []
    return held


def self_signed_context():
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name)
            .public_key(key.public_key()).serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=1))
            .not_valid_after(now + datetime.timedelta(days=1))
            .sign(key, hashes.SHA256()))
    with tempfile.NamedTemporaryFile(suffix=".pem", delete=False) as pem:
        pem.write(key.private_bytes(serialization.Encoding.PEM,
                                    serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))
        pem.write(cert.public_bytes(serialization.Encoding.PEM))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(pem.name)
    os.unlink(pem.name)
    return context


def main():
    logging.disable(logging.CRITICAL)
    app = Application([InfoService], tns=NAMESPACE, name="info",
                      in_protocol=Soap11(validator="lxml"), out_protocol=Soap11())
    wsgi = WsgiApplication(app)
    server = make_server("127.0.0.1", 0, holding(wsgi) if SILENT else wsgi,
                         server_class=ThreadingServer, handler_class=QuietHandler)
    if TLS:
        server.socket = self_signed_context().wrap_socket(server.socket, server_side=True)
    print(server.server_port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
