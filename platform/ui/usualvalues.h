#pragma once

#include <QString>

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

// The usual value of what a label or column names: a serial, a mobile
// number, a supplier, a model, a bar code or a card number; empty for
// anything else.
QString UsualValueOf(const QString& name);

// Whether a column title or field names a serial, a bar code, a SIM or card
// number: the values that tell one phone, article or card from another, where
// a cut value makes two rows look alike.
bool NamesAnIdentifier(const QString& name);

// Whether a column title or field names a phone model, a goods name or the
// fault a customer describes: long texts (brand, model, memory, colour; a
// sentence) that a cut makes look alike.
bool NamesALongText(const QString& name);

// The width a cell of `view` needs to show `text` whole, with its margins.
int CellTextWidth(const QWidget* view, const QString& text);

// The least width of such a column in `view`'s font: a 15-digit IMEI read
// whole, with the cell's margins.
int IdentifierColumnWidth(const QWidget* view);

}  // namespace ui
