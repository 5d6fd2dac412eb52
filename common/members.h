#pragma once

#include <QString>

class QWidget;

// Re-opens DM1.ADOQuery35 with the members whose card, name, telephone or
// mobile contains the trimmed `text` (every member for an empty text).
void SearchMembers(const QString& text);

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
