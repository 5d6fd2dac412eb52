#pragma once

#include <QIcon>

// The pictures of the main window's tool bar: one size, one style (a white
// sign on a coloured tile), drawn once per process.
enum class ToolPicture {
    StockIn,
    StockOut,
    GoodsSale,
    SimSale,
    StockQuery,
    StockInLines,
    SalesQuery,
    Takings,
    Help,
    Exit,
};

constexpr int kToolIconSize = 32;

QIcon ToolIcon(ToolPicture picture);
