// The dialogs on the shop's desktop of 1366×768: each one, in its largest
// state (its lists and panels open), keeps its whole frame on the free area
// of the screen, so that its title bar and its buttons stay within reach;
// and Escape never throws away what was typed in a work dialog, while
// pickers, searches and lists still close on it, also those inside a window.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>
#include <functional>

#include "aftersales/duihuanfrm.h"
#include "aftersales/xiaoshouhuanhuofrm.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "aftersales/xinzenghuiyuanfrm.h"
#include "app/mainfrm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/operator.h"
#include "goods_sim/haokarukufrm.h"
#include "goods_sim/haokaxiaoshoufrm.h"
#include "goods_sim/peijianxiaoshoufrm.h"
#include "listreading.h"
#include "modalrun.h"
#include "phones/chukufrm.h"
#include "phones/zhijiechukufrm.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"
#include "shopfixture.h"
#include "shopscreen.h"

namespace {

// The free area that screenIsTheShops expects of the primary screen; QtTest runs slots in
// declaration order, so that check fails first when the tests run on a screen of another size,
// before any frame check.
const QSize kShopScreen(1366, 768);

// The windows that dock into the main window's tabs, never shown on their own.
const QStringList kDockedWindows = {"rukudan",      "chuku",           "kucunchaxun",
                                    "peijiankucun", "peijianxiaoshou", "haokaxiaoshou"};

// Inserts one member card, one phone in stock, one booked sale of serial P001 tied to that card
// and one goods item; P001 is the row the exchange case clicks and the text typed into the
// searches.
void fillShop(ShopFixture& shop) {
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('VIP01', '李雷', 500)");
    shop.exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准) "
        "values ('N001', '苹果iPhone 15 Pro Max 256GB 远峰蓝', '全套', '蓝色', '天音', 8000, 8500, "
        "9999, '门店', 50)");
    shop.exec(
        "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, "
        "供应商, 出库原因, 当前库, 会员卡号, 顾客名称, 联系电话, 业务员, 收款账户, 提成, 经手人) "
        "values ('CK001', '2024-03-01', 'P001', '华为P60', 2900, 1999, 1700, '全套', '黑色', "
        "'天音', '零售', '门店', 'VIP01', '李雷', '139001', '小王', '现金', 20, '店长')");
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量) "
        "values ('G01', '门店', '充电器', '配件', '个', 5, 30, 10)");
}

// Linear search by object name over the top-level widgets; returns the first match, or nullptr
// when no widget has that name.
QWidget* topLevelWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name) return window;
    return nullptr;
}

// Formats as "x,y w×h"; for example, a rect at 0,0 of 1366 by 768 gives "0,0 1366×768".
QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether the window's frame lies within the free area of its screen; the
// reason when it does not.
bool onScreen(const QWidget* window, QString* why) {
    // availableGeometry leaves out the parts of the screen reserved by the desktop, such as a task
    // bar.
    const QRect desk = window->screen()->availableGeometry();
    // frameGeometry includes the window decorations, so the title bar must be on screen too.
    const QRect frame = window->frameGeometry();
    *why = QStringLiteral("frame %1 on a screen of %2").arg(describe(frame), describe(desk));
    // The whole frame must lie inside: a frame at 100,50 of 1300×720 ends at x 1399, beyond 1365,
    // so contains gives false.
    return desk.contains(frame);
}

}  // namespace

// Slots run in declaration order against a single fixture made in initTestCase, so activation,
// docking and rows left by one test are what the next one starts from.
class TestDialogs : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void screenIsTheShops();
    void dialogAsShownFitsTheScreen_data();
    void dialogAsShownFitsTheScreen();
    void grownDialogStaysOnScreen_data();
    void grownDialogStaysOnScreen();

    void escapeInWorkDialogKeepsEntries_data();
    void escapeInWorkDialogKeepsEntries();
    void escapeClosesPickersAndSearches_data();
    void escapeClosesPickersAndSearches();
    void escapeClosesPanelsInsideWindows_data();
    void escapeClosesPanelsInsideWindows();

  private:
    // Shows `window` modally through `open`, brings it to its largest state
    // with `grow` and checks its frame while it is shown.
    void checkFrameWhileShown(const std::function<void()>& open,
                              const std::function<void(QDialog*)>& grow);

    // Owned here: created in initTestCase, deleted in cleanupTestCase, and shared by every test
    // and data row.
    ShopFixture* m_shop = nullptr;
};

