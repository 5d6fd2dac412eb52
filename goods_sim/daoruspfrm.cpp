/*
 * Sets up the goods worksheet import on the shared Excel import dialog. It is keyed by 商品编号条形码 and
 * sets no key check against stored rows. AcceptRows checks the four numeric columns of every row,
 * 数量 included, before any write. WriteRow turns each row into one StockInGoods call dated today
 * under CurrentOperator(). AfterCommit rebuilds the goods stock list once the whole import has
 * committed.
 */
#include "goods_sim/daoruspfrm.h"

#include "common/goodsstock.h"
#include "common/importtemplates.h"
#include "common/operator.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

const QStringList kNumberColumns = {QStringLiteral("设定提成"), QStringLiteral("进价"),
                                    QStringLiteral("售价"), QStringLiteral("数量")};

ExcelImportSetup Setup() {
    ExcelImportSetup setup;
    setup.objectName = QStringLiteral("daorusp");
    setup.caption = QStringLiteral("导入商品信息");
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量导入商品信息。"),
        QStringLiteral("  2、EXCEL文件的格式请严格按照软件安装目录下的“商品导入格式.xls”文件的格"),
        QStringLiteral("式编辑，否则格式不正确，无法导入。"),
        QStringLiteral("  3、库房里已有的商品编号(条形码)增加库存数量，进价、售价和提成按表格"),
        QStringLiteral("里的改写；没有的作为新商品入库。")};
    setup.keyColumn = QStringLiteral("商品编号条形码");
    setup.columns = GoodsImportTemplate().columns;
    setup.successText = QStringLiteral("从EXCEL批量导入商品成功!");
    return setup;
}

}  // namespace

Tdaorusp::Tdaorusp(QWidget* parent) : ExcelImportDialog(Setup(), parent) {}

bool Tdaorusp::AcceptRows(const QList<ExcelRow>& rows) {
    return RowNumbersValid(rows, kNumberColumns, QStringLiteral("商品"));
}

void Tdaorusp::WriteRow(const ExcelRow& row) {
    // Every text cell is trimmed here, not only the key, so codes and names are stored without
    // surrounding blanks.
    const auto text = [&row](const char* title) { return row.trimmed(QString::fromUtf8(title)); };
    const auto number = [&row](const char* title) {
        return row.checkedNumber(QString::fromUtf8(title));
    };
    StockInGoods(
        {
            .code = text("商品编号条形码"),
            .storeRoom = text("当前库房"),
            .name = text("商品名称"),
            .category = text("商品类别"),
            .unit = text("单位"),
            .purchasePrice = number("进价"),
            .salePrice = number("售价"),
            .commission = number("设定提成"),
            .quantity = number("数量"),
            .note = text("备注"),
            .date = ui::Today(),
        },
        CurrentOperator());
}

// Runs only after the commit, so the list is rebuilt from the rows the import has just written.
void Tdaorusp::AfterCommit() {
    ui::RunStatements(this, [] { RefreshGoodsStockList(); });
}
