#pragma once

class QString;

// What every feature folder may reach of the program: the registry of the
// windows, the data module, the main window as a desk, and the end of the
// run. Nothing here includes a feature; start-up and the main window fill it.

// The single instance of every window, in the order of creation at start-up.
// A window reaches another one only through this registry.

class TForm1;
class TDM1;
class Tmain;
class Tzhengli;
class Trukudan;
class Tchuku;
class Tkucunchaxun;
class Trukumingxi;
class Tchukulinghuochaxun;
class Tlishiziliao;
class Tguanyu;
class Tkucunxiugai;
class Trubuda;
class Tchubuda;
class Tpeijianxiaoshou;
class Tpeijiankucun;
class Tpeijianxiaoshouchaxun;
class Tcaozuorenyuan;
class Txiugaimima;
class Thaokakucun;
class Thaokaxiaoshou;
class Thaokaxiaoshouchaxun;
class Thaokaruku;
class Tchichu;
class Tzhichubaobiao;
class Tbaobiao;
class Txiugaichuku;
class Txiugairuku;
class Tpeijianrukuchaxun;
class Thaokarukuchaxun;
class Tdayinshezhi;
class Tzhijiechuku;
class Tweixiulishi;
class Tqujidengji;
class Tquji;
class Tsongxiu;
class Txinkufang;
class Tkuming;
class Thuancangku;
class Txiangmu;
class Txinyanse;
class Txinchuyuan;
class Txinjgongying;
class Txinpeijian;
class Txinjpinpai;
class Txinruyuan;
class Txincaozuo;
class Tdaoru;
class Tweixiudayinshezhi;
class Thaokaxiugai;
class Txiugaihuiyuan;
class Txinhuiyuan;
class Txinzenghuiyuan;
class Tdaoruchuanma;
class Thuizong;
class Thuiyuanlishi;
class Tduihuan;
class Txiangxijilu;
class Tcaituihuan;
class Tcaigouhuanhuo;
class Tcaigoutuihuo;
class Txiaoshoutuihuan;
class Txiaoshouhuanhuo;
class Txiaoshoutuihuo;
class Ttuihuanjilu;
class Tfu;
class Txiugaikucun;
class Tzengjiashuliang;
class Ttichengbaobiao;
class Tyewuyuan;
class Ttichengmingxi;
class Tduanxin;
class Tduanxinhuiyuan;
class Tduanxinneirong;
class Txinshangpin;
class Txiugaicaozuoyuan;
class Tzhuanyishangpin;
class Tbeifentishi;
class Tdaorushj;
class Tdaoruhy;
class Tdaorusp;
class Tgongzuobiao;
class Tshengri;

