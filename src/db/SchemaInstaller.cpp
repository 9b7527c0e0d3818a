/*
 * Builds or upgrades a host database from SQL scripts stored as Qt resources under ":/schema/".
 * Scripts are read as UTF-8 and split into statements by SqlScript. Each statement is then
 * executed and committed in turn. upgrade first looks for the pending-operations table and runs
 * that table's script only when it is absent.
 */
#include "SchemaInstaller.h"

#include "DatabaseConnection.h"
#include "RedTevoError.h"
#include "SqlScript.h"
#include "Statement.h"
#include "Transaction.h"

#include <QFile>

namespace {

QString resource(const QString& name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    // A missing resource throws instead of yielding an empty script that would silently run
    // nothing.
    if (!file.open(QIODevice::ReadOnly)) {
        throw RedTevoError(QStringLiteral("No se encontró el guion %1 en el módulo.").arg(name));
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString SchemaInstaller::tablesScript()
{
    return resource(QStringLiteral("tables.sql"));
}

QString SchemaInstaller::pendingOperationsScript()
{
    return resource(QStringLiteral("pending-operations.sql"));
}

QString SchemaInstaller::demoDataScript()
{
    return resource(QStringLiteral("demo-seed.sql"));
}

void SchemaInstaller::createDatabase(
    const QString& databaseName, const QString& user, const QString& password, bool withDemoData)
{
    DatabaseConnection connection(QStringLiteral("dbNueva"));
    connection.setDatabaseName(databaseName);
    connection.setCredentials(user, password);
    // The database file must exist before any script runs; tables come first, then the
    // pending-operations table, and demo rows last, after the tables they fill.
    connection.create();
    runScript(connection, tablesScript());
    runScript(connection, pendingOperationsScript());
    if (withDemoData) {
        runScript(connection, demoDataScript());
    }
    connection.disconnect();
}

void SchemaInstaller::runScript(DatabaseConnection& connection, const QString& script)
{
    Transaction transaction(connection, QStringLiteral("TScript"));
    for (const QString& sql : SqlScript::split(script)) {
        Statement(connection, transaction, sql).execute(transaction);
        // Committing after each statement lets later statements use tables created by earlier ones
        // in the same script.
        transaction.commit();
    }
}

bool SchemaInstaller::upgrade(DatabaseConnection& connection)
{
    {
        Transaction transaction(connection, QStringLiteral("TRevision"));
        Statement lookup(connection, transaction,
            QStringLiteral("select 1 from rdb$relations where rdb$relation_name = 'REDTEVO_PENDIENTES'"));
        FieldRow found;
        // Any returned row means the table exists, so nothing is run and the result is false.
        if (lookup.openCursor(transaction)->fetch(found)) {
            return false;
        }
    }
    runScript(connection, pendingOperationsScript());
    return true;
}
