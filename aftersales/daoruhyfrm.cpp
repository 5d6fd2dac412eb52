#include "aftersales/daoruhyfrm.h"

#include <QDateTime>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/importtemplates.h"
#include "common/memberbirthday.h"
#include "common/members.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

const QString kBirthday = QStringLiteral("生日");

ExcelImportSetup Setup() {
    ExcelImportSetup setup;
    setup.objectName = QStringLiteral("daoruhy");
    setup.caption = QStringLiteral("导入会员档案");
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量导入会员档案。"),
        QStringLiteral(
            "  2、EXCEL文件的格式请严格按软件安装目录下的“会员导入格式.xls”文件的格式编辑，"),
        QStringLiteral(
            "否则格式不正确，无法导入。特别说明：EXCEL表格中的生日格式必须写为“yyyy-M-d”"),
        QStringLiteral("格式，例如：2016-8-1。"),
        QStringLiteral(
            "  3、如果导入会员数量比较多，需要几分钟，期间不要关闭软件，请耐心等待导入成功的"),
        QStringLiteral("提示出现后就表示导入成功。")};
    setup.keyColumn = QStringLiteral("会员卡号");
    setup.columns = MemberImportTemplate().columns;
    setup.keyCheck = ImportKeyCheck{QStringLiteral("会员卡信息"), QStringLiteral("会员卡号"),
                                    QStringLiteral("会员卡号"), QStringLiteral("卡号")};
    setup.successText = QStringLiteral("从EXCEL批量导入会员档案成功!");
    return setup;
}

// The birthday of a row: a date cell, a text "yyyy-M-d", or today for an
// empty cell. An invalid date for anything else.
QDate birthdayOf(const ExcelRow& row) {
    const QVariant cell = row.value(kBirthday);
    switch (cell.typeId()) {
        case QMetaType::QDate:
            return cell.toDate();
        case QMetaType::QDateTime:
            return cell.toDateTime().date();
        case QMetaType::QString: {
            const QString text = cell.toString().trimmed();
            return text.isEmpty() ? ui::Today() : db::toDate(text);
        }
        default:
            return cell.isNull() ? ui::Today() : QDate();
    }
}

}  // namespace

Tdaoruhy::Tdaoruhy(QWidget* parent) : ExcelImportDialog(Setup(), parent) {}

bool Tdaoruhy::AcceptRows(const QList<ExcelRow>& rows) {
    return BirthdaysValid(rows) &&
           RowNumbersValid(rows, {QStringLiteral("积分")}, QStringLiteral("会员"));
}

bool Tdaoruhy::BirthdaysValid(const QList<ExcelRow>& rows) {
    for (const ExcelRow& row : rows) {
        if (birthdayOf(row).isValid()) continue;
        ui::ShowError(
            this,
            QStringLiteral("表格第%1行会员卡号“%2”的“生日”不是有效的日期：%3。生日请写为"
                           "“yyyy-M-d”格式，例如：2016-8-1。没有导入任何会员，请改正后重新导入。")
                .arg(row.index() + 2)
                .arg(row.trimmed(setup().keyColumn), row.trimmed(kBirthday)));
        return false;
    }
    return true;
}

// The card as the checks compared it: trimmed. An imported member has no
// 卡类别 and no 备注; 会员生日 comes with the rebuild.
void Tdaoruhy::WriteRow(const ExcelRow& row) {
    QVariantMap member;
    for (const char* column :
         {"性别", "生日类型", "会员姓名", "身份证号", "地址", "固定电话", "手机"})
        member.insert(QString::fromUtf8(column), row.text(QString::fromUtf8(column)));
    member.insert(QStringLiteral("会员卡号"), row.trimmed(QStringLiteral("会员卡号")));
    member.insert(kBirthday, birthdayOf(row));
    member.insert(QStringLiteral("积分"), row.checkedNumber(QStringLiteral("积分")));
    member.insert(QStringLiteral("起用日期"), ui::Today());
    db::insertRow(DM1()->ADOConnection1, QStringLiteral("会员卡信息"), member);
}

// Every member's 会员生日 from its 生日, in one statement that writes only
// the members whose month-day differs; a member without a 生日 keeps what
// it has.
void Tdaoruhy::AfterRows() {
    const QString monthDay = MemberBirthdaySql(QStringLiteral("生日"));
    db::exec(DM1()->ADOConnection1,
             QStringLiteral("update 会员卡信息 set 会员生日 = %1 where 生日 is not null and "
                            "会员生日 is not %1")
                 .arg(monthDay));
}

void Tdaoruhy::AfterCommit() {
    ui::RunStatements(this, [] { ReopenMemberList(); });
}
