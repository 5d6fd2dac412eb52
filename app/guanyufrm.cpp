/*
 * Shows an about box with the style's computer icon, the program title in a larger bold font and a
 * version line, stacked in a vertical layout. Any mouse press on the box closes it.
 */
#include "app/guanyufrm.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

Tguanyu::Tguanyu(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    setObjectName(QStringLiteral("guanyu"));
    setWindowTitle(QStringLiteral("关于本系统"));

    Image2 = ui::Named<QLabel>(this, QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    Image2->setAlignment(Qt::AlignCenter);
    Label1 =
        ui::Named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("手机店进销存管理系统"));
    QFont title = Label1->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = ui::Named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("程序版本：10.0"));
    Label2->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(Image2);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    // SetFixedSize sizes the dialog to the layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The labels and the picture pass their clicks on to the box.
void Tguanyu::mousePressEvent(QMouseEvent* event) {
    // The press is accepted so it is not passed on to a parent widget.
    event->accept();
    close();
}
