-- The shop database: 32 tables. Dates are ISO text (yyyy-MM-dd), text compares
-- without regard to case. The keys the program keeps are unique indexes.
-- Each REAL column refuses non-numbers and infinities, each BOOLEAN (yes/no)
-- column anything but -1, 0 and 1, each DATE column anything but a real ISO
-- date: the program that makes the database adds those checks to the column
-- definitions below, named "数字_<column>", "范围_<column>" and "日期_<column>"
-- (schema/shopdatabase.cpp).

CREATE TABLE "操作员" (
    "操作员" TEXT COLLATE NOCASE,
    "密码" TEXT COLLATE NOCASE
);

CREATE TABLE "权限清单" (
    "xuhao" INTEGER PRIMARY KEY AUTOINCREMENT,
    "bianhao" TEXT COLLATE NOCASE,
    "quanxianming" TEXT COLLATE NOCASE
);

CREATE TABLE "短信设置" (
    "用户帐户" TEXT COLLATE NOCASE,
    "用户密码" TEXT COLLATE NOCASE,
    "签名" TEXT COLLATE NOCASE,
    "服务电话" TEXT COLLATE NOCASE,
    "服务微信" TEXT COLLATE NOCASE,
    "消费发" BOOLEAN NOT NULL DEFAULT 0,
    "生日发" BOOLEAN NOT NULL DEFAULT 0,
    "充值发" BOOLEAN NOT NULL DEFAULT 0,
    "欠费发" BOOLEAN NOT NULL DEFAULT 0,
    "备发1" BOOLEAN NOT NULL DEFAULT 0,
    "备发2" BOOLEAN NOT NULL DEFAULT 0,
    "备发3" BOOLEAN NOT NULL DEFAULT 0,
    "备发4" BOOLEAN NOT NULL DEFAULT 0,
    "备发5" BOOLEAN NOT NULL DEFAULT 0,
    "消费短信" TEXT COLLATE NOCASE,
    "充值短信" TEXT COLLATE NOCASE,
    "生日短信" TEXT COLLATE NOCASE,
    "欠费短信" TEXT COLLATE NOCASE,
    "短信1" TEXT COLLATE NOCASE,
    "短信2" TEXT COLLATE NOCASE,
    "短信3" TEXT COLLATE NOCASE,
    "短信4" TEXT COLLATE NOCASE,
    "短信5" TEXT COLLATE NOCASE
);

CREATE TABLE "积分比例" (
    "积分比例" REAL
);

CREATE TABLE "生日短信记录" (
    "日期" DATE
);

CREATE TABLE "库房名称" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "库房名称" TEXT COLLATE NOCASE
);

CREATE TABLE "入库原因" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "入库原因" TEXT COLLATE NOCASE
);

CREATE TABLE "出库原因" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "出库原因" TEXT COLLATE NOCASE
);

CREATE TABLE "颜色" (
    "颜色" TEXT COLLATE NOCASE
);

CREATE TABLE "商家" (
    "供应商家" TEXT COLLATE NOCASE
);

CREATE TABLE "配件类型" (
    "配件类型" TEXT COLLATE NOCASE
);

CREATE TABLE "机型" (
    "机型" TEXT COLLATE NOCASE,
    "型号" TEXT COLLATE NOCASE
);

CREATE TABLE "业务员" (
    "业务员" TEXT COLLATE NOCASE
);

CREATE TABLE "库存资料" (
    "备注" TEXT COLLATE NOCASE,
    "提成标准" REAL,
    "售价" REAL,
    "当前库" TEXT COLLATE NOCASE,
    "串码" TEXT COLLATE NOCASE,
    "机型" TEXT COLLATE NOCASE,
    "进价" REAL,
    "底价" REAL,
    "配件" TEXT COLLATE NOCASE,
    "颜色" TEXT COLLATE NOCASE,
    "供应商" TEXT COLLATE NOCASE,
    "入库日期" DATE,
    "入库原因" TEXT COLLATE NOCASE
);

CREATE TABLE "入库单" (
    "编号" TEXT COLLATE NOCASE,
    "合计进价" REAL,
    "合计底价" REAL,
    "进货日期" DATE,
    "经手人" TEXT COLLATE NOCASE
);

