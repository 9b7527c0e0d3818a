// The real redtevo program, started as a cashier's desktop would start it.
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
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
        static int argc = 1;
        static char name[] = "app_startup_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            new QCoreApplication(argc, argv);
        }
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
