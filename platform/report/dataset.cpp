/*
 * Answers a report's reads of rows and fields from a live query or from a list of maps, giving a
 * null value for any row out of range.
 */
#include "platform/report/dataset.h"

#include "platform/db/query.h"

namespace report {

int QueryDataSet::rowCount() const {
    // No query, or a query that is not active, counts as zero rows.
    return m_query && m_query->active() ? m_query->recordCount() : 0;
}

QVariant QueryDataSet::value(int row, const QString& field) const {
    if (row < 0 || row >= rowCount() || m_query->fieldIndex(field) < 0) return {};
    return m_query->value(row, field);
}

QVariant RowsDataSet::value(int row, const QString& field) const {
    if (row < 0 || row >= rowCount()) return {};
    return m_rows.at(row).value(field);
}

}  // namespace report
