/*
 * Member look-ups shared by the sale and redemption windows. One function re-opens a list query
 * with a contains-search over four columns. Another re-opens the member list. A third loads one
 * member into whichever field widgets a window has.
 */
#include "common/members.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"

namespace {

void setFieldText(QWidget* field, const QString& text) {
    // A null field is one the window lacks; a widget of any other type is left unchanged.
    if (!field) return;
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setCurrentText(text);
    else if (auto* label = qobject_cast<QLabel*>(field))
        label->setText(text);
}

}  // namespace

void SearchMembers(db::Query* list, const QString& text) {
    // An empty or blank text gives the pattern "%%", which any non-null value matches.
    const QString pattern = ContainsPattern(text.trimmed());
    ui::RunStatements(nullptr, [&] {
        db::Query* q = list;
        q->close();
        q->setSql(QStringLiteral(
            "select * from 会员卡信息 where 会员卡号 like :会员卡号 escape '\\' or 会员姓名 like "
            ":会员姓名 escape '\\' or 固定电话 like :固定电话 escape '\\' or 手机 like :手机 "
            "escape '\\'"));
        for (const char* column : {"会员卡号", "会员姓名", "固定电话", "手机"})
            q->bind(QString::fromUtf8(column), pattern);
        q->open();
    });
}

void ReopenMemberList() {
    db::Query* list = DM1()->ADOQuery34;
    // An empty statement means the list was never set up, so there is nothing to reopen.
    if (list->sql().isEmpty()) return;
    list->close();
    list->open();
}

// A query of its own: the caller may be reading the data module's shared ones.
bool LoadMemberByCard(QWidget* parent, const QString& card, const MemberFields& fields) {
    db::Query member(DM1()->ADOConnection1, QStringLiteral("member"));
    member.setSql(QStringLiteral("select * from 会员卡信息 where 会员卡号 = :会员卡号"));
    member.bind(QStringLiteral("会员卡号"), card);
    member.open();
    if (member.isEmpty()) {
        ui::ShowError(parent, QStringLiteral("此卡号不存在！"));
        return false;
    }
    setFieldText(fields.card, member.text(QStringLiteral("会员卡号")));
    setFieldText(fields.category, member.text(QStringLiteral("卡类别")));
    setFieldText(fields.name, member.text(QStringLiteral("会员姓名")));
    setFieldText(fields.phone, member.text(QStringLiteral("手机")));
    setFieldText(fields.points, db::displayText(member.field(QStringLiteral("积分"))));
    return true;
}
