/*
 * Imports a worksheet of phones straight into stock as one new stock-in slip. The setup names 串码
 * as the key column and gives the base dialog a key check naming 库存资料 and 串码. AcceptRows vets the
 * price cells of the whole sheet before anything is written. BeforeRows then inserts the 入库单
 * header under a fresh number kept in the hidden Label2. WriteRow stocks each row in under that
 * number, so BeforeRows must run before the first WriteRow.
 */
#include "phones/daorushjfrm.h"

#include <QLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/documentnumbers.h"
#include "common/importtemplates.h"
#include "common/operator.h"
#include "common/stockrows.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

// The four cells that must hold numbers; WriteRow reads these same titles with checkedNumber, so
// the two lists have to stay in step.
const QStringList kPriceColumns = {QStringLiteral("进价"), QStringLiteral("售价"),
                                   QStringLiteral("底价"), QStringLiteral("设定提成")};

ExcelImportSetup Setup() {
    ExcelImportSetup setup;
    setup.objectName = QStringLiteral("daorushj");
    setup.caption = QStringLiteral("导入手机信息");
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量导入手机信息。"),
        QStringLiteral("  2、EXCEL文件的格式请严格按照软件安装目录下的“手机导入格式.xls”文件的格"),
        QStringLiteral("式编辑，否则格式不正确，无法导入。"),
        QStringLiteral(
            "  3、如果导入手机数量比较多，需要几分钟，期间不要关闭软件，请耐心等待导入成功的"),
        QStringLiteral("提示出现后就表示导入成功。")};
    setup.keyColumn = QStringLiteral("串码");
    setup.columns = PhoneImportTemplate().columns;
    setup.keyCheck = ImportKeyCheck{QStringLiteral("库存资料"), QStringLiteral("串码"),
                                    QStringLiteral("串码"), QStringLiteral("串码")};
    setup.successText = QStringLiteral("从EXCEL批量导入手机成功!");
    return setup;
}

}  // namespace

Tdaorushj::Tdaorushj(QWidget* parent) : ExcelImportDialog(Setup(), parent) {
    Label2 = ui::Named<QLabel>(this, QStringLiteral("Label2"));
    Label2->hide();
    layout()->addWidget(Label2);
}

// A cell that cannot be stored refuses the whole sheet before the first
// write, so a corrected sheet can be imported again without leftovers.
bool Tdaorushj::AcceptRows(const QList<ExcelRow>& rows) {
    return RowNumbersValid(rows, kPriceColumns, QStringLiteral("手机"));
}

void Tdaorushj::BeforeRows() {
    // The number is drawn once per import and held in Label2, so the header and every phone that
    // WriteRow stocks in share one slip.
    Label2->setText(NextDocumentNumber(QStringLiteral("入库单")));
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(
        QStringLiteral("insert into 入库单 ([编号], [进货日期], [经手人]) "
                       "values (:编号, :进货日期, :经手人)"));
    query->bind(QStringLiteral("编号"), Label2->text());
    query->bind(QStringLiteral("进货日期"), ui::Today());
    query->bind(QStringLiteral("经手人"), CurrentOperator());
    // The header carries only number, date and operator; the phones themselves are written row by
    // row afterwards.
    query->execSql();
}

void Tdaorushj::WriteRow(const ExcelRow& row) {
    // Cells are read trimmed by their column titles, so the sheet's column order does not matter,
    // only the titles.
    const auto text = [&row](const char* title) { return row.trimmed(QString::fromUtf8(title)); };
    const auto price = [&row](const char* title) {
        return row.checkedNumber(QString::fromUtf8(title));
    };
    StockIn(
        {
            .serial = text("串码"),
            .model = text("品牌") + text("型号"),
            .kit = text("配件"),
            .colour = text("颜色"),
            .supplier = text("供应商"),
            .reason = text("入库原因"),
            .purchasePrice = price("进价"),
            .salePrice = price("售价"),
            .floorPrice = price("底价"),
            .commission = price("设定提成"),
            .storeRoom = text("当前库房"),
            .date = ui::Today(),
            .note = text("备注"),
        },
        Label2->text(), CurrentOperator());
}
