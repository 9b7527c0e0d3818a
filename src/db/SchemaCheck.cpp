/*
 * Compares the tables, columns and generator the module relies on against the host database's
 * system tables and reports what is missing. Three queries, run in one transaction, fill sets of
 * names. The expected tables and columns come from the TableLayout definitions plus one extra
 * USUARIOS entry, and every lookup is an exact string match.
 */
#include "SchemaCheck.h"

#include "DatabaseConnection.h"
#include "Statement.h"
#include "TableLayout.h"
#include "Transaction.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

QSet<QString> names(DatabaseConnection& connection, Transaction& transaction, const QString& sql)
{
    // Each row becomes one string of its trimmed values joined with dots. For example, "PUERTOS"
    // and "ID" give "PUERTOS.ID", and a one-column row gives just the table name. Trimming strips
    // any padding so the names compare equal to the plain ones below.
    QSet<QString> found;
    Statement statement(connection, transaction, sql);
    auto cursor = statement.openCursor(transaction);
    FieldRow row;
    while (cursor->fetch(row)) {
        QStringList parts;
        for (const FieldValue& value : row) {
            parts.append(value.asString().trimmed());
        }
        found.insert(parts.join(u'.'));
    }
    return found;
}

} // namespace

QStringList SchemaCheck::missing(DatabaseConnection& connection)
{
    Transaction transaction(connection, u"TRevision"_s);
    const QSet<QString> columns
        = names(connection, transaction, u"select rdb$relation_name, rdb$field_name from rdb$relation_fields"_s);
    const QSet<QString> tables = names(connection, transaction, u"select rdb$relation_name from rdb$relations"_s);
    const QSet<QString> generators = names(connection, transaction, u"select rdb$generator_name from rdb$generators"_s);

    QList<QPair<QString, QStringList>> needed;
    for (const TableLayout* layout : {&TableLayout::puertos(), &TableLayout::transaccionesRedTevo(),
             &TableLayout::config(), &TableLayout::localizacion(), &TableLayout::cajaDiaria(),
             &TableLayout::serviciosRedTevo(), &TableLayout::redtevoPendientes()}) {
        // Each layout contributes its table name and its full column list, the same lists its
        // generated SQL uses.
        needed.append({layout->table, layout->columns});
    }
    // The seller look-up reads these host columns without a dataset of its own.
    needed.append({u"USUARIOS"_s, {u"NOMREAL"_s, u"NOMBRE"_s, u"FK_VENDEDOR"_s}});

    QStringList report;
    for (const auto& [table, tableColumns] : needed) {
        // A missing table is reported once and its columns are skipped, so one absent table yields
        // one line rather than one per column.
        if (!tables.contains(table)) {
            // The one table of the module an older host database lacks, and its cure.
            report.append(table == TableLayout::redtevoPendientes().table
                    ? u"Falta la tabla %1 (la agrega redtevo-tool upgrade-db)"_s.arg(table)
                    : u"Falta la tabla %1"_s.arg(table));
            continue;
        }
        for (const QString& column : tableColumns) {
            // The key is built in the same "TABLE.COLUMN" form that names() builds from each row.
            if (!columns.contains(table + u'.' + column)) {
                report.append(u"Falta la columna %1.%2"_s.arg(table, column));
            }
        }
    }
    // The generator is checked on its own because no TableLayout names it.
    if (!generators.contains(u"CONSECUTIVO_RECARGAS"_s)) {
        report.append(u"Falta el generador CONSECUTIVO_RECARGAS"_s);
    }
    return report;
}
