#pragma once

#include <QApplication>
#include <QtTest>

// The main() of a test whose offscreen desktop is described by `configFile`
// (a file of tests/fixtures).
#define SCREEN_TEST_MAIN(TestObject, configFile)                                              \
    int main(int argc, char** argv) {                                                         \
        qputenv("QT_QPA_PLATFORM",                                                            \
                QByteArrayLiteral("offscreen:configfile=" TEST_FIXTURES_DIR "/" configFile)); \
        QApplication app(argc, argv);                                                         \
        TestObject test;                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                            \
        return QTest::qExec(&test, argc, argv);                                               \
    }

// The main() of a test whose offscreen desktop is the screen of the shop's
// counter, 1366×768.
#define SHOP_SCREEN_TEST_MAIN(TestObject) SCREEN_TEST_MAIN(TestObject, "screen1366x768.json")

// The shop's screen (primary) and, to its right, the smallest screen the
// program is made for, 1280×768.
#define SHOP_SCREENS_TEST_MAIN(TestObject) SCREEN_TEST_MAIN(TestObject, "screens1366and1280.json")
