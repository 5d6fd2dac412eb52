/*
 * Sets the Chinese (China) locale and loads Qt's Chinese translations the first time it is called.
 */
#include "platform/ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool SpeakChinese() {
    // The static lambda runs once; later calls return its cached result.
    static const bool loaded = [] {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            // The default locale stays Chinese even when loading fails.
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        return true;
    }();
    return loaded;
}

}  // namespace ui