CREATE TABLE "入库明细" (
    "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "备注" TEXT COLLATE NOCASE,
    "售价" REAL,
    "当前库" TEXT COLLATE NOCASE,
    "入库单号" TEXT COLLATE NOCASE,
    "入库日期" DATE,
    "串码" TEXT COLLATE NOCASE,
    "机型" TEXT COLLATE NOCASE,
    "进价" REAL,
    "底价" REAL,
    "配件" TEXT COLLATE NOCASE,
    "颜色" TEXT COLLATE NOCASE,
    "供应商" TEXT COLLATE NOCASE,
    "入库原因" TEXT COLLATE NOCASE,
    "经手人" TEXT COLLATE NOCASE
);

CREATE TABLE "出库单" (
    "编号" TEXT COLLATE NOCASE,
    "合计进价" REAL,
    "合计售价" REAL,
    "合计底价" REAL,
    "日期" DATE,
    "经手人" TEXT COLLATE NOCASE
);

CREATE TABLE "出库明细" (
    "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "经手人" TEXT COLLATE NOCASE,
    "收款账户" TEXT COLLATE NOCASE,
    "会员卡号" TEXT COLLATE NOCASE,
    "当前库" TEXT COLLATE NOCASE,
    "顾客名称" TEXT COLLATE NOCASE,
    "联系电话" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE,
    "出库单号" TEXT COLLATE NOCASE,
    "出库日期" DATE,
    "串码" TEXT COLLATE NOCASE,
    "机型" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "底价" REAL,
    "配件" TEXT COLLATE NOCASE,
    "颜色" TEXT COLLATE NOCASE,
    "供应商" TEXT COLLATE NOCASE,
    "出库原因" TEXT COLLATE NOCASE,
    "业务员" TEXT COLLATE NOCASE,
    "提成" REAL
);

CREATE TABLE "赠送配件" (
    "单号" TEXT COLLATE NOCASE,
    "顾客名称" TEXT COLLATE NOCASE,
    "联系电话" TEXT COLLATE NOCASE,
    "商品名称" TEXT COLLATE NOCASE,
    "单位" TEXT COLLATE NOCASE,
    "数量" REAL,
    "日期" DATE
);

