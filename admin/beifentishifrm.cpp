/*
 * A modal reminder shown at exit with three buttons, each of which stores its choice in Answer and
 * accepts the dialog. FormShow resets Answer to kNoBackup on every showing, so closing the window
 * any other way reports no manual backup.
 */
#include "admin/beifentishifrm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tbeifentishi::Tbeifentishi(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("beifentishi"));
    setWindowTitle(QStringLiteral("退出备份提示"));
    Label1 = ui::Named<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral("\n退出系统前软件已经自动进行数据备份！备份文件名称为当前日期，\n"
                       "备份文件存放地址为软件安装目录下的“backup”文件夹下。您还需要再\n"
                       "次手动备份，以便保留备份文件副本吗？"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("再次备份"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("不手动备份"));
    BitBtn3 =
        ui::Named<QPushButton>(this, QStringLiteral("BitBtn3"), QStringLiteral("下次不提醒备份"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { answerWith(kBackup); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { answerWith(kNoBackup); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { answerWith(kNoReminder); });
}

void Tbeifentishi::FormShow() {
    // The default is reset on each showing so that an answer from an earlier showing never carries
    // over.
    Answer = kNoBackup;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        // The frame, not just the client area, is centred on the primary screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Tbeifentishi::answerWith(const QString& answer) {
    Answer = answer;
    accept();
}
