// The real redtevo-tool, run as an installer runs it, against host databases it cannot use.
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class RedTevoTool : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "tool_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            new QCoreApplication(argc, argv);
        }
        // A host database without the module's configuration row and journal.
        broken = new TestDatabase(u"HerramientaSinTablas"_s, /*withDemoData=*/true);
        broken->execute(u"drop table CONFIG"_s);
        broken->execute(u"drop table TRANSACCIONES_RED_TEVO"_s);
    }
    static void TearDownTestSuite()
    {
        delete broken;
        broken = nullptr;
    }

    struct Outcome {
        QProcess::ExitStatus status = QProcess::CrashExit;
        int code = -1;
        QString told; // standard error and output
    };

    Outcome run(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        tool.setProcessEnvironment(environment);
        tool.setWorkingDirectory(m_dir.path());
        tool.start(QStringLiteral(REDTEVO_TOOL_PROGRAM), arguments);
        Outcome outcome;
        if (!tool.waitForFinished(60000)) {
            tool.kill();
            tool.waitForFinished();
            return outcome;
        }
        outcome.status = tool.exitStatus();
        outcome.code = tool.exitCode();
        outcome.told = QString::fromUtf8(tool.readAllStandardError() + tool.readAllStandardOutput());
        return outcome;
    }

    QString settingsWithoutDatabase() const
    {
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
    };
    for (const auto& database : databases) {
        for (const QStringList& command : commands) {
            const Outcome outcome = run(command + QStringList {u"--ini"_s, database.settings});
            const std::string what = database.name + (": " + command.join(u' ').toStdString());
            EXPECT_EQ(outcome.status, QProcess::NormalExit) << what << '\n' << outcome.told.toStdString();
            EXPECT_EQ(outcome.code, 1) << what << '\n' << outcome.told.toStdString();
            EXPECT_FALSE(outcome.told.trimmed().isEmpty()) << what;
        }
    }
}
