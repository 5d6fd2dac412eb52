-- The rows of the delivered database (the administrator is added by the
-- program that writes the file, with the installation's initial password).
INSERT INTO "库房名称" ("库房名称") VALUES ('门店'), ('仓库');
INSERT INTO "出库原因" ("出库原因") VALUES ('销售'), ('调拨');
INSERT INTO "配件类型" ("配件类型") VALUES ('双电双充'), ('单电单充');
INSERT INTO "入库原因" ("入库原因") VALUES ('进货'), ('调拨');
INSERT INTO "商家" ("供应商家") VALUES ('供应商');
INSERT INTO "颜色" ("颜色") VALUES ('黑'), ('红'), ('白'), ('透明');
INSERT INTO "积分比例" ("积分比例") VALUES (1);
INSERT INTO "短信设置" ("用户帐户", "用户密码", "签名", "服务电话", "服务微信",
    "消费短信", "充值短信", "生日短信", "欠费短信", "短信1", "短信2", "短信3", "短信4", "短信5")
    VALUES ('账户', '', '您的签名', '', '', '无', '无', '无', '无', '无', '无', '无', '无', '无');
