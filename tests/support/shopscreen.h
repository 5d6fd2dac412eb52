#pragma once

#include <QApplication>
#include <QtTest>

// The main() of a test whose offscreen desktop is the screen of the shop's
// counter, 1366×768.
#define SHOP_SCREEN_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char** argv) {                                                          \
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=" TEST_FIXTURES_DIR \
                                                     "/screen1366x768.json"));                 \
        QApplication app(argc, argv);                                                          \
        TestObject test;                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&test, argc, argv);                                                \
    }