CREATE TABLE "商品管理" (
    "商品编号" TEXT COLLATE NOCASE,
    "当前库" TEXT COLLATE NOCASE,
    "商品名称" TEXT COLLATE NOCASE,
    "商品类别" TEXT COLLATE NOCASE,
    "单位" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "提成标准" REAL,
    "数量" REAL,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "商品入库记录" (
    "商品编号" TEXT COLLATE NOCASE,
    "当前库" TEXT COLLATE NOCASE,
    "商品名称" TEXT COLLATE NOCASE,
    "商品类别" TEXT COLLATE NOCASE,
    "单位" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "数量" REAL,
    "总进价" REAL,
    "总售价" REAL,
    "日期" DATE,
    "经手人" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "商品销售记录" (
    "编号" TEXT COLLATE NOCASE,
    "单号" TEXT COLLATE NOCASE,
    "类别" TEXT COLLATE NOCASE,
    "商品编号" TEXT COLLATE NOCASE,
    "商品名称" TEXT COLLATE NOCASE,
    "商品类别" TEXT COLLATE NOCASE,
    "单位" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "数量" REAL,
    "总进价" REAL,
    "总售价" REAL,
    "当前库" TEXT COLLATE NOCASE,
    "收款账户" TEXT COLLATE NOCASE,
    "会员卡号" TEXT COLLATE NOCASE,
    "会员姓名" TEXT COLLATE NOCASE,
    "联系电话" TEXT COLLATE NOCASE,
    "日期" DATE,
    "时间" TEXT COLLATE NOCASE,
    "经手人" TEXT COLLATE NOCASE,
    "业务员" TEXT COLLATE NOCASE,
    "提成" REAL,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "号卡管理" (
    "号码" TEXT COLLATE NOCASE,
    "卡号" TEXT COLLATE NOCASE,
    "运营商" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "佣金" REAL,
    "提成标准" REAL,
    "当前库" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "号卡入库记录" (
    "号码" TEXT COLLATE NOCASE,
    "卡号" TEXT COLLATE NOCASE,
    "运营商" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "佣金" REAL,
    "当前库" TEXT COLLATE NOCASE,
    "日期" DATE,
    "经手人" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "号卡销售记录" (
    "编号" TEXT COLLATE NOCASE,
    "号码" TEXT COLLATE NOCASE,
    "卡号" TEXT COLLATE NOCASE,
    "运营商" TEXT COLLATE NOCASE,
    "进价" REAL,
    "售价" REAL,
    "佣金" REAL,
    "姓名" TEXT COLLATE NOCASE,
    "住址" TEXT COLLATE NOCASE,
    "当前库" TEXT COLLATE NOCASE,
    "会员卡号" TEXT COLLATE NOCASE,
    "会员姓名" TEXT COLLATE NOCASE,
    "联系电话" TEXT COLLATE NOCASE,
    "收款账户" TEXT COLLATE NOCASE,
    "日期" DATE,
    "业务员" TEXT COLLATE NOCASE,
    "提成" REAL,
    "经手人" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "退换记录" (
    "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "类别" TEXT COLLATE NOCASE,
    "日期" DATE,
    "时间" TEXT COLLATE NOCASE,
    "经手人" TEXT COLLATE NOCASE,
    "串码" TEXT COLLATE NOCASE,
    "机型" TEXT COLLATE NOCASE,
    "配件" TEXT COLLATE NOCASE,
    "颜色" TEXT COLLATE NOCASE,
    "供应商" TEXT COLLATE NOCASE,
    "进价" REAL,
    "底价" REAL,
    "售价" REAL,
    "当前库" TEXT COLLATE NOCASE,
    "新串码" TEXT COLLATE NOCASE,
    "新机型" TEXT COLLATE NOCASE,
    "新配件" TEXT COLLATE NOCASE,
    "新颜色" TEXT COLLATE NOCASE,
    "新供应商" TEXT COLLATE NOCASE,
    "新进价" REAL,
    "新底价" REAL,
    "新售价" REAL,
    "会员卡号" TEXT COLLATE NOCASE,
    "顾客名称" TEXT COLLATE NOCASE,
    "联系电话" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "返修记录" (
    "编号" TEXT COLLATE NOCASE,
    "标志" TEXT COLLATE NOCASE,
    "串码" TEXT COLLATE NOCASE,
    "机型" TEXT COLLATE NOCASE,
    "颜色" TEXT COLLATE NOCASE,
    "配件" TEXT COLLATE NOCASE,
    "供应商" TEXT COLLATE NOCASE,
    "故障现象" TEXT COLLATE NOCASE,
    "故障原因" TEXT COLLATE NOCASE,
    "顾客姓名" TEXT COLLATE NOCASE,
    "联系电话" TEXT COLLATE NOCASE,
    "送修日期" DATE,
    "送修经手人" TEXT COLLATE NOCASE,
    "取机日期" DATE,
    "取机经手人" TEXT COLLATE NOCASE,
    "维修费" REAL,
    "收款账户" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "会员卡信息" (
    "会员卡号" TEXT COLLATE NOCASE,
    "卡类别" TEXT COLLATE NOCASE,
    "会员姓名" TEXT COLLATE NOCASE,
    "性别" TEXT COLLATE NOCASE,
    "身份证号" TEXT COLLATE NOCASE,
    "生日类型" TEXT COLLATE NOCASE,
    "生日" DATE,
    "会员生日" TEXT COLLATE NOCASE,
    "地址" TEXT COLLATE NOCASE,
    "固定电话" TEXT COLLATE NOCASE,
    "手机" TEXT COLLATE NOCASE,
    "积分" REAL,
    "起用日期" DATE,
    "备注" TEXT COLLATE NOCASE
);

CREATE TABLE "流水记录" (
    "会员卡号" TEXT COLLATE NOCASE,
    "会员姓名" TEXT COLLATE NOCASE,
    "电话" TEXT COLLATE NOCASE,
    "增减积分" REAL,
    "增减原因" TEXT COLLATE NOCASE,
    "备注" TEXT COLLATE NOCASE,
    "日期" DATE,
    "时间" TEXT COLLATE NOCASE,
    "经手人" TEXT COLLATE NOCASE,
    "出库单号" TEXT COLLATE NOCASE
);

CREATE TABLE "收支记录" (
    "日期" DATE,
    "时间" TEXT COLLATE NOCASE,
    "类别" TEXT COLLATE NOCASE,
    "金额" REAL,
    "收款账户" TEXT COLLATE NOCASE,
    "顾客姓名" TEXT COLLATE NOCASE,
    "经手人" TEXT COLLATE NOCASE
);

CREATE TABLE "日常支出记录" (
    "支出金额" REAL,
    "提款人" TEXT COLLATE NOCASE,
    "支出说明" TEXT COLLATE NOCASE,
    "日期" DATE,
    "时间" TEXT COLLATE NOCASE,
    "经手人" TEXT COLLATE NOCASE
);

CREATE TABLE "重复" (
    "重复" TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX "键_操作员_操作员" ON "操作员" ("操作员");
CREATE UNIQUE INDEX "键_库房名称_库房名称" ON "库房名称" ("库房名称");
CREATE UNIQUE INDEX "键_入库原因_入库原因" ON "入库原因" ("入库原因");
CREATE UNIQUE INDEX "键_出库原因_出库原因" ON "出库原因" ("出库原因");
CREATE UNIQUE INDEX "键_颜色_颜色" ON "颜色" ("颜色");
CREATE UNIQUE INDEX "键_商家_供应商家" ON "商家" ("供应商家");
CREATE UNIQUE INDEX "键_配件类型_配件类型" ON "配件类型" ("配件类型");
CREATE UNIQUE INDEX "键_机型_机型_型号" ON "机型" ("机型", "型号");
CREATE UNIQUE INDEX "键_业务员_业务员" ON "业务员" ("业务员");
CREATE UNIQUE INDEX "键_库存资料_串码" ON "库存资料" ("串码");
CREATE UNIQUE INDEX "键_号卡管理_号码" ON "号卡管理" ("号码");
CREATE UNIQUE INDEX "键_商品管理_商品编号_当前库" ON "商品管理" ("商品编号", "当前库");
CREATE UNIQUE INDEX "键_会员卡信息_会员卡号" ON "会员卡信息" ("会员卡号");
CREATE UNIQUE INDEX "键_入库单_编号" ON "入库单" ("编号");
CREATE UNIQUE INDEX "键_出库单_编号" ON "出库单" ("编号");
CREATE UNIQUE INDEX "键_返修记录_编号" ON "返修记录" ("编号");

CREATE INDEX "索引_权限清单_bianhao" ON "权限清单" ("bianhao");
CREATE INDEX "索引_生日短信记录_日期" ON "生日短信记录" ("日期");
CREATE INDEX "索引_库存资料_入库日期" ON "库存资料" ("入库日期");
CREATE INDEX "索引_库存资料_机型" ON "库存资料" ("机型");
CREATE INDEX "索引_入库单_进货日期" ON "入库单" ("进货日期");
CREATE INDEX "索引_入库明细_入库日期" ON "入库明细" ("入库日期");
CREATE INDEX "索引_入库明细_串码" ON "入库明细" ("串码");
CREATE INDEX "索引_入库明细_入库单号" ON "入库明细" ("入库单号");
CREATE INDEX "索引_出库单_日期" ON "出库单" ("日期");
CREATE INDEX "索引_出库明细_出库日期" ON "出库明细" ("出库日期");
CREATE INDEX "索引_出库明细_串码" ON "出库明细" ("串码");
CREATE INDEX "索引_出库明细_出库单号" ON "出库明细" ("出库单号");
CREATE INDEX "索引_出库明细_会员卡号" ON "出库明细" ("会员卡号");
CREATE INDEX "索引_赠送配件_单号" ON "赠送配件" ("单号");
CREATE INDEX "索引_商品入库记录_日期" ON "商品入库记录" ("日期");
CREATE INDEX "索引_商品入库记录_商品编号" ON "商品入库记录" ("商品编号");
CREATE INDEX "索引_商品销售记录_日期" ON "商品销售记录" ("日期");
CREATE INDEX "索引_商品销售记录_编号" ON "商品销售记录" ("编号");
CREATE INDEX "索引_商品销售记录_单号" ON "商品销售记录" ("单号");
CREATE INDEX "索引_号卡入库记录_日期" ON "号卡入库记录" ("日期");
CREATE INDEX "索引_号卡销售记录_日期" ON "号卡销售记录" ("日期");
CREATE INDEX "索引_号卡销售记录_编号" ON "号卡销售记录" ("编号");
CREATE INDEX "索引_退换记录_日期" ON "退换记录" ("日期");
CREATE INDEX "索引_返修记录_送修日期" ON "返修记录" ("送修日期");
CREATE INDEX "索引_返修记录_标志" ON "返修记录" ("标志");
CREATE INDEX "索引_会员卡信息_手机" ON "会员卡信息" ("手机");
CREATE INDEX "索引_流水记录_会员卡号" ON "流水记录" ("会员卡号");
CREATE INDEX "索引_流水记录_日期" ON "流水记录" ("日期");
CREATE INDEX "索引_收支记录_日期" ON "收支记录" ("日期");
CREATE INDEX "索引_日常支出记录_日期" ON "日常支出记录" ("日期");
CREATE INDEX "索引_库存资料_备注" ON "库存资料" ("备注");
CREATE INDEX "索引_库存资料_当前库_入库日期" ON "库存资料" ("当前库", "入库日期");
CREATE INDEX "索引_入库明细_机型_入库日期" ON "入库明细" ("机型", "入库日期");
CREATE INDEX "索引_出库明细_机型" ON "出库明细" ("机型");
CREATE INDEX "索引_出库明细_当前库" ON "出库明细" ("当前库");
CREATE INDEX "索引_出库明细_业务员" ON "出库明细" ("业务员");
CREATE INDEX "索引_出库明细_顾客名称" ON "出库明细" ("顾客名称");
CREATE INDEX "索引_出库明细_供应商" ON "出库明细" ("供应商");
CREATE INDEX "索引_出库明细_出库原因" ON "出库明细" ("出库原因");
CREATE INDEX "索引_商品销售记录_商品编号" ON "商品销售记录" ("商品编号");
CREATE INDEX "索引_号卡销售记录_号码" ON "号卡销售记录" ("号码");
CREATE INDEX "索引_返修记录_串码" ON "返修记录" ("串码");
CREATE INDEX "索引_返修记录_取机日期" ON "返修记录" ("取机日期");
CREATE INDEX "索引_返修记录_标志_送修日期_维修费" ON "返修记录" ("标志", "送修日期", "维修费");
CREATE INDEX "索引_出库明细_颜色" ON "出库明细" ("颜色");
CREATE INDEX "索引_商品销售记录_会员姓名" ON "商品销售记录" ("会员姓名");
CREATE INDEX "索引_商品入库记录_商品名称" ON "商品入库记录" ("商品名称");
CREATE INDEX "索引_商品入库记录_当前库" ON "商品入库记录" ("当前库");
CREATE INDEX "索引_商品入库记录_商品类别" ON "商品入库记录" ("商品类别");
CREATE INDEX "索引_会员卡信息_会员生日_生日类型" ON "会员卡信息" ("会员生日", "生日类型");
CREATE INDEX "索引_库存资料_入库日期_售价" ON "库存资料" ("入库日期", "售价");
CREATE INDEX "索引_号卡管理_运营商" ON "号卡管理" ("运营商");
CREATE INDEX "索引_号卡管理_当前库" ON "号卡管理" ("当前库");
CREATE INDEX "索引_号卡入库记录_运营商" ON "号卡入库记录" ("运营商");
CREATE INDEX "索引_号卡入库记录_当前库" ON "号卡入库记录" ("当前库");
CREATE INDEX "索引_号卡销售记录_运营商" ON "号卡销售记录" ("运营商");
CREATE INDEX "索引_号卡销售记录_业务员" ON "号卡销售记录" ("业务员");
CREATE INDEX "索引_号卡销售记录_当前库" ON "号卡销售记录" ("当前库");
CREATE INDEX "索引_出库明细_联系电话" ON "出库明细" ("联系电话");
CREATE INDEX "索引_商品销售记录_商品名称" ON "商品销售记录" ("商品名称");
CREATE INDEX "索引_商品销售记录_业务员" ON "商品销售记录" ("业务员");
CREATE INDEX "索引_商品销售记录_商品类别" ON "商品销售记录" ("商品类别");
CREATE INDEX "索引_商品销售记录_当前库" ON "商品销售记录" ("当前库");
CREATE INDEX "索引_号卡入库记录_号码" ON "号卡入库记录" ("号码");
CREATE INDEX "索引_流水记录_出库单号" ON "流水记录" ("出库单号");
