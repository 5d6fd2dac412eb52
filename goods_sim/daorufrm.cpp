/*
 * Sets up the SIM-card worksheet import on the shared Excel import dialog. Setup() gives the
 * dialog its names, instructions, key column, column template and a check of the key against the
 * stored 号码 values. AcceptRows hands every row to RowNumbersValid with the four numeric columns
 * before anything is written. WriteRow then stocks in one card per row through StockInSim, dated
 * today and credited to the operator held in the hidden Edit3.
 */
#include "goods_sim/daorufrm.h"

#include <QLayout>
#include <QLineEdit>

#include "common/importtemplates.h"
#include "common/operatorfields.h"
#include "common/simstock.h"
#include "platform/ui/seam.h"

namespace {

// These cells must read as numbers: AcceptRows checks them, and WriteRow reads them with
// checkedNumber.
const QStringList kNumberColumns = {QStringLiteral("设定提成"), QStringLiteral("进价"),
                                    QStringLiteral("售价"), QStringLiteral("佣金")};

ExcelImportSetup Setup() {
    ExcelImportSetup setup;
    setup.objectName = QStringLiteral("daoru");
    setup.caption = QStringLiteral("导入号卡信息");
    // Each string is one displayed line, so a sentence split over two strings carries on in the
    // next line.
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量导入号卡信息。"),
        QStringLiteral("  2、EXCEL文件的格式请严格按照软件安装目录下的“号卡导入格式.xls”文件的格"),
        QStringLiteral("式编辑，否则格式不正确，无法导入。"),
        QStringLiteral(
            "  3、如果导入号卡数量比较多，需要几分钟，期间不要关闭软件，请耐心等待导入成功的"),
        QStringLiteral("提示出现后就表示导入成功。")};
    setup.keyColumn = QStringLiteral("号码");
    setup.columns = SimImportTemplate().columns;
    setup.keyCheck = ImportKeyCheck{QStringLiteral("号卡管理"), QStringLiteral("号码"),
                                    QStringLiteral("号码"), QStringLiteral("号码")};
    setup.successText = QStringLiteral("从EXCEL批量导入号卡成功!");
    return setup;
}

}  // namespace

Tdaoru::Tdaoru(QWidget* parent) : ExcelImportDialog(Setup(), parent) {
    // Edit3 stays hidden and is filled by RegisterOperatorField; WriteRow passes its text as the
    // operator of every card it stocks in.
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    Edit3->hide();
    layout()->addWidget(Edit3);
    RegisterOperatorField(Edit3);
}

bool Tdaoru::AcceptRows(const QList<ExcelRow>& rows) {
    return RowNumbersValid(rows, kNumberColumns, QStringLiteral("号卡"));
}

// The number is stored trimmed, as the stock check and the sale look it up;
// the other texts as the sheet holds them.
void Tdaoru::WriteRow(const ExcelRow& row) {
    const auto text = [&row](const char* title) { return row.text(QString::fromUtf8(title)); };
    const auto number = [&row](const char* title) {
        return row.checkedNumber(QString::fromUtf8(title));
    };
    StockInSim(
        {
            .number = row.trimmed(QStringLiteral("号码")),
            .cardNumber = text("卡号"),
            .carrier = text("运营商"),
            .purchasePrice = number("进价"),
            .salePrice = number("售价"),
            .commissionAmount = number("佣金"),
            .commission = number("设定提成"),
            .storeRoom = text("当前库房"),
            .note = text("备注"),
        },
        ui::Today(), Edit3->text());
}
