#pragma once

#include <QComboBox>
#include <QStringList>
#include <functional>

namespace ui {

// Replaces the items of `box`; an editable box keeps the text typed in it.
void ReplaceItems(QComboBox* box, const QStringList& items);

// An editable combo box that fills its list each time the list drops down.
// Free text is taken as typed and survives a refill; a fill that fails is
// shown over the window and leaves the list as it was.
class DropDownBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownBox(QWidget* parent = nullptr);

    void setFill(std::function<QStringList()> fill) { m_fill = std::move(fill); }
    void refill();

    void showPopup() override;

  private:
    std::function<QStringList()> m_fill;
};

}  // namespace ui
