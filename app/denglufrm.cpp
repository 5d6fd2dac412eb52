#include "app/denglufrm.h"

TForm1::TForm1(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("系统登陆"));
}
