#include "app/mainfrm.h"

#include "app/dm1frm.h"
#include "app/forms.h"
#include "app/installation.h"
#include "app/startup.h"
#include "platform/ui/messages.h"

Tmain::Tmain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("main"));
    FormCreate();
}

void Tmain::FormCreate() {
    setWindowTitle(QStringLiteral("请修改进销存管理系统V10.0"));
    if (!OpenDatabase()) {
        ui::ShowError(nullptr, QStringLiteral("无法连接到数据库！"));
        RequestTerminate();
    }
}

bool Tmain::OpenDatabase() {
    db::Connection* connection = DM1()->ADOConnection1;
    connection->close();
    return connection->open(installation::DatabasePath(), installation::DatabasePassword());
}
