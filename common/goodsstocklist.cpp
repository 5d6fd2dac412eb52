/*
 * Fills DM1's ADOQuery2 with the goods rows that match a search and writes the purchase and sale
 * totals of the listed rows into two fields. It also sets up the columns and footers of a grid
 * that shows DataSource2. SearchGoodsStock always finishes with SumGoodsStock, so the totals
 * follow the current filter.
 */
#include "common/goodsstocklist.h"

#include <QLineEdit>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/querylayout.h"

void SearchGoodsStock(const QString& text, const GoodsStockTotalFields& totals) {
    ListStatement goods(QStringLiteral("商品管理"));
    goods.containsAny(
        {QStringLiteral("商品类别"), QStringLiteral("当前库"), QStringLiteral("商品编号"),
         QStringLiteral("商品名称"), QStringLiteral("单位")},
        text.trimmed());
    goods.orderBy(QStringLiteral("商品名称"));
    goods.runOn(DM1()->ADOQuery2);
    SumGoodsStock(totals);
}

void SumGoodsStock(const GoodsStockTotalFields& totals) {
    db::Query* goods = DM1()->ADOQuery2;
    try {
        ReadWholeList(goods);
        double purchase = 0;
        double sale = 0;
        // Each row adds price × quantity; a null cell reads as 0. For example 进价 3 with 数量 10 adds
        // 30 to the purchase total.
        for (int row = 0; row < goods->recordCount(); ++row) {
            const double quantity = goods->value(row, QStringLiteral("数量")).toDouble();
            purchase += goods->value(row, QStringLiteral("进价")).toDouble() * quantity;
            sale += goods->value(row, QStringLiteral("售价")).toDouble() * quantity;
        }
        // With an empty list this passes −1.
        goods->setCurrentRow(goods->recordCount() - 1);
        // The fields are written only after the whole walk succeeds. A DbError from reading or
        // walking the list therefore skips both setText calls, and the fields keep their old text.
        totals.purchase->setText(db::numberText(purchase));
        totals.sale->setText(db::numberText(sale));
    } catch (const db::DbError&) {
        // the totals keep what they had
    }
}

void SetUpGoodsStockGrid(ui::DataGrid* grid) {
    grid->setUpList(DM1()->DataSource2, {{"商品编号", "商品编号(条形码)"},
                                         {"商品名称", {}},
                                         {"单位", {}},
                                         {"商品类别", {}},
                                         {"进价", {}},
                                         {"售价", {}},
                                         {"提成标准", "设定提成"},
                                         {"数量", "库存数量"},
                                         {"当前库", "当前库房"},
                                         {"备注", {}}});
    grid->setFooterText("商品编号", "合计行数");
    grid->setFooterCount("商品名称");
    ui::FooterTotals(grid, QStringLiteral("提成标准"), {"数量"});
}