void TestDialogs::initTestCase() {
    m_shop = new ShopFixture;
    // A failed start fails initTestCase, and QtTest then runs none of the test functions.
    QVERIFY(m_shop->start());
    fillShop(*m_shop);
    m_shop->loginAs(kAdministrator);
}

void TestDialogs::cleanupTestCase() {
    delete m_shop;
    m_shop = nullptr;
}

void TestDialogs::screenIsTheShops() {
    // Only the size is compared, not where the free area starts.
    QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), kShopScreen);
}

void TestDialogs::checkFrameWhileShown(const std::function<void()>& open,
                                       const std::function<void(QDialog*)>& grow) {
    // The script sets these flags; they stay false when open() never reaches a modal window that
    // takes the script.
    bool shown = false;
    bool fits = false;
    QString why;
    // The lambda captures locals by reference, so it must run within open(); it cannot be kept
    // past this call.
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        shown = true;
        // One round of events first, so the dialog is laid out before grow clicks its buttons.
        QApplication::processEvents();
        grow(dialog);
        // Five rounds let the layout requests and resizes posted by the opened panels run before
        // the frame is measured.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        fits = onScreen(dialog, &why);
        // Rejected closes the dialog without accepting anything typed.
        return int(QDialog::Rejected);
    };
    open();
    // The script list is cleared, so nothing pushed here is handed to a later modal window.
    m_shop->seam.modalScripts.clear();
    QVERIFY2(shown, "the window was not shown");
    QVERIFY2(fits, qPrintable(why));
}

// Every window that start-up creates and that is shown on its own.
void TestDialogs::dialogAsShownFitsTheScreen_data() {
    // Data functions run after initTestCase, so the forms that start-up creates are already among
    // the top-level widgets.
    QTest::addColumn<QString>("window");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName();
        // Skips widgets that are not ui::Form, and windows that only dock; the object name serves
        // as both row tag and data.
        if (!qobject_cast<ui::Form*>(window) || kDockedWindows.contains(name)) continue;
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestDialogs::dialogAsShownFitsTheScreen() {
    QFETCH(QString, window);
    // qobject_cast yields null for a missing window or one of another type, and the QVERIFY below
    // stops the row.
    auto* form = qobject_cast<ui::Form*>(topLevelWindow(window));
    QVERIFY(form);
    // grow does nothing, so each window is checked as it first appears.
    checkFrameWhileShown([form] { form->ShowModal(); }, [](QDialog*) {});
}

void TestDialogs::grownDialogStaysOnScreen_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("exchange with its phone list open") << "exchange";
    QTest::newRow("points redemption with its member search open") << "redemption";
    QTest::newRow("direct stock-out with its member search open") << "stock-out";
}

void TestDialogs::grownDialogStaysOnScreen() {
    QFETCH(QString, state);
    // The exchange dialog is reached from within a modal list: the outer run selects a sale, and
    // the nested checkFrameWhileShown handles the dialog that BitBtn5 opens.
    if (state == "exchange") {
        RunInModal<Txiaoshoutuihuan>(
            m_shop->seam, [] { forms().main->N63->trigger(); },
            [this](Txiaoshoutuihuan* list) {
                // Selects the sale of P001 from fillShop, so the exchange has a row to work on.
                ClickListedRow(list->DBGridEh1, "串码", "P001");
                checkFrameWhileShown([list] { list->BitBtn5->click(); },
                                     [](QDialog* dialog) {
                                         // static_cast assumes the dialog given to the script is
                                         // of this type.
                                         auto* exchange = static_cast<Txiaoshouhuanhuo*>(dialog);
                                         exchange->BitBtn2->click();
                                         // The group box must be open, or the frame check below
                                         // would measure the dialog in its smaller state.
                                         QVERIFY(exchange->GroupBox3->isVisible());
                                     });
            });
    } else if (state == "redemption") {
        checkFrameWhileShown([] { forms().main->N69->trigger(); },
                             [](QDialog* dialog) {
                                 auto* redemption = static_cast<Tduihuan*>(dialog);
                                 // Opens the member search, so the frame is measured with
                                 // GroupBox6 shown.
                                 redemption->SpeedButton1->click();
                                 QVERIFY(redemption->GroupBox6->isVisible());
                             });
    } else {
        checkFrameWhileShown([] { forms().zhijiechuku->ShowModal(); },
                             [](QDialog* dialog) {
                                 auto* stockOut = static_cast<Tzhijiechuku*>(dialog);
                                 // Opens the member search, so the frame is measured with
                                 // GroupBox7 shown.
                                 stockOut->BitBtn7->click();
                                 QVERIFY(stockOut->GroupBox7->isVisible());
                             });
    }
}

