#pragma once

#include <QList>

#include "common/referencelists.h"
#include "platform/ui/form.h"

class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
}

// "手机基本信息设置": the six lists the phone windows choose from, one tab
// each, with adding, deleting one value and (administrator only) emptying.
class Txiangmu : public ui::Form {
    Q_OBJECT
  public:
    explicit Txiangmu(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;

  protected:
    void FormShow() override;

  private:
    struct Tab {
        const ReferenceList* list;
        QString word;  // how the messages name the list
        ui::Form* (*dialog)();
    };

    QWidget* makeTab(const Tab& tab, int number);
    void AddClick(const Tab& tab);
    void DeleteOneClick(const Tab& tab);
    void DeleteAllClick(const Tab& tab);

    QList<Tab> m_tabs;
};
