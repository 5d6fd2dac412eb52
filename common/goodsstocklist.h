#pragma once

class QLineEdit;
class QString;

namespace ui {
class DataGrid;
}

// The goods stock list, DM1.ADOQuery2: the goods stock window and the goods
// tab of the stock query show it, search it and total it the same way.

// Where a window shows the two totals of the listed rows.
struct GoodsStockTotalFields {
    QLineEdit* purchase;  // the sum of 进价 × 数量
    QLineEdit* sale;      // the sum of 售价 × 数量
};

// Lists the `商品管理` rows whose category, store room, code, name or unit
// holds the trimmed `text` (every row when it is empty), ordered by name;
// then the totals.
void SearchGoodsStock(const QString& text, const GoodsStockTotalFields& totals);

// Writes the totals of the listed rows. Walks the list to its end, which
// stays its current row; when the list cannot be read the totals keep what
// they had.
void SumGoodsStock(const GoodsStockTotalFields& totals);

// The columns of a grid of the goods stock list (DM1.DataSource2) and its
// footers: the count of rows ("合计行数") and the sum of 数量 ("合计").
void SetUpGoodsStockGrid(ui::DataGrid* grid);
