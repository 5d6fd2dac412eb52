// The settings file: Chinese keys kept readable, code page 936 files read,
// other lines kept.
#include <QtTest>

#include "platform/ini/inifile.h"

class TestSettingsFile : public QObject {
    Q_OBJECT
  private slots:
    void chineseKeysStayReadable();
    void gb18030FileIsRead();
    void otherLinesAreKept();
    void booleansAreWrittenAsDigits();
    void booleansReadNumbersOnly_data();
    void booleansReadNumbersOnly();
    void lineBreaksInValuesBecomeSpaces_data();
    void lineBreaksInValuesBecomeSpaces();
};

void TestSettingsFile::chineseKeysStayReadable() {
    QTemporaryDir dir;
    const QString path = dir.filePath("myini.ini");
    // A key written through IniFile and saved appears as UTF-8 text, so the raw bytes decoded as
    // UTF-8 contain both the section header and the entry.
    ini::IniFile file(path);
    file.writeString("程序参数", "店铺名称", "华强手机店");
    QVERIFY(file.save());
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(raw.readAll());
    QVERIFY(text.contains("[程序参数]"));
    QVERIFY(text.contains("店铺名称=华强手机店"));
    // A fresh IniFile on the same path returns the saved value; the fallback is used only when the
    // key is absent.
    QCOMPARE(ini::IniFile(path).readString("程序参数", "店铺名称", "请修改"),
             QString("华强手机店"));
}

void TestSettingsFile::gb18030FileIsRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("myini.ini");
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    QStringEncoder gb("GB18030");
    // The file is written in GB18030 directly, not through IniFile. Reading it shows the old code
    // page is recognised.
    raw.write(gb.encode(QString("[程序参数]\r\n店铺名称=老王通讯\r\n规格=A4\r\n")));
    raw.close();
    ini::IniFile file(path);
    QCOMPARE(file.readString("程序参数", "店铺名称", "请修改"), QString("老王通讯"));
    file.writeString("程序参数", "规格", "120");
    QVERIFY(file.save());
    // After save, a fresh reader still sees the untouched old value next to the new one, whatever
    // encoding save chose.
    ini::IniFile again(path);
    QCOMPARE(again.readString("程序参数", "店铺名称", ""), QString("老王通讯"));
    QCOMPARE(again.readString("程序参数", "规格", ""), QString("120"));
}

void TestSettingsFile::otherLinesAreKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath("myini.ini");
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    // The file holds a comment line, another section and a key. None of them are written by
    // IniFile, and all but the comment are checked after saving.
    raw.write("; note\n[其他]\na=1\n[程序参数]\n预览=是\n");
    raw.close();
    ini::IniFile file(path);
    // exists reports the key absent while its section is present, and readString then gives its
    // fallback.
    QVERIFY(!file.exists("程序参数", "规格"));
    QCOMPARE(file.readString("程序参数", "规格", "120"), QString("120"));
    file.writeString("程序参数", "规格", "A4");
    // Writing to a section the file lacks adds that section on save.
    file.writeString("新节", "键", "值");
    QVERIFY(file.save());
    ini::IniFile again(path);
    QCOMPARE(again.readString("其他", "a", ""), QString("1"));
    QCOMPARE(again.readString("程序参数", "预览", ""), QString("是"));
    QCOMPARE(again.readString("程序参数", "规格", ""), QString("A4"));
    QCOMPARE(again.readString("新节", "键", ""), QString("值"));
}

void TestSettingsFile::booleansAreWrittenAsDigits() {
    QTemporaryDir dir;
    const QString path = dir.filePath("myini.ini");
    ini::IniFile file(path);
    // false is stored as the digit 0. A missing key makes readBool return its fallback.
    file.writeBool("程序参数", "提醒", false);
    QVERIFY(file.save());
    ini::IniFile again(path);
    QCOMPARE(again.readString("程序参数", "提醒", ""), QString("0"));
    QCOMPARE(again.readBool("程序参数", "提醒", true), false);
    QCOMPARE(again.readBool("程序参数", "缺少", true), true);
}

void TestSettingsFile::booleansReadNumbersOnly_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");
    // A number reads as true unless it is zero. An empty value or any text that is no number, such
    // as true, 是 or 否, gives the fallback: 否 with fallback true reads true.
    QTest::newRow("one") << "1" << false << true;
    QTest::newRow("other non-zero") << "-1" << false << true;
    QTest::newRow("zero") << "0" << true << false;
    QTest::newRow("empty gives the default") << "" << true << true;
    QTest::newRow("true is no number") << "true" << false << false;
    QTest::newRow("是 is no number") << "是" << false << false;
    QTest::newRow("否 is no number") << "否" << true << true;
}

void TestSettingsFile::booleansReadNumbersOnly() {
    QFETCH(QString, value);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    ini::IniFile file(dir.filePath("myini.ini"));
    // Nothing is saved here; readBool answers from the value just written into the same object.
    file.writeString("程序参数", "显示", value);
    QCOMPARE(file.readBool("程序参数", "显示", fallback), expected);
}

void TestSettingsFile::lineBreaksInValuesBecomeSpaces_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("CR LF") << "华强店\r\n备份提示=否"
                           << "店铺名称=华强店 备份提示=否";
    QTest::newRow("LF") << "a\nb"
                        << "店铺名称=a b";
    QTest::newRow("CR") << "a\rb"
                        << "店铺名称=a b";
    // Each break becomes its own space rather than being merged, so two breaks give two spaces.
    QTest::newRow("two line breaks") << "a\n\nb"
                                     << "店铺名称=a  b";
    QTest::newRow("vertical tab and form feed") << "a\vb\fc"
                                                << "店铺名称=a b c";
    QTest::newRow("next line") << QString("a") + QChar(0x85) + "b"
                               << "店铺名称=a b";
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b"
                                    << "店铺名称=a b";
    QTest::newRow("paragraph separator") << QString("a") + QChar(0x2029) + "b"
                                         << "店铺名称=a b";
    // A tab is no line break and is written unchanged.
    QTest::newRow("tab is kept") << "a\tb"
                                 << "店铺名称=a\tb";
}

// A value is written on one line, so that it cannot end its entry early or
// start another.
void TestSettingsFile::lineBreaksInValuesBecomeSpaces() {
    QFETCH(QString, value);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("myini.ini");
    ini::IniFile file(path);
    // 备份提示 is written first and the value that could forge 备份提示=否 comes second. Reading 是 back
    // proves the forged text did not become an entry.
    file.writeString("程序参数", "备份提示", "是");
    file.writeString("程序参数", "店铺名称", value);
    QVERIFY(file.save());
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The whole file is compared: the section line, then the entries in write order, each ended by
    // CR LF.
    QCOMPARE(QString::fromUtf8(raw.readAll()), "[程序参数]\r\n备份提示=是\r\n" + line + "\r\n");
    ini::IniFile again(path);
    QCOMPARE(again.readString("程序参数", "备份提示", ""), QString("是"));
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
