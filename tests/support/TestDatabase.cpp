/*
 * Creates a throwaway Firebird database file for each instance, named after the test and the
 * process id, in the folder set by REDTEVO_TEST_DB_DIR or else a "redtevo-test-db" folder under
 * the system temp folder, and deletes the file when the instance is destroyed. Stations reach the
 * file through the local server as "localhost:" plus its path. writeSettings writes the datos.ini
 * that the module reads, and connectDataModule opens the database from that file the way start-up
 * does. readOne and execute each run on a separate named connection and commit their transaction
 * before returning.
 */
#include "TestDatabase.h"

#include "DatabaseConnection.h"
#include "SchemaInstaller.h"
#include "Transaction.h"
#include "frmRDatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QString databaseDir()
{
    // An empty or unset variable falls back to the temp folder, and mkpath creates the folder on
    // first use.
    const QString configured = qEnvironmentVariable("REDTEVO_TEST_DB_DIR");
    const QString dir = configured.isEmpty() ? QDir::temp().filePath(QStringLiteral("redtevo-test-db")) : configured;
    QDir().mkpath(dir);
    return dir;
}

// The work runs before the commit, so a row written here is visible to the station's own
// connections as soon as the call returns.
template <typename Work> auto onOwnConnection(const QString& name, Work&& work)
{
    DatabaseConnection connection(QStringLiteral("dbOtraEstacion"));
    connection.setDatabaseName(name);
    connection.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
    connection.connect();
    Transaction transaction(connection, QStringLiteral("TOtra"));
    // The result is stored in an auto variable, so the work must return a value; execute returns 0
    // for this reason.
    auto result = work(connection, transaction);
    transaction.commit();
    return result;
}

} // namespace

// Putting the pid in the name keeps two test processes of the same suite on separate files. For
// example, name "ReprintService" in process 4321 gives "ReprintService-4321.fdb".
TestDatabase::TestDatabase(const QString& name, bool withDemoData)
    : m_path(
        QDir(databaseDir()).filePath(QStringLiteral("%1-%2.fdb").arg(name).arg(QCoreApplication::applicationPid())))
{
    // Deletes any leftover file with the same name first, so createDatabase always starts from an
    // empty path.
    QFile::remove(m_path);
    // Made by the embedded engine, so the module's account owns it; then handed to the server,
    // which may run under another system user.
    SchemaInstaller::createDatabase(m_path, TRDatos::kDatabaseUser, TRDatos::kDatabasePassword, withDemoData);
    // Read and write for owner, group and others, so a server running under another system user
    // can open the file created here.
    QFile::setPermissions(m_path,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
            | QFile::WriteOther);
}

TestDatabase::~TestDatabase()
{
    QFile::remove(m_path);
}

QString TestDatabase::serverName() const
{
    return QStringLiteral("localhost:") + m_path;
}

QString TestDatabase::writeSettings(const QString& server) const
{
    const QString file = m_settingsDir.filePath(QStringLiteral("datos.ini"));
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream(&out) << "[BaseDatos]\nServidor=" << server << "\nUbicacion=" << m_path << "\n";
    return file;
}

std::unique_ptr<TRDatos> TestDatabase::connectDataModule(Dialogs& dialogs, const WorkstationFormats& formats) const
{
    // The data module is built from a datos.ini that uses the default server "localhost".
    auto datos = std::make_unique<TRDatos>(dialogs, formats, writeSettings());
    datos->ConectarBaseDatos(datos->dbPVentas, datos->TLee, datos->TGraba, TRDatos::kDatabaseUser,
        TRDatos::kDatabasePassword, QStringLiteral("Ubicacion"));
    return datos;
}

FieldRow TestDatabase::readOne(const QString& sql) const
{
    // Only the first row of the result is fetched, so callers pass queries such as count(*) or
    // max(...).
    return onOwnConnection(serverName(), [&](DatabaseConnection& connection, Transaction& transaction) {
        Statement statement(connection, transaction, sql);
        FieldRow row;
        statement.openCursor(transaction)->fetch(row);
        return row;
    });
}

void TestDatabase::execute(const QString& sql) const
{
    onOwnConnection(serverName(), [&](DatabaseConnection& connection, Transaction& transaction) {
        Statement(connection, transaction, sql).execute(transaction);
        return 0;
    });
}
