#include "app/startup.h"

#include <QApplication>
#include <memory>

#include "admin/beifentishifrm.h"
#include "admin/caozuorenyuanfrm.h"
#include "admin/dayinshezhifrm.h"
#include "admin/kumingfrm.h"
#include "admin/maintenance.h"
#include "admin/weixiudayinshezhifrm.h"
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
#include "admin/zhenglifrm.h"
#include "aftersales/baobiaofrm.h"
#include "aftersales/caigouhuanhuofrm.h"
#include "aftersales/caigoutuihuofrm.h"
#include "aftersales/caituihuanfrm.h"
#include "aftersales/chichufrm.h"
#include "aftersales/daoruhyfrm.h"
#include "aftersales/duihuanfrm.h"
#include "aftersales/qujidengjifrm.h"
#include "aftersales/qujifrm.h"
#include "aftersales/shengrifrm.h"
#include "aftersales/songxiufrm.h"
#include "aftersales/tichengbaobiaofrm.h"
#include "aftersales/tichengmingxifrm.h"
#include "aftersales/tuihuanjilufrm.h"
#include "aftersales/weixiulishifrm.h"
#include "aftersales/xiangxijilufrm.h"
#include "aftersales/xiaoshouhuanhuofrm.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "aftersales/xiaoshoutuihuofrm.h"
#include "aftersales/xinhuiyuanfrm.h"
#include "aftersales/xinzenghuiyuanfrm.h"
#include "aftersales/xiugaihuiyuanfrm.h"
#include "aftersales/zhichubaobiaofrm.h"
#include "app/denglufrm.h"
#include "app/folderlock.h"
#include "app/guanyufrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/gongzuobiaofrm.h"
#include "goods_sim/daorufrm.h"
#include "goods_sim/daoruspfrm.h"
#include "goods_sim/haokakucunfrm.h"
#include "goods_sim/haokarukuchaxunfrm.h"
#include "goods_sim/haokarukufrm.h"
#include "goods_sim/haokaxiaoshouchaxunfrm.h"
#include "goods_sim/haokaxiaoshoufrm.h"
#include "goods_sim/haokaxiugaifrm.h"
#include "goods_sim/peijiankucunfrm.h"
#include "goods_sim/peijianrukuchaxunfrm.h"
#include "goods_sim/peijianxiaoshouchaxunfrm.h"
#include "goods_sim/peijianxiaoshoufrm.h"
#include "goods_sim/xinshangpinfrm.h"
#include "goods_sim/xiugaikucunfrm.h"
#include "goods_sim/zengjiashuliangfrm.h"
#include "goods_sim/zhuanyishangpinfrm.h"
#include "phones/chubudafrm.h"
#include "phones/chukufrm.h"
#include "phones/daoruchuanmafrm.h"
#include "phones/daorushjfrm.h"
#include "phones/huancangkufrm.h"
#include "phones/huizongfrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/kucunxiugaifrm.h"
#include "phones/lishiziliaofrm.h"
#include "phones/rubudafrm.h"
#include "phones/rukudanfrm.h"
#include "phones/rukumingxifrm.h"
#include "phones/xiaoshoumingxifrm.h"
#include "phones/zhijiechukufrm.h"
#include "platform/ui/language.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"
#include "sms/duanxinfrm.h"
#include "sms/duanxinhuiyuanfrm.h"
#include "sms/duanxinneirongfrm.h"

const char* const kApplicationTitle = "手机店进销存管理系统";

namespace {

bool g_terminate = false;
QList<QObject*> g_created;  // in the order of creation
bool g_ended = false;
bool g_loopRunning = false;
std::unique_ptr<FolderLock> g_folderLock;  // held from start-up to the end of the run

template <class T>
void create(T*& slot) {
    slot = new T();
    g_created.append(slot);
}

// The work windows that dock into the main window's tabs, each docked by
// its tab's command.
void SetDockWindows(const Forms& f) {
    const std::pair<int, ui::Form*> docked[] = {
        {1, f.rukudan},      {2, f.chuku},           {3, f.kucunchaxun},
        {4, f.peijiankucun}, {5, f.peijianxiaoshou}, {6, f.haokaxiaoshou},
    };
    for (const auto& [tab, window] : docked) f.main->SetDockWindow(tab, window);
}

// One copy of the program works on a program folder's database at a time:
// a second one is told so and ends, as is a copy that finds a lock of another
// user that it may not open while a process may hold it. A lock left by a
// copy that has died does not count, whatever it holds or whoever owns it. Where
// no lock can be made at all (a folder that cannot be written), the copy
// goes on.
bool ClaimProgramFolder(const QString& programFolder) {
    auto lock = std::make_unique<FolderLock>(programFolder);
    switch (lock->claim()) {
        case FolderLock::Claim::HeldByAnotherCopy:
            ui::ShowError(nullptr, QStringLiteral("程序已经在运行，请不要重复打开！"));
            return false;
        case FolderLock::Claim::HeldByAnotherUser:
            ui::ShowError(nullptr,
                          QStringLiteral("程序文件夹中的锁文件“shouji.lock”属于另一个用户，"
                                         "可能有另一个用户正在使用本程序。请等对方退出后再启动，"
                                         "或者请管理员检查这个文件。"));
            return false;
        case FolderLock::Claim::Held:
        case FolderLock::Claim::Unavailable:
            break;
    }
    g_folderLock = std::move(lock);
    return true;
}

}  // namespace

