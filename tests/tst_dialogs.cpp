// The dialogs on the shop's desktop of 1366×768: each one, in its largest
// state (its lists and panels open), keeps its whole frame on the free area
// of the screen, so that its title bar and its buttons stay within reach;
// and Escape never throws away what was typed in a work dialog, while
// pickers, searches and lists still close on it.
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
#include "common/operator.h"
#include "goods_sim/haokarukufrm.h"
#include "listreading.h"
#include "modalrun.h"
#include "phones/chukufrm.h"
#include "phones/zhijiechukufrm.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"
#include "shopfixture.h"
#include "shopscreen.h"

namespace {

const QSize kShopScreen(1366, 768);

// The windows that dock into the main window's tabs, never shown on their own.
const QStringList kDockedWindows = {"rukudan",      "chuku",           "kucunchaxun",
                                    "peijiankucun", "peijianxiaoshou", "haokaxiaoshou"};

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

QWidget* topLevelWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name) return window;
    return nullptr;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether the window's frame lies within the free area of its screen; the
// reason when it does not.
bool onScreen(const QWidget* window, QString* why) {
    const QRect desk = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    *why = QStringLiteral("frame %1 on a screen of %2").arg(describe(frame), describe(desk));
    return desk.contains(frame);
}

}  // namespace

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

  private:
    // Shows `window` modally through `open`, brings it to its largest state
    // with `grow` and checks its frame while it is shown.
    void checkFrameWhileShown(const std::function<void()>& open,
                              const std::function<void(QDialog*)>& grow);

    ShopFixture* m_shop = nullptr;
};

void TestDialogs::initTestCase() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillShop(*m_shop);
    m_shop->loginAs(kAdministrator);
}

void TestDialogs::cleanupTestCase() {
    delete m_shop;
    m_shop = nullptr;
}

void TestDialogs::screenIsTheShops() {
    QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), kShopScreen);
}

void TestDialogs::checkFrameWhileShown(const std::function<void()>& open,
                                       const std::function<void(QDialog*)>& grow) {
    bool shown = false;
    bool fits = false;
    QString why;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        shown = true;
        QApplication::processEvents();
        grow(dialog);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        fits = onScreen(dialog, &why);
        return int(QDialog::Rejected);
    };
    open();
    m_shop->seam.modalScripts.clear();
    QVERIFY2(shown, "the window was not shown");
    QVERIFY2(fits, qPrintable(why));
}

// Every window that start-up creates and that is shown on its own.
void TestDialogs::dialogAsShownFitsTheScreen_data() {
    QTest::addColumn<QString>("window");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName();
        if (!qobject_cast<ui::Form*>(window) || kDockedWindows.contains(name)) continue;
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestDialogs::dialogAsShownFitsTheScreen() {
    QFETCH(QString, window);
    auto* form = qobject_cast<ui::Form*>(topLevelWindow(window));
    QVERIFY(form);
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
    if (state == "exchange") {
        RunInModal<Txiaoshoutuihuan>(
            m_shop->seam, [] { forms().main->N63->trigger(); },
            [this](Txiaoshoutuihuan* list) {
                ClickListedRow(list->DBGridEh1, "串码", "P001");
                checkFrameWhileShown([list] { list->BitBtn5->click(); },
                                     [](QDialog* dialog) {
                                         auto* exchange = static_cast<Txiaoshouhuanhuo*>(dialog);
                                         exchange->BitBtn2->click();
                                         QVERIFY(exchange->GroupBox3->isVisible());
                                     });
            });
    } else if (state == "redemption") {
        checkFrameWhileShown([] { forms().main->N69->trigger(); },
                             [](QDialog* dialog) {
                                 auto* redemption = static_cast<Tduihuan*>(dialog);
                                 redemption->SpeedButton1->click();
                                 QVERIFY(redemption->GroupBox6->isVisible());
                             });
    } else {
        checkFrameWhileShown([] { forms().zhijiechuku->ShowModal(); },
                             [](QDialog* dialog) {
                                 auto* stockOut = static_cast<Tzhijiechuku*>(dialog);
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
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        QWidget* focus = nullptr;
        std::function<QStringList()> entries;
        if (window == "haokaruku") {
            ui::EntryGrid* grid = static_cast<Thaokaruku*>(dialog)->AdvStringGrid1;
            const int first = grid->firstEntryRow();
            for (int row = first; row < first + 3; ++row) {
                grid->setCell(row, Thaokaruku::kNumber, QString("1390000000%1").arg(row));
                grid->setCell(row, Thaokaruku::kSale, "50");
            }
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
        typed = entries();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        stayed = dialog->isVisible();
        kept = entries();
        return int(QDialog::Rejected);
    };
    qobject_cast<ui::Form*>(topLevelWindow(window))->ShowModal();
    QVERIFY(stayed);
    QCOMPARE(kept, typed);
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
        auto* search = dialog->findChild<QLineEdit*>(field);
        if (!search) return int(QDialog::Rejected);
        search->setFocus();
        QTest::keyClicks(search, "P001");
        QTest::keyClick(search, Qt::Key_Escape);
        closed = !dialog->isVisible();
        return dialog->result();
    };
    qobject_cast<ui::Form*>(topLevelWindow(window))->ShowModal();
    QVERIFY(closed);
}

SHOP_SCREEN_TEST_MAIN(TestDialogs)

#include "tst_dialogs.moc"