struct Forms {
    TForm1* Form1 = nullptr;
    TDM1* DM1 = nullptr;
    Tmain* main = nullptr;
    Tzhengli* zhengli = nullptr;
    Trukudan* rukudan = nullptr;
    Tchuku* chuku = nullptr;
    Tkucunchaxun* kucunchaxun = nullptr;
    Trukumingxi* rukumingxi = nullptr;
    Tchukulinghuochaxun* chukulinghuochaxun = nullptr;
    Tlishiziliao* lishiziliao = nullptr;
    Tguanyu* guanyu = nullptr;
    Tkucunxiugai* kucunxiugai = nullptr;
    Trubuda* rubuda = nullptr;
    Tchubuda* chubuda = nullptr;
    Tpeijianxiaoshou* peijianxiaoshou = nullptr;
    Tpeijiankucun* peijiankucun = nullptr;
    Tpeijianxiaoshouchaxun* peijianxiaoshouchaxun = nullptr;
    Tcaozuorenyuan* caozuorenyuan = nullptr;
    Txiugaimima* xiugaimima = nullptr;
    Thaokakucun* haokakucun = nullptr;
    Thaokaxiaoshou* haokaxiaoshou = nullptr;
    Thaokaxiaoshouchaxun* haokaxiaoshouchaxun = nullptr;
    Thaokaruku* haokaruku = nullptr;
    Tchichu* chichu = nullptr;
    Tzhichubaobiao* zhichubaobiao = nullptr;
    Tbaobiao* baobiao = nullptr;
    Txiugaichuku* xiugaichuku = nullptr;
    Txiugairuku* xiugairuku = nullptr;
    Tpeijianrukuchaxun* peijianrukuchaxun = nullptr;
    Thaokarukuchaxun* haokarukuchaxun = nullptr;
    Tdayinshezhi* dayinshezhi = nullptr;
    Tzhijiechuku* zhijiechuku = nullptr;
    Tweixiulishi* weixiulishi = nullptr;
    Tqujidengji* qujidengji = nullptr;
    Tquji* quji = nullptr;
    Tsongxiu* songxiu = nullptr;
    Txinkufang* xinkufang = nullptr;
    Tkuming* kuming = nullptr;
    Thuancangku* huancangku = nullptr;
    Txiangmu* xiangmu = nullptr;
    Txinyanse* xinyanse = nullptr;
    Txinchuyuan* xinchuyuan = nullptr;
    Txinjgongying* xinjgongying = nullptr;
    Txinpeijian* xinpeijian = nullptr;
    Txinjpinpai* xinjpinpai = nullptr;
    Txinruyuan* xinruyuan = nullptr;
    Txincaozuo* xincaozuo = nullptr;
    Tdaoru* daoru = nullptr;
    Tweixiudayinshezhi* weixiudayinshezhi = nullptr;
    Thaokaxiugai* haokaxiugai = nullptr;
    Txiugaihuiyuan* xiugaihuiyuan = nullptr;
    Txinhuiyuan* xinhuiyuan = nullptr;
    Txinzenghuiyuan* xinzenghuiyuan = nullptr;
    Tdaoruchuanma* daoruchuanma = nullptr;
    Thuizong* huizong = nullptr;
    Thuiyuanlishi* huiyuanlishi = nullptr;
    Tduihuan* duihuan = nullptr;
    Txiangxijilu* xiangxijilu = nullptr;
    Tcaituihuan* caituihuan = nullptr;
    Tcaigouhuanhuo* caigouhuanhuo = nullptr;
    Tcaigoutuihuo* caigoutuihuo = nullptr;
    Txiaoshoutuihuan* xiaoshoutuihuan = nullptr;
    Txiaoshouhuanhuo* xiaoshouhuanhuo = nullptr;
    Txiaoshoutuihuo* xiaoshoutuihuo = nullptr;
    Ttuihuanjilu* tuihuanjilu = nullptr;
    Tfu* fu = nullptr;
    Txiugaikucun* xiugaikucun = nullptr;
    Tzengjiashuliang* zengjiashuliang = nullptr;
    Ttichengbaobiao* tichengbaobiao = nullptr;
    Tyewuyuan* yewuyuan = nullptr;
    Ttichengmingxi* tichengmingxi = nullptr;
    Tduanxin* duanxin = nullptr;
    Tduanxinhuiyuan* duanxinhuiyuan = nullptr;
    Tduanxinneirong* duanxinneirong = nullptr;
    Txinshangpin* xinshangpin = nullptr;
    Txiugaicaozuoyuan* xiugaicaozuoyuan = nullptr;
    Tzhuanyishangpin* zhuanyishangpin = nullptr;
    Tbeifentishi* beifentishi = nullptr;
    Tdaorushj* daorushj = nullptr;
    Tdaoruhy* daoruhy = nullptr;
    Tdaorusp* daorusp = nullptr;
    Tgongzuobiao* gongzuobiao = nullptr;
    Tshengri* shengri = nullptr;
};

Forms& forms();

// The data module, the one most windows reach.
TDM1* DM1();

// What a work window asks of the main window, which implements it.
class Desk {
  public:
    // Hides the window docked in `tab` (1 to 6) and frees the tab.
    virtual void Undock(int tab) = 0;
    // Clicks the main window's command named `command` ("N34"); a disabled
    // or unknown command does nothing.
    virtual void ClickCommand(const QString& command) = 0;
    // Shows the shop's name and slogan again, as read from the settings.
    virtual void ApplyTitles() = 0;
    // The file name the backup's save dialog offers.
    virtual QString BackupFileName() const = 0;

  protected:
    ~Desk() = default;
};

// The main window as a desk; null until start-up has created it.
Desk* desk();

// Ends the program: the message loop stops when it runs. Closing the login
// window does this; so do a restore and a data initialisation, at once and
// without the exit question and the exit backup.
void EndProgram();
bool ProgramEnded();
