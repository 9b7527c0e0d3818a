/*
 * Gives benchmarks a Firebird database file in a shared folder and a data module connected to it.
 * path() creates the file, and fills it when SQL is given, only when the file does not exist yet.
 * An existing file is returned as it is, so a changed fillSql takes effect only after the file is
 * deleted. connectModule() rewrites an ini file that points at the chosen path, then connects
 * through it.
 */
#include "BenchDatabase.h"

#include "DatabaseConnection.h"
#include "SchemaInstaller.h"
#include "Statement.h"
#include "Transaction.h"
#include "frmRDatos.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

QString benchDir()
{
    const QString configured = qEnvironmentVariable("REDTEVO_BENCH_DB_DIR");
    // An empty or unset variable falls back to a folder in the system's temporary directory.
    const QString dir = configured.isEmpty() ? QDir::temp().filePath(u"redtevo-bench"_s) : configured;
    QDir().mkpath(dir);
    return dir;
}

} // namespace

QString BenchDatabase::path(const QString& name, const QString& fillSql)
{
    const QString path = QDir(benchDir()).filePath(name);
    if (QFile::exists(path)) {
        return path;
    }
    SchemaInstaller::createDatabase(path, TRDatos::kDatabaseUser, TRDatos::kDatabasePassword, true);
    // Read and write for everyone, since the connections go through the local server rather than
    // opening the file directly.
    QFile::setPermissions(path,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
            | QFile::WriteOther);
    if (!fillSql.isEmpty()) {
        DatabaseConnection connection(u"dbCarga"_s);
        connection.setDatabaseName(u"localhost:"_s + path);
        connection.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
        connection.connect();
        // The whole fill runs in one transaction with a single commit.
        Transaction load(connection, u"TCarga"_s);
        Statement(connection, load, fillSql).execute(load);
        load.commit();
    }
    return path;
}

std::unique_ptr<TRDatos> BenchDatabase::connectModule(Dialogs& dialogs, const QString& path)
{
    const QString ini = QDir(benchDir()).filePath(u"datos.ini"_s);
    QFile file(ini);
    // Truncated on each call, so the module reads only the path it was last given.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write((u"[BaseDatos]\nServidor=localhost\nUbicacion="_s + path + u"\n"_s).toUtf8());
    file.close();
    auto datos = std::make_unique<TRDatos>(dialogs, WorkstationFormats {}, ini);
    if (!datos->ConectarBaseDatos(datos->dbPVentas, datos->TLee, datos->TGraba, TRDatos::kDatabaseUser,
            TRDatos::kDatabasePassword, u"Ubicacion"_s)) {
        // Without a connection there is nothing to measure.
        throw std::runtime_error("no connection to the bench database");
    }
    return datos;
}
