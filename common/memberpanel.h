#pragma once

#include <QObject>

#include "common/members.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
}

// The member controls of a counter-sale window: the card field (Enter loads
// the member), the button "模糊查找会员" and the member search panel on
// DM1.DataSource35 (shared by every counter sale: a search in one window
// changes the others). The window hands in its card field, its button and
// the fields a member fills; the panel's controls carry the names given.
struct MemberSearchNames {
    QString group = QStringLiteral("GroupBox7");
    QString grid = QStringLiteral("DBGridEh2");
    QString field = QStringLiteral("Edit12");
    QString close = QStringLiteral("Button2");
};

class MemberPanel : public QObject {
    Q_OBJECT
  public:
    MemberPanel(QWidget* window, QPushButton* searchButton, const MemberFields& fields,
                const MemberSearchNames& names = {});

    QGroupBox* searchPanel;
    ui::DataGrid* grid;
    QLineEdit* searchField;
    QPushButton* closeButton;

    // Enter in the card field: the member of the typed card, or the focus
    // back in the card field when there is none.
    void loadTypedCard();
    // Before a save: true when the card field is empty or a member holds
    // the card; otherwise the error "此会员不存在！…", the field emptied and focused.
    bool checkCardOfMember();
    // "模糊查找会员": an empty search field, the panel shown, its grid focused
    // (or the search field, see setSearchFieldFocusedOnOpen).
    void openSearch();
    // Double click or Enter in the grid: the current member, the panel hidden.
    void pickMember();
    // A member loaded by Enter or from the search hands the focus to `next`
    // (by default it stays where it is).
    void setFocusAfterLoad(QWidget* next);
    // Enter first trims the typed card and writes it back (by default the
    // card is looked up as typed).
    void setTrimCardOnEnter(bool trim);
    // The labels before and after the search field (by default
    // "卡号、姓名或手机" and "包含"); an empty text shows no label.
    void setSearchLabel(const QString& before, const QString& after);
    // Opening the search focuses the search field instead of the grid.
    void setSearchFieldFocusedOnOpen(bool focused);

  private:
    QLineEdit* cardField() const;

    QWidget* m_window;
    MemberFields m_fields;
    QWidget* m_focusAfterLoad = nullptr;
    bool m_trimCard = false;
    bool m_focusSearchField = false;
    QLabel* m_labelBefore;
    QLabel* m_labelAfter;
};
