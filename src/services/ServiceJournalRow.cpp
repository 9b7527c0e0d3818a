#include "ServiceJournalRow.h"

#include "DataSet.h"
#include "QueryRunner.h"
#include "TableLayout.h"

namespace {

template <typename Source> QHash<QString, QString> copyColumns(const Source& source)
{
    QHash<QString, QString> columns;
    for (const QString& column : TableLayout::serviciosRedTevo().columns) {
        columns.insert(column, source.fieldByName(column).asString());
    }
    return columns;
}

} // namespace

ServiceJournalRow::ServiceJournalRow(QHash<QString, QString> columns)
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
