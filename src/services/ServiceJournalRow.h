#pragma once

#include "FieldValue.h"

#include <QHash>
#include <QString>

class DataSet;
class QueryRunner;

// One row of the service journal SERVICIOS_REDTEVO, its columns copied out. Whatever is built
// from it stays the same when the dataset it came from moves to another row.
class ServiceJournalRow {
public:
    ServiceJournalRow() = default;
    explicit ServiceJournalRow(const QHash<QString, QString>& columns);
    explicit ServiceJournalRow(QHash<QString, FieldValue> columns);

    // The current row of a dataset over the journal.
    static ServiceJournalRow from(const DataSet& dataSet);
    // The first row a select over the journal returned.
    static ServiceJournalRow from(const QueryRunner& query);

    // The column as stored; an empty text for NULL.
    QString text(const QString& column) const { return m_columns.value(column).asString(); }
    // The column as stored, of its own type; NULL for a column the row does not have.
    FieldValue value(const QString& column) const { return m_columns.value(column); }

private:
    QHash<QString, FieldValue> m_columns;
};