void RequestTerminate() { g_terminate = true; }

bool TerminateRequested() { return g_terminate; }

void EndProgram() {
    g_ended = true;
    g_terminate = true;
    if (g_loopRunning) QCoreApplication::exit(0);
}

bool ProgramEnded() { return g_ended; }

bool CreateForms(const QString& programFolder) {
    ui::SpeakChinese();
    ui::WatchScans();
    if (!ClaimProgramFolder(programFolder)) return false;
    g_terminate = false;
    g_ended = false;
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    installation::setProgramFolder(programFolder);
    RemoveStaleTemporaryCopies();
    ui::setFileDialogFolder(installation::ProgramFolder());
    Forms& f = forms();
    // The order of creation is fixed: the login window first, the data module
    // before the main window, and the main window (which opens the database)
    // before every window that may use it.
    create(f.Form1);
    create(f.DM1);
    create(f.main);
    create(f.zhengli);
    create(f.rukudan);
    create(f.chuku);
    create(f.kucunchaxun);
    create(f.rukumingxi);
    create(f.chukulinghuochaxun);
    create(f.lishiziliao);
    create(f.guanyu);
    create(f.kucunxiugai);
    create(f.rubuda);
    create(f.chubuda);
    create(f.peijianxiaoshou);
    create(f.peijiankucun);
    create(f.peijianxiaoshouchaxun);
    create(f.caozuorenyuan);
    create(f.xiugaimima);
    create(f.haokakucun);
    create(f.haokaxiaoshou);
    create(f.haokaxiaoshouchaxun);
    create(f.haokaruku);
    create(f.chichu);
    create(f.zhichubaobiao);
    create(f.baobiao);
    create(f.peijianrukuchaxun);
    create(f.haokarukuchaxun);
    create(f.dayinshezhi);
    create(f.zhijiechuku);
    create(f.weixiulishi);
    create(f.qujidengji);
    create(f.quji);
    create(f.songxiu);
    create(f.kuming);
    create(f.huancangku);
    create(f.xiangmu);
    create(f.xinyanse);
    create(f.xinchuyuan);
    create(f.xinjgongying);
    create(f.xinpeijian);
    create(f.xinjpinpai);
    create(f.xinruyuan);
    create(f.xincaozuo);
    create(f.daoru);
    create(f.weixiudayinshezhi);
    create(f.haokaxiugai);
    create(f.xiugaihuiyuan);
    create(f.xinhuiyuan);
    create(f.xinzenghuiyuan);
    create(f.daoruchuanma);
    create(f.huizong);
    create(f.duihuan);
    create(f.xiangxijilu);
    create(f.caituihuan);
    create(f.caigouhuanhuo);
    create(f.caigoutuihuo);
    create(f.xiaoshoutuihuan);
    create(f.xiaoshouhuanhuo);
    create(f.xiaoshoutuihuo);
    create(f.tuihuanjilu);
    create(f.xiugaikucun);
    create(f.zengjiashuliang);
    create(f.tichengbaobiao);
    create(f.yewuyuan);
    create(f.tichengmingxi);
    create(f.duanxin);
    create(f.duanxinhuiyuan);
    create(f.duanxinneirong);
    create(f.xinshangpin);
    create(f.xiugaicaozuoyuan);
    create(f.zhuanyishangpin);
    create(f.beifentishi);
    create(f.daorushj);
    create(f.daoruhy);
    create(f.daorusp);
    create(f.gongzuobiao);
    create(f.shengri);
    SetDockWindows(f);
    return !g_terminate;
}

void DestroyForms() {
    // Freed in the reverse order of creation, so the data module outlives
    // every window that may use it.
    while (!g_created.isEmpty()) delete g_created.takeLast();
    forms() = Forms{};
    g_folderLock.reset();
}

int RunProgram(QApplication& app, const QString& programFolder) {
    const bool ready = CreateForms(programFolder);
    int result = 1;
    if (ready) {
        forms().Form1->show();
        g_loopRunning = true;
        result = app.exec();
        g_loopRunning = false;
    }
    DestroyForms();
    return result;
}
