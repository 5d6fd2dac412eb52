// The shop settings window and the settings file it edits: defaults, the
// old code page, the refused empty shop name, the values it writes.
#include <QtTest>

#include "admin/dayinshezhifrm.h"
#include "admin/weixiudayinshezhifrm.h"
#include "app/mainfrm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "platform/ui/marquee.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"

namespace {

// Returns the whole settings file in the fixture's folder, decoded as UTF-8, or an empty string
// when it cannot be opened. A missing file then makes every later contains() check fail instead of
// crashing.
QString settingsText(const ShopFixture& shop) {
    QFile file(shop.folder() + "myini.ini");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Seeds the settings file in the GB18030 encoding, so a test can start from a file in the old code
// page. Any earlier content is replaced.
void writeGb18030(const ShopFixture& shop, const QString& text) {
    QFile file(shop.folder() + "myini.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringEncoder gb("GB18030");
    file.write(gb.encode(text));
}

// Shows the settings window modally and lets `script` drive it.
int showSettings(ShopFixture& shop, std::function<void(Tdayinshezhi*)> script) {
    // Queues a script for the next modal dialog. The lambda casts the dialog to the settings
    // window, runs the test's script on it, and hands back dialog->result() as the value the
    // queued script reports.
    shop.seam.modalScripts << [script](QDialog* dialog) {
        script(static_cast<Tdayinshezhi*>(dialog));
        return dialog->result();
    };
    // Shows the settings window that forms() holds. Tests compare its return with
    // QDialog::Accepted or Rejected.
    return forms().dayinshezhi->ShowModal();
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
  private slots:
    void oldFileIsShownAndSavedReadable();
    void missingFileShowsEmptyFieldsAndDefaults();
    void controlsWriteTheirValues_data();
    void controlsWriteTheirValues();
    void emptyShopNameIsRefused_data();
    void emptyShopNameIsRefused();
    void unwritableFileReportsFailure();
    void exitButtonSavesNothing();
    void enterInTheLastFieldSaves();
    void booleansReadNonZeroNumbersAsTrue();
    void repairNoteKeepsItsLength();
    void pastedLineBreaksStayInTheirValue_data();
    void pastedLineBreaksStayInTheirValue();
};

// The file is seeded before start(), so the window has to read the old code page. The saved file
// is then read back with settingsText(), which decodes UTF-8, so every line check below also shows
// that the save rewrote the file in that encoding.
void TestSettings::oldFileIsShownAndSavedReadable() {
    ShopFixture shop;
    writeGb18030(shop,
                 "[程序参数]\r\n店铺名称=老王通讯\r\n广告语=欢迎光临\r\n地址电话=人民路1号\r\n"
                 "规格=241\r\n预览=否\r\n登陆提示=否\r\n备份提示=是\r\n提醒=0\r\n");
    QVERIFY(shop.start());
    const int result = showSettings(shop, [](Tdayinshezhi* w) {
        QCOMPARE(w->Edit1->text(), QString("老王通讯"));
        QCOMPARE(w->Edit2->text(), QString("欢迎光临"));
        QCOMPARE(w->Edit3->text(), QString("人民路1号"));
        // "241" is known to the slip prints only: the window shows the 120 mm roll.
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        // 预览=否 selects the second item of RadioGroup2, index 1. 登陆提示=否 clears CheckBox1 and 备份提示=是
        // checks CheckBox2.
        QCOMPARE(w->RadioGroup2->itemIndex(), 1);
        QVERIFY(!w->CheckBox1->isChecked());
        QVERIFY(w->CheckBox2->isChecked());
        // The blanks around both texts are typed on purpose: the file check below expects them
        // trimmed away.
        w->Edit1->setText("  华强手机店 ");
        w->Edit2->setText(" 新品到店 ");
        w->findChild<QPushButton*>("BitBtn1")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // A good save raises exactly one message, the auto-closing success note.
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().text, QString("保存成功！"));
    QVERIFY(shop.seam.last().autoClose);
    const QString text = settingsText(shop);
    // Every key the file held is checked, including those the window leaves alone. 规格 is expected
    // rewritten from 241 to 120, because the window only offers the roll and A4.
    for (const char* line :
         {"[程序参数]", "店铺名称=华强手机店", "广告语=新品到店", "地址电话=人民路1号", "规格=120",
          "预览=否", "登陆提示=否", "备份提示=是", "提醒=0"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    // ReadSetting and ReadSettingBool read the file the window just wrote. 提醒=0 therefore reads as
    // false even though the fallback passed is true.
    QCOMPARE(ReadSetting("店铺名称", ""), QString("华强手机店"));
    QCOMPARE(ReadSettingBool("提醒", true), false);
    // The main window is re-titled by the save.
    Tmain* main = forms().main;
    // The title is the saved name followed by a fixed suffix. The six labels carry the same text
    // without the trailing version.
    QCOMPARE(main->windowTitle(), QString("华强手机店进销存管理系统V10.0"));
    for (QLabel* label :
         {main->Label4, main->Label6, main->Label8, main->Label10, main->Label12, main->Label13})
        QCOMPARE(label->text(), QString("华强手机店进销存管理系统"));
    QCOMPARE(main->RzMarqueeStatus1->text(), QString("新品到店"));
}

// With no settings file the text fields are empty, both radio groups sit on their first item and
// both boxes are checked. Closing without saving must not create the file.
void TestSettings::missingFileShowsEmptyFieldsAndDefaults() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The script clicks nothing and the return value is ignored. Only the controls' initial state
    // matters here.
    showSettings(shop, [](Tdayinshezhi* w) {
        QVERIFY(w->Edit1->text().isEmpty());
        QVERIFY(w->Edit2->text().isEmpty());
        QVERIFY(w->Edit3->text().isEmpty());
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        QCOMPARE(w->RadioGroup2->itemIndex(), 0);
        QVERIFY(w->CheckBox1->isChecked());
        QVERIFY(w->CheckBox2->isChecked());
    });
    QVERIFY(!QFile::exists(shop.folder() + "myini.ini"));
}

// Each row pairs radio indices and box states with the four stored strings. RadioGroup1 index 1
// writes A4 and index 0 writes 120; RadioGroup2 index 0 writes 是, and checked boxes write 是.
void TestSettings::controlsWriteTheirValues_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("preview");
    QTest::addColumn<bool>("loginTip");
    QTest::addColumn<bool>("backupTip");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("A4, no preview, no tips")
        << 1 << 1 << false << false << QStringList{"A4", "否", "否", "否"};
    QTest::newRow("roll, preview, both tips")
        << 0 << 0 << true << true << QStringList{"120", "是", "是", "是"};
}

void TestSettings::controlsWriteTheirValues() {
    QFETCH(int, paper);
    QFETCH(int, preview);
    QFETCH(bool, loginTip);
    QFETCH(bool, backupTip);
    QFETCH(QStringList, expected);
    ShopFixture shop;
    QVERIFY(shop.start());
    showSettings(shop, [&](Tdayinshezhi* w) {
        // A shop name is filled in because an empty one refuses the save and leaves nothing to
        // read.
        w->Edit1->setText("华强手机店");
        w->RadioGroup1->setItemIndex(paper);
        w->RadioGroup2->setItemIndex(preview);
        w->CheckBox1->setChecked(loginTip);
        w->CheckBox2->setChecked(backupTip);
        w->BitBtn1->click();
    });
    QCOMPARE((QStringList{ReadSetting("规格", ""), ReadSetting("预览", ""),
                          ReadSetting("登陆提示", ""), ReadSetting("备份提示", "")}),
             expected);
    // Read again as the window shows them.
    showSettings(shop, [&](Tdayinshezhi* w) {
        // The second showing reads the file again, so each control must come back exactly as it
        // was set.
        QCOMPARE(w->RadioGroup1->itemIndex(), paper);
        QCOMPARE(w->RadioGroup2->itemIndex(), preview);
        QCOMPARE(w->CheckBox1->isChecked(), loginTip);
        QCOMPARE(w->CheckBox2->isChecked(), backupTip);
    });
}

void TestSettings::emptyShopNameIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // A name of blanks only counts as empty, so the name is trimmed before the check.
    QTest::newRow("blanks") << "   ";
}

void TestSettings::emptyShopNameIsRefused() {
    QFETCH(QString, name);
    ShopFixture shop;
    QVERIFY(shop.start());
    bool stayedOpen = false;
    showSettings(shop, [&](Tdayinshezhi* w) {
        w->Edit1->setText(name);
        w->Edit2->setText("广告");
        w->BitBtn1->click();
        // Visibility is recorded inside the script, while the dialog is still running. After
        // showSettings returns it would no longer tell whether the refusal kept the window open.
        stayedOpen = w->isVisible();
        // The refused name is expected cleared from Edit1, blanks included.
        QVERIFY(w->Edit1->text().isEmpty());
    });
    QVERIFY(stayedOpen);
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().text, QString("请填写您的店铺名称！"));
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    // A refused save writes nothing, so the file still does not exist.
    QVERIFY(!QFile::exists(shop.folder() + "myini.ini"));
}

void TestSettings::unwritableFileReportsFailure() {
    ShopFixture shop;
    // A directory created at the settings file's path makes the write fail, without touching any
    // permissions.
    QVERIFY(QDir().mkdir(shop.folder() + "myini.ini"));
    QVERIFY(shop.start());
    bool stayedOpen = false;
    showSettings(shop, [&](Tdayinshezhi* w) {
        w->Edit1->setText("华强手机店");
        w->BitBtn1->click();
        stayedOpen = w->isVisible();
    });
    QVERIFY(stayedOpen);
    // Two messages are expected, in this order: the first names the full path that could not be
    // written, the second is the general failure note. Both leave the window open.
    QCOMPARE(shop.seam.texts(),
             (QStringList{QString("设置没有保存：“%1”无法写入（文件夹只读或磁盘已满）。")
                              .arg(shop.folder() + "myini.ini"),
                          "保存失败！"}));
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
}

void TestSettings::exitButtonSavesNothing() {
    ShopFixture shop;
    QVERIFY(shop.start());
    const int result = showSettings(shop, [](Tdayinshezhi* w) {
        w->Edit1->setText("华强手机店");
        // BitBtn2 ends the dialog as Rejected. The typed name is discarded with no message and no
        // file.
        w->BitBtn2->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(shop.seam.messages.isEmpty());
    QVERIFY(!QFile::exists(shop.folder() + "myini.ini"));
}

void TestSettings::enterInTheLastFieldSaves() {
    ShopFixture shop;
    QVERIFY(shop.start());
    const int result = showSettings(shop, [](Tdayinshezhi* w) {
        w->Edit1->setText("华强手机店");
        // Return in Edit3, the last field, saves as BitBtn1 does, and the dialog ends Accepted.
        QTest::keyClick(w->Edit3, Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(ReadSetting("店铺名称", ""), QString("华强手机店"));
}

void TestSettings::booleansReadNonZeroNumbersAsTrue() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The file is written after start(). The reads below still see it, so these values were not
    // fixed when the fixture started.
    writeGb18030(shop, "[程序参数]\r\n显示=2\r\n显示1=0\r\n提醒=-1\r\n");
    // 显示=2 is non-zero, so true. 显示1=0 gives false whatever the fallback, and -1 gives true. 显示2
    // is absent, so only the default passed decides.
    QCOMPARE(ReadSettingBool(setting::kShowPriceSale, setting::kShowPriceSaleDefault), true);
    QCOMPARE(ReadSettingBool("显示1", setting::kShowPriceDefault), false);
    QCOMPARE(ReadSettingBool(setting::kReminders, false), true);
    QCOMPARE(ReadSettingBool("显示2", setting::kShowPriceDefault), true);
    // WriteSettingBool stores the digit 0 for false, not the 是/否 words that the window writes.
    QVERIFY(WriteSettingBool(setting::kReminders, false));
    QVERIFY(settingsText(shop).contains("提醒=0"));
}

void TestSettings::repairNoteKeepsItsLength() {
    ShopFixture shop;
    QVERIFY(shop.start());
    Tweixiudayinshezhi* window = forms().weixiudayinshezhi;
    // This script returns 1 itself rather than the dialog's result, and the value ShowModal
    // returns is not checked.
    shop.seam.modalScripts << [](QDialog* dialog) {
        auto* w = static_cast<Tweixiudayinshezhi*>(dialog);
        // QCOMPARE leaves its function with a plain return when it fails, which cannot compile
        // inside this int-returning script. The immediately called void lambda gives it a function
        // to return from.
        [&] {
            QCOMPARE(w->Memo1->toPlainText(), QString("请修改为适合自己的说明文字然后保存！"));
        }();
        // 300 characters are typed and 254 are expected stored, so an overlong note is cut on save
        // rather than refused.
        w->Memo1->setPlainText(QString(300, QChar(u'修')));
        w->BitBtn1->click();
        return 1;
    };
    window->ShowModal();
    QCOMPARE(shop.seam.last().text, QString("保存成功！"));
    QCOMPARE(ReadSetting(setting::kRepairNote, ""), QString(254, QChar(u'修')));
}

void TestSettings::pastedLineBreaksStayInTheirValue_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("shop name carrying a setting") << "Edit1"
                                                  << "华强店\r\n备份提示=否"
                                                  << "店铺名称"
                                                  << "华强店 备份提示=否";
    QTest::newRow("slogan carrying a section") << "Edit2"
                                               << "新品到店\n[程序参数]\n登陆提示=否"
                                               << "广告语"
                                               << "新品到店 [程序参数] 登陆提示=否";
    QTest::newRow("two-line address") << "Edit3"
                                      << "人民路1号\r2楼"
                                      << "地址电话"
                                      << "人民路1号 2楼";
    // U+2028 and U+2029 count as line breaks too, each expected to become one space.
    QTest::newRow("Unicode line and paragraph separators")
        << "Edit3" << QString("人民路1号") + QChar(0x2028) + "2楼" + QChar(0x2029) + "3室"
        << "地址电话"
        << "人民路1号 2楼 3室";
}

// A value pasted with line breaks is saved on its own line: it neither
// loses its second line nor writes other settings.
void TestSettings::pastedLineBreaksStayInTheirValue() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    ShopFixture shop;
    QVERIFY(shop.start());
    showSettings(shop, [&](Tdayinshezhi* w) {
        // The shop name is set first, so the save is not refused when the pasted field is another
        // one.
        w->Edit1->setText("华强手机店");
        auto* edit = w->findChild<QLineEdit*>(field);
        // The field is cleared first, so the stored value is the pasted text alone.
        edit->clear();
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        // Both boxes are set to 是. A pasted 备份提示=否 or 登陆提示=否 that became a line of its own would
        // then show up as 否 in the checks below.
        w->CheckBox1->setChecked(true);
        w->CheckBox2->setChecked(true);
        w->BitBtn1->click();
    });
    QCOMPARE(shop.seam.last().text, QString("保存成功！"));
    QCOMPARE(ReadSetting(key, ""), stored);
    QCOMPARE(ReadSetting(setting::kBackupTip, ""), setting::kYes);
    QCOMPARE(ReadSetting(setting::kLoginTip, ""), setting::kYes);
    // The file is split on CR LF with empty parts dropped. Eight lines means no value's break made
    // an extra line or a second section header.
    QStringList lines = settingsText(shop).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 8);  // the section and the seven keys of the window
    QCOMPARE(lines.count("[程序参数]"), 1);
    QVERIFY(lines.contains(key + "=" + stored));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