// ---- Escape -----------------------------------------------------------------

void TestDialogs::escapeInWorkDialogKeepsEntries_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("SIM stock-in with three cards typed") << "haokaruku";
    QTest::newRow("new member half filled") << "xinzenghuiyuan";
}

void TestDialogs::escapeInWorkDialogKeepsEntries() {
    QFETCH(QString, window);
    bool stayed = false;
    QStringList typed;
    QStringList kept;
    // The script types entries, presses Escape, then reads the same entries back while the dialog
    // is still in its modal run.
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        QWidget* focus = nullptr;
        std::function<QStringList()> entries;
        if (window == "haokaruku") {
            ui::EntryGrid* grid = static_cast<Thaokaruku*>(dialog)->AdvStringGrid1;
            // Entry rows start at firstEntryRow; the rows above it are not cells to fill.
            const int first = grid->firstEntryRow();
            for (int row = first; row < first + 3; ++row) {
                // Each number ends in its row, so with first at 1 the rows hold 13900000001 to
                // 13900000003, all distinct.
                grid->setCell(row, Thaokaruku::kNumber, QString("1390000000%1").arg(row));
                grid->setCell(row, Thaokaruku::kSale, "50");
            }
            // The current cell is left on the last typed row, where a clerk would press Escape.
            grid->setCurrentCell(first + 2, Thaokaruku::kSale);
            focus = grid;
            entries = [grid, first] {
                QStringList cells;
                for (int row = first; row < first + 3; ++row)
                    cells << grid->cell(row, Thaokaruku::kNumber);
                return cells;
            };
        } else {
            auto* member = static_cast<Txinzenghuiyuan*>(dialog);
            QTest::keyClicks(member->Edit1, "VIP88");
            QTest::keyClicks(member->Edit2, "Han Meimei");
            focus = member->Edit2;
            entries = [member] {
                return QStringList{member->Edit1->text(), member->Edit2->text()};
            };
        }
        // Read before Escape, so the comparison is against what was on screen.
        typed = entries();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        // Lets a posted close or reject take effect before visibility is read.
        QApplication::processEvents();
        stayed = dialog->isVisible();
        kept = entries();
        return int(QDialog::Rejected);
    };
    qobject_cast<ui::Form*>(topLevelWindow(window))->ShowModal();
    QVERIFY(stayed);
    QCOMPARE(kept, typed);
    // Without this, a failed typing would leave typed and kept both empty and equal, and the test
    // would pass.
    QVERIFY(!typed.contains(QString()));
}

void TestDialogs::escapeClosesPickersAndSearches_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");  // the field the search is typed in
    QTest::newRow("reprint of a sale slip") << "chubuda"
                                            << "Edit1";
    QTest::newRow("stock-in detail") << "rukumingxi"
                                     << "Edit13";
    QTest::newRow("members") << "xinhuiyuan"
                             << "Edit7";
}

void TestDialogs::escapeClosesPickersAndSearches() {
    QFETCH(QString, window);
    QFETCH(QString, field);
    bool closed = false;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        // When the named field is missing, the script returns at once and closed stays false, so
        // the row fails.
        auto* search = dialog->findChild<QLineEdit*>(field);
        if (!search) return int(QDialog::Rejected);
        search->setFocus();
        QTest::keyClicks(search, "P001");
        QTest::keyClick(search, Qt::Key_Escape);
        // Read with no event processing, so the dialog has to hide within the key press itself.
        closed = !dialog->isVisible();
        // Passes back whatever result Escape set.
        return dialog->result();
    };
    qobject_cast<ui::Form*>(topLevelWindow(window))->ShowModal();
    QVERIFY(closed);
}

