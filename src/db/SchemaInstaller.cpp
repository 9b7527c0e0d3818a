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
    connection.create();
    runScript(connection, tablesScript());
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
        transaction.commit();
    }
}
