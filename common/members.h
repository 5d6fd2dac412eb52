#pragma once

#include <QString>

class QWidget;

namespace db {
class Query;
}

// Re-opens `list` (DM1.ADOQuery35 for the counter sales, DM1.ADOQuery51 for
// the redemption) with the members whose card, name, telephone or mobile
// contains the trimmed `text` (every member for an empty text).
void SearchMembers(db::Query* list, const QString& text);

// Closes and reopens the member list DM1.ADOQuery34 with its statement, so
// that it shows a change; nothing when it was never opened.
void ReopenMemberList();

// The member fields of a window; a field the window lacks stays null.
// Each may be a QLineEdit, a QComboBox or a QLabel.
struct MemberFields {
    QWidget* card = nullptr;
    QWidget* category = nullptr;
    QWidget* name = nullptr;
    QWidget* phone = nullptr;
    QWidget* points = nullptr;
};

// Loads the member holding `card` into the window's fields. When no member
// holds it: the error "此卡号不存在！" and false, the fields unchanged. Reads
// with a query of its own, never one of the data module.
bool LoadMemberByCard(QWidget* parent, const QString& card, const MemberFields& fields);
