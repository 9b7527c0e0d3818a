// The real redtevo program, started as a cashier's desktop would start it.
#include "CoreApplication.h"
#include "SandboxProcess.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// redtevo reads datos.ini beside its executable: each test runs its own copy of it.
class RedTevoProcess : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoreApplication::ensure();
        database = new TestDatabase(u"Procesos"_s, /*withDemoData=*/true);
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }

    void SetUp() override
    {
        program = dir.filePath(u"redtevo"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(REDTEVO_PROGRAM), program));
        QFile ini(dir.filePath(u"datos.ini"_s));
        ini.open(QIODevice::WriteOnly);
        ini.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8());
    }

    std::unique_ptr<QProcess> start(bool probe = false)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"DISPLAY"_s, display);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        if (probe) {
            environment.insert(u"REDTEVO_STARTUP_PROBE"_s, u"1"_s);
        }
        process->setProcessEnvironment(environment);
        process->start(program, {u"cajero1"_s});
        return process;
    }

    // The running module is ready for a later start once it answers on its socket.
    bool waitUntilListening() const
    {
        const QString name = u"RedTevo-%1-%2"_s.arg(getuid()).arg(QString(display).replace(u':', u'_'));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            QLocalSocket probe;
            probe.connectToServer(name);
            if (probe.waitForConnected(100)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    // The module takes the stop signals once its database is open; nothing else in it handles
    // SIGHUP, so that bit of the process's caught signals tells the moment.
    static bool waitUntilItTakesStopSignals(qint64 pid)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            QFile status(u"/proc/%1/status"_s.arg(pid));
            if (!status.open(QIODevice::ReadOnly)) {
                return false;
            }
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("SigCgt:")
                    && (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGHUP - 1)))) {
                    return true;
                }
            }
            QThread::msleep(50);
        }
        return false;
    }

    static TestDatabase* database;
    QTemporaryDir dir;
    QString program;
    QString display = u":prueba%1"_s.arg(QCoreApplication::applicationPid());
};

TestDatabase* RedTevoProcess::database = nullptr;

} // namespace

TEST_F(RedTevoProcess, ASecondStartEndsAtOnceAndACrashedOneDoesNotBlockTheNext)
{
    auto first = start();
    ASSERT_TRUE(first->waitForStarted());
    ASSERT_TRUE(waitUntilListening()) << first->readAllStandardError().toStdString();

    QElapsedTimer timer;
    timer.start();
    auto second = start();
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    first->waitForFinished();

    auto third = start(/*probe=*/true);
    ASSERT_TRUE(third->waitForFinished(20000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_TRUE(third->readAllStandardOutput().contains("Ventana principal mostrada"));
}

// However the starts interleave, one module runs and every other start ends at once.
TEST_F(RedTevoProcess, StartsAtTheSameMomentLeaveOneModuleRunning)
{
    constexpr int kStarts = 4;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(start());
    }
    const auto running = [&starts] {
        return std::count_if(
            starts.begin(), starts.end(), [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    QElapsedTimer timer;
    timer.start();
    while (running() > 1 && timer.elapsed() < 20000) {
        for (const auto& process : starts) {
            process->waitForFinished(50);
        }
    }
    ASSERT_TRUE(waitUntilListening());

    EXPECT_EQ(running(), 1);
    for (const auto& process : starts) {
        if (process->state() == QProcess::NotRunning) {
            EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        } else {
            ::kill(static_cast<pid_t>(process->processId()), SIGKILL);
            process->waitForFinished();
        }
    }
}

// A desktop logout, a service manager or Ctrl+C: the module ends as "Cerrar" ends it, through
// the same way out that commits the open work and closes the connection, with exit code 0;
// with the database on a server and with the engine inside the module.
TEST_F(RedTevoProcess, AStopSignalEndsTheModuleAsCerrarDoes)
{
    const TestDatabase local(u"ProcesosLocal"_s, /*withDemoData=*/true);
    const struct {
        const char* where;
        QString server;
        QString path;
        int signal;
    } cases[] = {
        {"servidor", u"localhost"_s, database->path(), SIGTERM},
        {"servidor", u"localhost"_s, database->path(), SIGINT},
        {"servidor", u"localhost"_s, database->path(), SIGHUP},
        {"motor local", QString(), local.path(), SIGTERM},
        {"motor local", QString(), local.path(), SIGINT},
        {"motor local", QString(), local.path(), SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ", " + strsignal(c.signal));
        QFile ini(dir.filePath(u"datos.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(u"[BaseDatos]\nServidor=%1\nUbicacion=%2\n"_s.arg(c.server, c.path).toUtf8());
        ini.close();

        auto module = start();
        ASSERT_TRUE(module->waitForStarted());
        ASSERT_TRUE(waitUntilItTakesStopSignals(module->processId())) << module->readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(module->processId()), c.signal);

        const bool ended = module->waitForFinished(20000);
        if (!ended) {
            ::kill(static_cast<pid_t>(module->processId()), SIGKILL);
            module->waitForFinished();
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(module->exitStatus(), QProcess::NormalExit) << module->readAllStandardError().toStdString();
        EXPECT_EQ(module->exitCode(), 0);
    }
}

// A till that dies while the network takes its time over a payment leaves the payment in doubt,
// and the module says so when it starts again.
TEST_F(RedTevoProcess, APaymentCutOffByACrashIsShownAtTheNextStart)
{
    SandboxProcess network;
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = '%1'"_s.arg(network.servicesWsdlLocation()));
    network.scriptNext(
        QJsonObject {{u"operation"_s, u"PagarServicio"_s}, {u"service"_s, u"servicios"_s}, {u"delayMs"_s, 30000}});
    const auto paymentsSent = [&network] {
        const QList<SandboxProcess::Request> requests = network.requests();
        return std::count_if(requests.begin(), requests.end(), [](const SandboxProcess::Request& request) {
            return request.header(u"SOAPAction"_s).endsWith(u"PagarServicio\""_s);
        });
    };

    QProcess station;
    station.start(QStringLiteral(REDTEVO_PAYING_STATION), {dir.filePath(u"datos.ini"_s), u"24451010"_s});
    ASSERT_TRUE(station.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (paymentsSent() == 0 && station.state() == QProcess::Running && timer.elapsed() < 20000) {
        QThread::msleep(50);
    }
    ASSERT_EQ(paymentsSent(), 1) << station.readAllStandardError().toStdString();
    station.kill();
    station.waitForFinished();

    EXPECT_EQ(database
                  ->readOne(u"select count(*) from REDTEVO_PENDIENTES where OPERACION = 'Pago' and ESTADO = "
                            "'Enviada' and LLAVE = '24451010'"_s)[0]
                  .asInteger(),
        1);
    EXPECT_EQ(
        database->readOne(u"select count(*) from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s)[0].asInteger(),
        0);

    auto next = start(/*probe=*/true);
    ASSERT_TRUE(next->waitForFinished(20000));
    const QString shown = QString::fromUtf8(next->readAllStandardOutput());
    EXPECT_TRUE(shown.contains(u"Ventana principal mostrada"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"Esta estación tiene 1 operación enviada a Red Tevo cuya respuesta no se registró"_s))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"\"Operaciones pendientes\""_s)) << shown.toStdString();

    // The other starts of this suite find a station with nothing in doubt.
    database->execute(u"delete from REDTEVO_PENDIENTES"_s);
}
