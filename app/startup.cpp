#include "app/startup.h"

#include <QApplication>

#include "app/denglufrm.h"
#include "app/dm1frm.h"
#include "app/forms.h"
#include "app/installation.h"
#include "app/mainfrm.h"
#include "common/gongzuobiaofrm.h"

const char* const kApplicationTitle = "手机店进销存管理系统";

namespace {

bool g_terminate = false;

template <class T>
void create(T*& slot) {
    slot = new T();
}

}  // namespace

Forms& forms() {
    static Forms instance;
    return instance;
}

TDM1* DM1() { return forms().DM1; }

void RequestTerminate() { g_terminate = true; }

bool TerminateRequested() { return g_terminate; }

bool CreateForms(const QString& programFolder) {
    g_terminate = false;
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    installation::setProgramFolder(programFolder);
    Forms& f = forms();
    // The order of creation is fixed: the login window first, the data module
    // before the main window, and the main window (which opens the database)
    // before every window that may use it.
    create(f.Form1);
    create(f.DM1);
    create(f.main);
    create(f.gongzuobiao);
    return !g_terminate;
}

void DestroyForms() {
    Forms& f = forms();
    delete f.gongzuobiao;
    delete f.main;
    delete f.Form1;
    delete f.DM1;
    f = Forms{};
}

int RunProgram(QApplication& app, const QString& programFolder) {
    const bool ready = CreateForms(programFolder);
    int result = 1;
    if (ready) {
        forms().Form1->show();
        result = app.exec();
    }
    DestroyForms();
    return result;
}
