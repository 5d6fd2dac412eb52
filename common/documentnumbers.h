#pragma once

#include <QString>

// The number the next document of `table` gets: ten decimal digits, one
// more than the greatest stored `编号` (only its first ten characters
// count). Tables: 入库单, 出库单, 商品销售记录, 号卡销售记录, 返修记录.
// Throws db::DbError when the stored number is no integer or the counter is
// exhausted.
QString NextDocumentNumber(const QString& table);

// The width of a document number: "0000000001".
constexpr int kDocumentNumberDigits = 10;
