#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QTableView;
class QWidget;

namespace ui {
class DataGrid;
}

// One purchase-price column of a grid and the width it has when shown.
struct PurchasePriceColumn {
    QTableView* grid;
    int column;
    int width;
};

// What the switch shows or hides in its window.
struct PurchasePriceParts {
    QList<PurchasePriceColumn> columns;
    QList<QWidget*> widgets;  // the purchase-price totals and their unit labels
    // Anything else the window changes with the state (wider neighbour columns).
    std::function<void(bool shown)> alsoApply;
};

// The check box "表格中显示进价" of a window: reads its state from the
// settings key (with `fallback`) and applies it at once, applies and stores
// every click, and is enabled only for the administrator each time the
// window is shown.
class PurchasePriceSwitch : public QObject {
    Q_OBJECT
  public:
    PurchasePriceSwitch(QCheckBox* box, const QString& key, bool fallback,
                        PurchasePriceParts parts);

    void apply(bool shown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCheckBox* m_box;
    QString m_key;
    PurchasePriceParts m_parts;
};

// Sets up the switch for `box` (owned by the box).
PurchasePriceSwitch* ShowPurchasePriceSwitch(QCheckBox* box, const QString& key, bool fallback,
                                             PurchasePriceParts parts);

// The `alsoApply` of a switch that hides the columns `fields` of `grids`
// (by field name, wherever they stand).
std::function<void(bool shown)> HidingFields(QList<ui::DataGrid*> grids,
                                             QStringList fields = {QStringLiteral("进价")});
