// The real redtevo-tool, run as an installer runs it, against host databases it cannot use.
#include "CoreApplication.h"
#include "TestDatabase.h"
#include "ToolProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One broken host database is shared by the whole suite and made once. Each test gets its own temp
// folder, where the tool runs and where settings files are written.
class RedTevoTool : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoreApplication::ensure();
        // A host database without the module's configuration row and journal.
        broken = new TestDatabase(u"HerramientaSinTablas"_s, /*withDemoData=*/true);
        // Dropping CONFIG and the top-up journal leaves a database that opens but lacks the
        // module's tables.
        broken->execute(u"drop table CONFIG"_s);
        broken->execute(u"drop table TRANSACCIONES_RED_TEVO"_s);
    }
    static void TearDownTestSuite()
    {
        delete broken;
        broken = nullptr;
    }

    QString settingsWithoutDatabase() const
    {
        // The settings point the tool at a file in the test's folder that is never created, so
        // opening the database fails.
        const QString path = m_dir.filePath(u"sin-base.ini"_s);
        QFile ini(path);
        ini.open(QIODevice::WriteOnly);
        ini.write(
            u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(m_dir.filePath(u"NO-EXISTE.FDB"_s)).toUtf8());
        return path;
    }

    static inline TestDatabase* broken = nullptr;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RedTevoTool, EveryCommandTellsADatabaseErrorAndFailsWithoutAnAbort)
{
    const struct {
        const char* name;
        QString settings;
    } databases[] = {
        {"lacks the module's tables", broken->writeSettings()},
        {"cannot be opened", settingsWithoutDatabase()},
    };
    const QList<QStringList> commands = {
        {u"db-check"_s},
        {u"ping"_s},
        {u"print-test"_s},
        {u"open-drawer"_s},
        {u"reprint-topup"_s, u"--comprobante"_s, u"1"_s},
        {u"reprint-service"_s, u"--consecutivo"_s, u"1"_s},
        {u"render-report"_s, u"Red_Tevo_OperRealizadas.fr3"_s, u"--pdf"_s, m_dir.filePath(u"reporte.pdf"_s)},
        {u"render-report"_s, u"Red_Tevo_ServPublicos.fr3"_s, u"--pdf"_s, m_dir.filePath(u"reporte.pdf"_s)},
    };
    // Each command runs against each broken database. It must end normally (not by a crash), exit
    // with 1 and say something.
    for (const auto& database : databases) {
        for (const QStringList& command : commands) {
            const ToolProcess::Outcome outcome
                = ToolProcess::run(command + QStringList {u"--ini"_s, database.settings}, m_dir.path());
            // The message may go to either stream, so both are joined before checking.
            const QString told = outcome.err + outcome.out;
            const std::string what = database.name + (": " + command.join(u' ').toStdString());
            EXPECT_EQ(outcome.status, QProcess::NormalExit) << what << '\n' << told.toStdString();
            EXPECT_EQ(outcome.exitCode, 1) << what << '\n' << told.toStdString();
            EXPECT_FALSE(told.trimmed().isEmpty()) << what;
        }
    }
}

TEST_F(RedTevoTool, UpgradeDbGivesAnOlderHostDatabaseWhatItLacksAndNothingElse)
{
    // A host database from before the module kept its pending operations, with a sale in it.
    TestDatabase older(u"HerramientaAnterior"_s, /*withDemoData=*/true);
    // Dropping the table and its sequence makes this database look like one from before pending
    // operations existed.
    older.execute(u"drop table REDTEVO_PENDIENTES"_s);
    older.execute(u"drop sequence GEN_REDTEVO_PENDIENTES"_s);
    older.execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, TELEFONO, MONTO) values('Recarga', "
                  "88001234, 1000)"_s);
    const QStringList ini {u"--ini"_s, older.writeSettings()};

    ToolProcess::Outcome check = ToolProcess::run(QStringList {u"db-check"_s} + ini, m_dir.path());
    // db-check exits with 1 and names the missing table together with the command that adds it.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out.trimmed(), u"Falta la tabla REDTEVO_PENDIENTES (la agrega redtevo-tool upgrade-db)"_s);

    const ToolProcess::Outcome upgrade = ToolProcess::run(QStringList {u"upgrade-db"_s} + ini, m_dir.path());
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
    check = ToolProcess::run(QStringList {u"db-check"_s} + ini, m_dir.path());
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    // The sale that was already in the database survives the upgrade.
    EXPECT_EQ(older.readOne(u"select count(*) from TRANSACCIONES_RED_TEVO"_s)[0].asInteger(), 1);
    // The table works as a new database's: its key is filled on insert.
    older.execute(u"insert into REDTEVO_PENDIENTES(OPERACION, ESTADO) values('Pago', 'Enviada')"_s);
    // A key of 1 shows the recreated sequence fills ID_PENDIENTE on insert.
    EXPECT_EQ(older.readOne(u"select ID_PENDIENTE from REDTEVO_PENDIENTES"_s)[0].asInt64(), 1);

    const ToolProcess::Outcome again = ToolProcess::run(QStringList {u"upgrade-db"_s} + ini, m_dir.path());
    EXPECT_EQ(again.exitCode, 0);
    // A second upgrade finds nothing to add and leaves the existing row in place.
    EXPECT_TRUE(again.out.contains(u"no se cambió nada"_s)) << again.out.toStdString();
    EXPECT_EQ(older.readOne(u"select count(*) from REDTEVO_PENDIENTES"_s)[0].asInteger(), 1);
}
