#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace ui {

// A titled group of radio buttons, one checked: `itemIndex` is the checked
// item's position (-1 when none is checked). The items stand in `columns`
// columns, each column filled before the next.
class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr,
               int columns = 1);

    int itemIndex() const;
    void setItemIndex(int index);
    int columnCount() const { return m_columns; }

  signals:
    // The user clicked an item (setItemIndex does not count).
    void itemClicked(int index);

  private:
    QButtonGroup* m_buttons;
    int m_columns;
};

}  // namespace ui
