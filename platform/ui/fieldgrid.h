#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QWidget;

namespace ui {

// The longest values the shop's fields usually hold.
namespace usual {
inline const QString kSerial = QStringLiteral("868123456789012");  // a 15-digit IMEI
inline const QString kMobile = QStringLiteral("13812345678");
inline const QString kSupplier = QStringLiteral("深圳市福田华强北天音数码通讯器材有限公司");
inline const QString kModel = QStringLiteral("OPPO Reno10 Pro+ 5G");
inline const QString kBarCode = QStringLiteral("6901234567892");         // EAN-13
inline const QString kSimCard = QStringLiteral("89860012345678901234");  // ICCID
}  // namespace usual

// One row of a dialog's fields: its label, the field and the unit after it
// ("元"), if any.
struct LabelledField {
    QString label;
    QWidget* field;
    QString unit;
};

// The rows in a grid: the labels in the first column, the fields in the
// second, the units in the third. Each field is wide enough for the usual
// value of what its label names (FitUsualValue).
QGridLayout* FieldGrid(const QList<LabelledField>& rows);

// Makes a line edit, combo box or spin box at least wide enough to show
// `sample` whole in its own font.
void FitText(QWidget* field, const QString& sample);

// FitText with the usual value of what `label` names: a serial, a mobile
// number, a supplier, a model, a bar code or a card number. Other fields are
// left as they are.
void FitUsualValue(QWidget* field, const QString& label);

}  // namespace ui