// A picker or a search open inside a window: the control Escape is pressed
// in, the control that has the focus afterwards and what the window holds.
struct OpenPanel {
    QWidget* panel = nullptr;
    QWidget* escapeIn = nullptr;
    QWidget* next = nullptr;
    std::function<QStringList()> entries;
};

// Escape closes the panel only: the window stays (docked, or shown as a
// dialog), with what is typed in it, and the focus goes back to its entries.
void checkEscapeClosesOnly(QWidget* window, const OpenPanel& open) {
    // The builder must already have opened the panel.
    QVERIFY(open.panel->isVisible());
    const QStringList before = open.entries();
    // Entries must be non-empty, or an unchanged comparison would prove nothing.
    QVERIFY(!before.contains(QString()));
    open.escapeIn->setFocus();
    // One keystroke first, so Escape arrives right after input into that control.
    QTest::keyClicks(open.escapeIn, "1");
    QTest::keyClick(open.escapeIn, Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(!open.panel->isVisible());
    QVERIFY(window->isVisible());
    QVERIFY(HasWindowFocus(open.next));
    // Closing the panel must leave the window's entries as they were.
    QCOMPARE(open.entries(), before);
}

OpenPanel phoneSalePanel(const QString& panel, const QString& in) {
    Tchuku* slip = forms().chuku;
    // A name is typed, so entries has a non-empty value to keep.
    slip->ComboBox1->setEditText("路人");
    OpenPanel open;
    open.entries = [slip] {
        // The second value is non-empty only while GroupBox9 is visible, so closing the inner
        // panel must not hide GroupBox9.
        return QStringList{slip->ComboBox1->currentText(),
                           slip->GroupBox9->isVisible() ? "礼" : ""};
    };
    if (panel == "members") {
        // BitBtn11 opens GroupBox9 first, then BitBtn7 opens the member search, so both are open
        // when Escape is pressed.
        slip->BitBtn11->click();
        slip->BitBtn7->click();
        open.panel = slip->GroupBox7;
        // The cast gives both arms of the conditional one pointer type.
        open.escapeIn = in == "list" ? static_cast<QWidget*>(slip->DBGridEh2) : slip->Edit12;
        open.next = slip->Edit11;
        return open;
    }
    slip->BitBtn11->click();
    // Emits the grid's cellClicked directly on the first entry row's gift column, opening
    // GroupBox14 without a mouse click.
    emit slip->AdvStringGrid2->cellClicked(slip->AdvStringGrid2->firstEntryRow(),
                                           Tchuku::kGiftName);
    open.panel = slip->GroupBox14;
    open.escapeIn = in == "list" ? static_cast<QWidget*>(slip->DBGridEh3) : slip->Edit19;
    open.next = slip->AdvStringGrid2;
    return open;
}

// A counter's own controls of its member search and its picker.
struct CounterControls {
    int pickerColumn;
    QLineEdit* card;
    QPushButton* search;
    QLineEdit* memberFilter;
    QLineEdit* pickerFilter;
};

// Serves both counters through CounterSale; the controls that differ between them come in
// controls.
OpenPanel counterPanel(CounterSale* sale, const CounterControls& controls, const QString& panel,
                       const QString& in) {
    sale->ComboBox1->setEditText("路人");
    OpenPanel open;
    open.entries = [sale] { return QStringList{sale->ComboBox1->currentText()}; };
    if (panel == "members") {
        controls.search->click();
        open.panel = sale->GroupBox7;
        open.escapeIn =
            in == "list" ? static_cast<QWidget*>(sale->DBGridEh2) : controls.memberFilter;
        open.next = controls.card;
        return open;
    }
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    // The current cell is moved first, so it matches the clicked cell, as a real click would leave
    // it.
    grid->setCurrentCell(grid->firstEntryRow(), controls.pickerColumn);
    emit grid->cellClicked(grid->firstEntryRow(), controls.pickerColumn);
    open.panel = sale->GroupBox1;
    open.escapeIn = in == "list" ? static_cast<QWidget*>(sale->DBGridEh1) : controls.pickerFilter;
    open.next = grid;
    return open;
}

void TestDialogs::escapeClosesPanelsInsideWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("in");  // "filter" or "list"
    // Each panel is checked twice, with Escape pressed in its filter box and in its list.
    const QStringList in = {"filter", "list"};
    for (const QString& where : in) {
        // For example, " (list)" is appended to each row tag.
        const QString at = " (" + where + ")";
        QTest::newRow(qPrintable("phone sale: gift picker" + at)) << "chuku"
                                                                  << "picker" << where;
        QTest::newRow(qPrintable("phone sale: member search" + at)) << "chuku"
                                                                    << "members" << where;
        QTest::newRow(qPrintable("direct stock-out: member search" + at)) << "zhijiechuku"
                                                                          << "members" << where;
        QTest::newRow(qPrintable("goods counter: goods picker" + at)) << "peijianxiaoshou"
                                                                      << "picker" << where;
        QTest::newRow(qPrintable("goods counter: member search" + at)) << "peijianxiaoshou"
                                                                       << "members" << where;
        QTest::newRow(qPrintable("SIM counter: SIM picker" + at)) << "haokaxiaoshou"
                                                                  << "picker" << where;
        QTest::newRow(qPrintable("SIM counter: member search" + at)) << "haokaxiaoshou"
                                                                     << "members" << where;
    }
}

