#pragma once

#include <QComboBox>
#include <QStringList>

namespace ui {

// An editable combo box whose list is filled each time it drops down: the
// window answers `droppingDown` by calling `setItems`. Free text is taken
// as typed and survives a refill.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownComboBox(QWidget* parent = nullptr);

    // Replaces the list, keeping the text in the field.
    void setItems(const QStringList& items);
    void showPopup() override;

  signals:
    void droppingDown();
};

}  // namespace ui
