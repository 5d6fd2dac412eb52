#pragma once

#include <QString>
#include <QVariant>

class QTimer;
class QWidget;

// Taking back one goods or SIM sale line from a sales list, for the
// administrator only: after three questions, one save reverses what the
// sale booked (the stock, the cash book, the member's points and ledger
// row) and deletes the line by its rowid (the lines of one sale share their
// 编号). Messages appear over `window`; the success tip, shown after the
// commit, closes by the window's `Timerguanbi`. The list is read again
// afterwards. Answers whether the line was taken back.

// The current line of the goods sales list (DM1.ADOQuery3, 商品销售记录).
bool ReturnGoodsSale(QWidget* window, QTimer* Timerguanbi);
// The current sale of the SIM sales list (DM1.ADOQuery7, 号卡销售记录).
bool ReturnSimSale(QWidget* window, QTimer* Timerguanbi);

// Adds `quantity` back to 数量 of the 商品管理 row of `code` in `storeRoom`,
// inside the caller's save; an item no longer kept there changes nothing.
void AddGoodsBackToStock(const QString& code, const QString& storeRoom, const QVariant& quantity);