void TestDialogs::escapeClosesPanelsInsideWindows() {
    QFETCH(QString, window);
    QFETCH(QString, panel);
    QFETCH(QString, in);
    // This window is shown modally rather than docked, so the check runs inside a modal script.
    if (window == "zhijiechuku") {
        bool checked = false;
        m_shop->seam.modalScripts << [&](QDialog* dialog) {
            auto* stockOut = static_cast<Tzhijiechuku*>(dialog);
            stockOut->ComboBox2->setEditText("路人");
            stockOut->BitBtn7->click();
            OpenPanel open;
            open.panel = stockOut->GroupBox7;
            open.escapeIn =
                in == "list" ? static_cast<QWidget*>(stockOut->DBGridEh2) : stockOut->Edit12;
            open.next = stockOut->Edit11;
            open.entries = [stockOut] { return QStringList{stockOut->ComboBox2->currentText()}; };
            checkEscapeClosesOnly(dialog, open);
            checked = true;
            return int(QDialog::Rejected);
        };
        forms().zhijiechuku->ShowModal();
        // Clears the script so a later modal window does not get it.
        m_shop->seam.modalScripts.clear();
        QVERIFY(checked);
        return;
    }
    Tmain* main = forms().main;
    main->activateWindow();  // the dialogs shown before took the activation away
    OpenPanel open;
    ui::Form* docked = nullptr;
    // The main window's tab for this window, counted from 1, used by TabDocked and Undock.
    int tab = 0;
    if (window == "chuku") {
        docked = forms().chuku;
        QVERIFY(m_shop->openDocked(main->N15, docked));
        tab = 2;
        open = phoneSalePanel(panel, in);
    } else if (window == "peijianxiaoshou") {
        Tpeijianxiaoshou* sale = forms().peijianxiaoshou;
        docked = sale;
        QVERIFY(m_shop->openDocked(main->N34, sale));
        tab = 5;
        open = counterPanel(
            sale, {Tpeijianxiaoshou::kName, sale->Edit4, sale->BitBtn3, sale->Edit3, sale->Edit11},
            panel, in);
    } else {
        Thaokaxiaoshou* sale = forms().haokaxiaoshou;
        docked = sale;
        QVERIFY(m_shop->openDocked(main->N40, sale));
        tab = 6;
        open = counterPanel(
            sale,
            {Thaokaxiaoshou::kCardSerial, sale->Edit11, sale->BitBtn7, sale->Edit12, sale->Edit4},
            panel, in);
    }
    // The docked window, not the main window, is what must stay visible.
    checkEscapeClosesOnly(docked, open);
    QVERIFY(main->TabDocked(tab));
    // Undocks so the next data row, on the same fixture, opens the window afresh.
    main->Undock(tab);
}

SHOP_SCREEN_TEST_MAIN(TestDialogs)

#include "tst_dialogs.moc"
