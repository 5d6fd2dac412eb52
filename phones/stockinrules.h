#pragma once

#include <QString>

class QTableWidget;

// The number that the next document of `table` gets: the greatest stored
// number plus one, ten digits.
QString NextDocumentNumber(const QString& table);

// Refuses a grid whose key column repeats a value (blank cells ignored),
// with the warning that lists each repeated value once; the keys stay in
// `重复` for the caller's stock check.
bool CheckGridDuplicates(QTableWidget* grid, int keyColumn, int firstRow, const QString& keyWord,
                         const QString& closingText);
