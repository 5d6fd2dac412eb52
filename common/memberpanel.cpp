/*
 * Wires one counter-sale window's member controls. Enter in the card field loads that member. The
 * search button opens a panel whose grid shows DM1.ADOQuery35, filtered as the search field
 * changes, and a double click or Enter in the grid loads the member picked. The panel's controls
 * are the window's named children, laid out again here and hidden at first. Every load runs
 * LoadMemberByCard inside ui::RunStatements. The setters only store flags and texts that later
 * events read.
 */
#include "common/memberpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/usualvalues.h"

MemberPanel::MemberPanel(QWidget* window, QPushButton* searchButton, const MemberFields& fields,
                         const MemberSearchNames& names)
    : QObject(window), m_window(window), m_fields(fields) {
    searchPanel = ui::Named<QGroupBox>(window, names.group);
    grid = ui::Named<ui::DataGrid>(searchPanel, names.grid);
    grid->setDataSource(DM1()->DataSource35);
    grid->setColumns({{QStringLiteral("会员卡号"), {}},
                      {QStringLiteral("会员姓名"), {}},
                      {QStringLiteral("手机"), {}}});
    grid->setToolTip(QStringLiteral("请鼠标双击选中的会员！"));
    // Where the window is short of room the list gives up rows; the search
    // field below it keeps its height.
    grid->setMinimumHeight(60);
    searchField = ui::Named<QLineEdit>(searchPanel, names.field);
    // A mobile number, the longest of what is searched for, is read whole.
    ui::FitText(searchField, ui::usual::kMobile);
    closeButton = ui::Named<QPushButton>(searchPanel, names.close, QStringLiteral("关闭"));

    auto* search = new QGroupBox(QStringLiteral("快速检索"), searchPanel);
    auto* searchRow = new QHBoxLayout(search);
    m_labelBefore = new QLabel(QStringLiteral("卡号、姓名或手机"));
    m_labelAfter = new QLabel(QStringLiteral("包含"));
    searchRow->addWidget(m_labelBefore);
    searchRow->addWidget(searchField);
    searchRow->addWidget(m_labelAfter);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(search, 1);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(searchPanel);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    // The panel stays hidden until openSearch shows it and raises it above the window's other
    // controls.
    searchPanel->hide();

    ui::LetScansType(searchField);
    ui::EnterToNext(cardField(), [this] { loadTypedCard(); });
    ui::EnterToNext(searchField, grid);
    ui::EnterToNext(grid, [this] { pickMember(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { pickMember(); });
    // Each change of text re-runs the search on the shared query, whichever window the typing
    // happened in.
    connect(searchField, &QLineEdit::textChanged, this,
            [](const QString& text) { SearchMembers(DM1()->ADOQuery35, text); });
    connect(searchButton, &QPushButton::clicked, this, [this] { openSearch(); });
    connect(closeButton, &QPushButton::clicked, searchPanel, &QWidget::hide);
    ui::CloseOnEscape(searchPanel, m_fields.card);
}

QLineEdit* MemberPanel::cardField() const { return qobject_cast<QLineEdit*>(m_fields.card); }

void MemberPanel::loadTypedCard() {
    if (m_trimCard) cardField()->setText(cardField()->text().trimmed());
    // If the load fails, the focus returns to the card field for another try; after a successful
    // load it moves on only if setFocusAfterLoad named a widget.
    ui::RunStatements(m_window, [this] {
        if (!LoadMemberByCard(m_window, cardField()->text(), m_fields))
            cardField()->setFocus();
        else if (m_focusAfterLoad)
            m_focusAfterLoad->setFocus();
    });
}

void MemberPanel::setFocusAfterLoad(QWidget* next) { m_focusAfterLoad = next; }

void MemberPanel::setTrimCardOnEnter(bool trim) { m_trimCard = trim; }

void MemberPanel::setSearchLabel(const QString& before, const QString& after) {
    m_labelBefore->setText(before);
    m_labelAfter->setText(after);
    m_labelAfter->setVisible(!after.isEmpty());
}

void MemberPanel::setSearchFieldFocusedOnOpen(bool focused) { m_focusSearchField = focused; }

bool MemberPanel::checkCardOfMember() {
    const QString card = cardField()->text();
    // An empty card is accepted without a look-up.
    if (card.isEmpty()) return true;
    bool known = false;
    const bool read = ui::RunStatements(m_window, [&] {
        known =
            db::scalar(DM1()->ADOConnection1,
                       QStringLiteral("select count(*) from 会员卡信息 where 会员卡号 = :会员卡号"),
                       {{QStringLiteral("会员卡号"), card}})
                .toInt() > 0;
    });
    if (known) return true;
    // If RunStatements returned false, the count could not be read: the check fails without the
    // not-found message and the field keeps what was typed.
    if (!read) return false;
    ui::ShowError(m_window, QStringLiteral("此会员不存在！请重新刷卡或输入卡号后回车！"));
    cardField()->clear();
    cardField()->setFocus();
    return false;
}

void MemberPanel::openSearch() {
    searchField->clear();
    searchPanel->show();
    searchPanel->raise();
    if (m_focusSearchField)
        searchField->setFocus();
    else
        grid->setFocus();
}

void MemberPanel::pickMember() {
    // A row below zero means no row is current, and nothing happens.
    const int row = grid->currentSourceRow();
    if (row < 0) return;
    const QString card = DM1()->ADOQuery35->value(row, QStringLiteral("会员卡号")).toString();
    bool loaded = false;
    ui::RunStatements(m_window, [&] { loaded = LoadMemberByCard(m_window, card, m_fields); });
    // The panel is hidden whether or not the load succeeded; the focus moves only after a
    // successful load.
    searchPanel->hide();
    if (loaded && m_focusAfterLoad) m_focusAfterLoad->setFocus();
}
