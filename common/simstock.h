#pragma once

#include <QDate>
#include <QString>

class QComboBox;

namespace ui {
class DataGrid;
}

// The rows that take a SIM card into stock, written the same way by every
// window that does it: its `号卡管理` row (the stock, keyed by `号码`) and its
// `号卡入库记录` row (the history). They run on the data module's connection
// and belong inside the caller's SaveInTransaction; a failure throws
// db::DbError.
struct SimCard {
    QString number;               // `号码`
    QString cardNumber;           // `卡号`
    QString carrier;              // `运营商`
    double purchasePrice = 0;     // `进价`
    double salePrice = 0;         // `售价`
    double commissionAmount = 0;  // `佣金`
    double commission = 0;        // `提成标准`, kept in stock only
    QString storeRoom;            // `当前库`
    QString note;                 // `备注`
};

// The card's stock row with every column, and its history row with the same
// columns but `提成标准`, plus the date `日期` and the operator `经手人`.
void StockInSim(const SimCard& card, const QDate& date, const QString& operatorName);

// The SIM stock list (DM1.ADOQuery6), which the SIM stock list and the stock
// query's SIM tab both show.

// The operator box ("全部运营商", then the distinct `运营商`) and the
// store-room box ("全部库房", then the distinct `当前库`) of `号卡管理`, each
// on its first item.
void FillSimStockBoxes(QComboBox* carrier, QComboBox* storeRoom);

// "查询": a box is "all" only while its first item is selected (a typed text
// is a value, even one that reads like the first item). The cards whose
// `运营商` and `当前库` equal the trimmed texts of the boxes in force, by
// `号码`.
void FilterSimStock(QComboBox* carrier, QComboBox* storeRoom);

// Every card in stock, by `号码`.
void ShowAllSimStock();

// The columns of a grid of the SIM stock list (DM1.DataSource6) and its
// footers: "合计" with the sums of 进价, 售价, 佣金 and 提成标准, "合计数量"
// with the count.
void SetUpSimStockGrid(ui::DataGrid* grid);
