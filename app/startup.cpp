#include "app/startup.h"

#include <QApplication>

#include "admin/caozuorenyuanfrm.h"
#include "admin/kumingfrm.h"
#include "admin/xiangmufrm.h"
#include "admin/xincaozuofrm.h"
#include "admin/xinchuyuanfrm.h"
#include "admin/xinjgongyingfrm.h"
#include "admin/xinjpinpaifrm.h"
#include "admin/xinpeijianfrm.h"
#include "admin/xinruyuanfrm.h"
#include "admin/xinyansefrm.h"
#include "admin/xiugaicaozuoyuanfrm.h"
#include "admin/xiugaimimafrm.h"
#include "admin/yewuyuanfrm.h"
#include "app/denglufrm.h"
#include "app/dm1frm.h"
#include "app/forms.h"
#include "app/installation.h"
#include "app/mainfrm.h"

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
    create(f.caozuorenyuan);
    create(f.xiugaimima);
    // Txinkufang is made by the store-room window for each use.
    create(f.kuming);
    create(f.xiangmu);
    create(f.xinyanse);
    create(f.xinchuyuan);
    create(f.xinjgongying);
    create(f.xinpeijian);
    create(f.xinjpinpai);
    create(f.xinruyuan);
    create(f.xincaozuo);
    create(f.yewuyuan);
    create(f.xiugaicaozuoyuan);
    return !g_terminate;
}

void DestroyForms() {
    Forms& f = forms();
    delete f.xiugaicaozuoyuan;
    delete f.yewuyuan;
    delete f.xincaozuo;
    delete f.xinruyuan;
    delete f.xinjpinpai;
    delete f.xinpeijian;
    delete f.xinjgongying;
    delete f.xinchuyuan;
    delete f.xinyanse;
    delete f.xiangmu;
    delete f.kuming;
    delete f.xiugaimima;
    delete f.caozuorenyuan;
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
