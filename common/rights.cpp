/*
 * Holds the operator rights as one table built on first use, each entry pairing a right's name
 * with its check box number and the main-window controls it unlocks. Rights returns the table in
 * the order the login tests it. RightOfBox searches that table linearly for a check box number.
 * The pointers it returns point into the static list and stay valid for the rest of the run.
 */
#include "common/rights.h"

const QList<Right>& Rights() {
    // The box numbers here are unique and run from 1 to 38 without 8, 9 and 15, so those three
    // numbers find no right.
    static const QList<Right> rights = {
        {QStringLiteral("手机采购退货"), 31, {"N60"}},
        {QStringLiteral("手机采购换货"), 32, {"N61"}},
        {QStringLiteral("手机销售退货"), 33, {"N62"}},
        {QStringLiteral("手机销售换货"), 34, {"N63"}},
        {QStringLiteral("手机采购退货历史记录"), 35, {"N64"}},
        {QStringLiteral("手机采购换货历史记录"), 36, {"N65"}},
        {QStringLiteral("手机销售退货历史记录"), 37, {"N66"}},
        {QStringLiteral("手机销售换货历史记录"), 38, {"N67"}},
        {QStringLiteral("会员积分增减历史记录"), 30, {"N58"}},
        {QStringLiteral("会员档案信息管理"), 29, {"N56"}},
        {QStringLiteral("会员积分兑换"), 12, {"N69"}},
        {QStringLiteral("操作人员设置"), 1, {"N2", "RzBitBtn1"}},
        {QStringLiteral("手机基本信息设置"), 2, {"N18", "RzBitBtn2"}},
        {QStringLiteral("数据备份"), 3, {"N9"}},
        {QStringLiteral("手机入库"), 6, {"N14", "RzToolButton1", "RzBitBtn8"}},
        {QStringLiteral("手机出库(销售)"), 7, {"N15", "RzToolButton2", "RzBitBtn9"}},
        {QStringLiteral("库存明细查询"), 10, {"N17", "RzToolButton3", "RzBitBtn10"}},
        {QStringLiteral("手机入库明细"), 11, {"N20", "RzToolButton4", "RzBitBtn11"}},
        {QStringLiteral("出库(销售)灵活查询"), 13, {"N22", "RzToolButton8", "RzBitBtn13"}},
        {QStringLiteral("手机历史资料查询"), 14, {"N23"}},
        {QStringLiteral("商品销售"), 16, {"N34", "RzToolButton9"}},
        {QStringLiteral("商品库存管理"), 17, {"N35"}},
        {QStringLiteral("商品入库明细查询"), 18, {"N47"}},
        {QStringLiteral("商品销售明细查询"), 4, {"N36"}},
        {QStringLiteral("日常收入支出录入"), 19, {"N44"}},
        {QStringLiteral("日常收入支出报表"), 20, {"N45"}},
        {QStringLiteral("号卡入库"), 21, {"N39"}},
        {QStringLiteral("号卡销售"), 22, {"N40", "RzToolButton10"}},
        {QStringLiteral("号卡库存查询"), 23, {"N41"}},
        {QStringLiteral("号卡入库明细查询"), 24, {"N48"}},
        {QStringLiteral("号卡销售明细查询"), 5, {"N42"}},
        {QStringLiteral("收款人员收款报表"), 25, {"N46", "RzToolButton5"}},
        {QStringLiteral("手机送修登记"), 26, {"N52"}},
        {QStringLiteral("维修后取机"), 27, {"N53"}},
        {QStringLiteral("手机维修记录"), 28, {"N54"}},
    };
    return rights;
}

// The first right with the number wins: box 7 gives "手机出库(销售)", and box 8 gives null.
const Right* RightOfBox(int box) {
    for (const Right& right : Rights())
        if (right.box == box) return &right;
    return nullptr;
}
