/*
 * Keeps a window's purchase-price columns, totals and extra parts in step with one check box whose
 * state is kept in the settings. The switch applies the stored state once when it is built, then
 * again on each click before storing it. It also watches the box's window, so that the box is
 * enabled or disabled for the operator every time the window is shown. HidingFields builds an
 * extra apply step for grids that hide columns by field name.
 */
#include "common/purchaseprice.h"

#include <QCheckBox>
#include <QEvent>
#include <QTableView>

#include "common/operator.h"
#include "common/settings.h"
#include "platform/ui/datagrid.h"

PurchasePriceSwitch::PurchasePriceSwitch(QCheckBox* box, const QString& key, bool fallback,
                                         PurchasePriceParts parts)
    : QObject(box), m_box(box), m_key(key), m_parts(std::move(parts)) {
    // setChecked does not emit clicked, so the stored state is applied by the next line rather
    // than through the click handler, and it is not written back.
    m_box->setChecked(ReadSettingBool(m_key, fallback));
    apply(m_box->isChecked());
    connect(m_box, &QCheckBox::clicked, this, [this](bool checked) {
        apply(checked);
        WriteSettingBool(m_key, checked);
    });
    m_box->window()->installEventFilter(this);
}

void PurchasePriceSwitch::apply(bool shown) {
    for (const PurchasePriceColumn& c : m_parts.columns) {
        c.grid->setColumnWidth(c.column, shown ? c.width : 0);
    }
    for (QWidget* widget : m_parts.widgets) widget->setVisible(shown);
    if (m_parts.alsoApply) m_parts.alsoApply(shown);
}

bool PurchasePriceSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box->window() && event->type() == QEvent::Show)
        m_box->setEnabled(IsAdministrator());
    return QObject::eventFilter(watched, event);
}

PurchasePriceSwitch* ShowPurchasePriceSwitch(QCheckBox* box, const QString& key, bool fallback,
                                             PurchasePriceParts parts) {
    return new PurchasePriceSwitch(box, key, fallback, std::move(parts));
}

std::function<void(bool shown)> HidingFields(QList<ui::DataGrid*> grids, QStringList fields) {
    return [grids, fields](bool shown) {
        for (ui::DataGrid* grid : grids)
            for (const QString& field : fields) grid->setFieldHidden(field, !shown);
    };
}
