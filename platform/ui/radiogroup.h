#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace ui {

// A titled group of radio buttons, one checked: `itemIndex` is the checked
// item's position (-1 when none is checked).
class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);

  private:
    QButtonGroup* m_buttons;
};

}  // namespace ui
