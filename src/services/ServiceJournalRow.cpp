/*
 * Copies one journal row's columns into a hash so the copy no longer depends on where the source's
 * cursor moves. Both from() overloads go through copyColumns, which reads only the columns
 * TableLayout lists for the journal. The string constructor wraps each text in a FieldValue.
 */
#include "ServiceJournalRow.h"

#include "DataSet.h"
#include "QueryRunner.h"
#include "TableLayout.h"

namespace {

template <typename Source> QHash<QString, FieldValue> copyColumns(const Source& source)
{
    QHash<QString, FieldValue> columns;
    // Only the listed columns are copied. A column the source has beyond them is left out, and
    // value() later gives NULL for it.
    for (const QString& column : TableLayout::serviciosRedTevo().columns) {
        columns.insert(column, source.fieldByName(column));
    }
    return columns;
}

} // namespace

ServiceJournalRow::ServiceJournalRow(const QHash<QString, QString>& columns)
{
    for (auto column = columns.constBegin(); column != columns.constEnd(); ++column) {
        m_columns.insert(column.key(), FieldValue(column.value()));
    }
}

ServiceJournalRow::ServiceJournalRow(QHash<QString, FieldValue> columns)
    : m_columns(std::move(columns))
{
}

ServiceJournalRow ServiceJournalRow::from(const DataSet& dataSet)
{
    return ServiceJournalRow(copyColumns(dataSet));
}

ServiceJournalRow ServiceJournalRow::from(const QueryRunner& query)
{
    return ServiceJournalRow(copyColumns(query));
}
