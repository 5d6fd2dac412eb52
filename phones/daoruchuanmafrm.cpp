#include "phones/daoruchuanmafrm.h"

#include "base/forms.h"
#include "common/importtemplates.h"
#include "phones/rukudanfrm.h"

namespace {

ExcelImportSetup Setup() {
    ExcelImportSetup setup;
    setup.objectName = QStringLiteral("daoruchuanma");
    setup.caption = QStringLiteral("从EXCEL批量复制串码");
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量复制串码。"),
        QStringLiteral(
            "  2、EXCEL文件的格式请严格按照软件安装目录下的“串码信息.xls”文件的格式编辑，"),
        QStringLiteral("否则格式不正确，无法批量复制。"),
        QStringLiteral(
            "  3、如果复制串码数量比较多，需要几分钟，期间不要关闭软件，请耐心等待导入成功的"),
        QStringLiteral("提示出现后就表示导入成功。")};
    setup.startCaption = QStringLiteral("开始复制");
    setup.helpLinkText = QStringLiteral("如何复制用EXCEL2007(2010)等编辑的表格?");
    setup.keyColumn = QStringLiteral("串码");
    setup.columns = SerialImportTemplate().columns;
    setup.successText = QStringLiteral("从EXCEL批量复制串码成功!");
    return setup;
}

}  // namespace

Tdaoruchuanma::Tdaoruchuanma(QWidget* parent) : ExcelImportDialog(Setup(), parent) {}

void Tdaoruchuanma::BeforeRows() { m_nextRow = 0; }

// Blank serial cells never reach here, so the serials fill consecutive rows.
// A sheet longer than the list lengthens it rather than losing serials; the
// slip's add then asks for a quantity that matches.
void Tdaoruchuanma::WriteRow(const ExcelRow& row) {
    ui::EntryGrid* list = forms().rukudan->AdvStringGrid2;
    if (m_nextRow >= list->entryRowCount()) {
        list->setEntryRowCount(m_nextRow + 1);
        list->renumber();
    }
    list->setCell(m_nextRow++, 1, row.trimmed(QStringLiteral("串码")));
}
