/*
 * Checks connecting the data module from a datos.ini, as start-up does. The Servidor entry picks a
 * server or, when empty, the embedded engine on this machine, and the Ubicacion entry gives the
 * database file. On failure one dialog shows a fixed heading followed by the server's reason, and
 * the connection is left closed. A last test checks that VerVariable reads environment variables.
 */
#include "DatabaseSuite.h"
#include "SchemaInstaller.h"
#include "frmRDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Every failure message starts with these lines, and the \r\n endings are compared exactly.
const QString kFirstLines = QStringLiteral("No se Pudo Conectar la base de Datos de dbPVentas.\r\nInforme:\r\n");

class ConectarBaseDatos : public DatabaseSuite {
protected:
    // Connects the way start-up does, with a datos.ini of the given text (none when null).
    bool connect(const std::optional<QString>& ini, const QString& password = TRDatos::kDatabasePassword)
    {
        // The file lives in a temporary directory, so it exists only when a test writes it. A null
        // ini leaves it absent, which is the missing-configuration case.
        const QString path = dir.filePath(QStringLiteral("datos.ini"));
        if (ini) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            QTextStream(&file) << *ini;
        }
        datos = std::make_unique<TRDatos>(dialogs, WorkstationFormats {}, path);
        // The last argument names the ini key that holds the database path.
        return datos->ConectarBaseDatos(datos->dbPVentas, datos->TLee, datos->TGraba, TRDatos::kDatabaseUser, password,
            QStringLiteral("Ubicacion"));
    }

    QTemporaryDir dir;
    std::unique_ptr<TRDatos> datos;
};

} // namespace

TEST_F(ConectarBaseDatos, ConnectsThroughTheServerWithBothTransactionsRunning)
{
    // The spaces around the path are trimmed, and the server and path are joined as server:path.
    ASSERT_TRUE(connect(QStringLiteral("[BaseDatos]\nServidor=localhost\nUbicacion=  %1  \n").arg(database->path())));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(datos->dbPVentas.databaseName(), QStringLiteral("localhost:") + database->path());
    EXPECT_TRUE(datos->TLee.isActive());
    EXPECT_TRUE(datos->TGraba.isActive());
}

TEST_F(ConectarBaseDatos, FailuresShowTheServersReasonAndLeaveNoConnection)
{
    const struct {
        std::optional<QString> ini;
        QString password;
        QString reason;
    } cases[] = {
        {QStringLiteral("[BaseDatos]\nServidor=127.0.0.1/1\nUbicacion=%1\n").arg(database->path()),
            TRDatos::kDatabasePassword, QStringLiteral("Unable to complete network request to host \"127.0.0.1\"")},
        {QStringLiteral("[BaseDatos]\nServidor=localhost\nUbicacion=/no/existe/PVentas.fdb\n"),
            TRDatos::kDatabasePassword,
            QStringLiteral("I/O error during \"open\" operation for file \"/no/existe/PVentas.fdb\"")},
        {QStringLiteral("[BaseDatos]\nServidor=localhost\nUbicacion=%1\n").arg(database->path()),
            QStringLiteral("incorrecta"), QStringLiteral("Your user name and password are not defined")},
        {std::nullopt, TRDatos::kDatabasePassword, QStringLiteral("No se encontró el archivo de configuración ")},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        // The cases are, in order: an unreachable port, a file the server cannot find, a wrong
        // password and no configuration file.
        EXPECT_FALSE(connect(c.ini, c.password));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().startsWith(kFirstLines + c.reason))
            << dialogs.messages.front().toStdString();
        EXPECT_FALSE(datos->dbPVentas.isConnected());
        // The ini is removed after each case, so the last case really finds none.
        QFile::remove(dir.filePath(QStringLiteral("datos.ini")));
    }
}

TEST_F(ConectarBaseDatos, WithoutServerOpensTheFileOnThisMachine)
{
    // A file no server holds: the embedded engine opens it, as the demo does.
    QTemporaryDir own;
    const QString path = own.filePath(QStringLiteral("local.fdb"));
    // An empty Servidor makes the database name the bare path, opened by the embedded engine.
    SchemaInstaller::createDatabase(path, TRDatos::kDatabaseUser, TRDatos::kDatabasePassword, true);
    ASSERT_TRUE(connect(QStringLiteral("[BaseDatos]\nServidor=\nUbicacion= %1\n").arg(path)));
    EXPECT_EQ(datos->dbPVentas.databaseName(), path);
    datos->TConfig.open();
    // Reading the configuration row shows that the file was really opened.
    EXPECT_EQ(datos->TConfig.fieldByName(QStringLiteral("RED_TEVO_USUARIO")).asString(), QStringLiteral("demo.cajero"));
}

TEST(VerVariable, GivesTheEnvironmentValueOrEmptyText)
{
    ScriptedDialogs dialogs;
    // An empty ini path is enough, because VerVariable needs no connection.
    TRDatos datos(dialogs, WorkstationFormats {}, QString());
    qputenv("PathReportes", "/opt/redtevo/reportes/");
    qunsetenv("REDTEVO_NO_EXISTE");
    EXPECT_EQ(datos.VerVariable(QStringLiteral("PathReportes")), QStringLiteral("/opt/redtevo/reportes/"));
    // An unset variable gives empty text, not an error.
    EXPECT_EQ(datos.VerVariable(QStringLiteral("REDTEVO_NO_EXISTE")), QString());
}
