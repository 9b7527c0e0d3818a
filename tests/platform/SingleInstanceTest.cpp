#include "CoreApplication.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QString uniqueName(const char* what)
{
    return u"RedTevoPrueba-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(QString::fromLatin1(what));
}

// What a crashed start leaves: the socket file, bound once, with nobody listening on it.
void leaveStaleSocket(const QString& name)
{
    const QByteArray path = QDir::temp().filePath(name).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class SingleInstanceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CoreApplication::ensure(); }
};

} // namespace

TEST_F(SingleInstanceTest, ALaterStartAsksTheRunningOneToComeForward)
{
    const QString name = uniqueName("activar");
    SingleInstance first(name);
    ASSERT_EQ(first.claim(), SingleInstance::Start::Runs) << first.errorString().toStdString();
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(name);
    EXPECT_EQ(second.claim(), SingleInstance::Start::AlreadyRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations.count() == 1; }, 2000));
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashDoesNotBlockTheNextStart)
{
    const QString name = uniqueName("huerfano");
    leaveStaleSocket(name);
    SingleInstance next(name);
    EXPECT_EQ(next.claim(), SingleInstance::Start::Runs) << next.errorString().toStdString();
}

// Each start is a process of its own, and all of them are let go at once, so they reach the
// check together. Whichever wins, the others find it; none takes the name from under it. From
// the second round on they also meet the socket the last round's winner left, as after a crash.
TEST_F(SingleInstanceTest, StartsAtTheSameMomentLeaveExactlyOneRunning)
{
    constexpr int kStarts = 8;
    constexpr int kRounds = 20;
    const QString name = uniqueName("juntos");
    for (int round = 0; round < kRounds; ++round) {
        int release[2];
        int outcomes[2];
        int hold[2];
        ASSERT_EQ(::pipe(release), 0);
        ASSERT_EQ(::pipe(outcomes), 0);
        ASSERT_EQ(::pipe(hold), 0);
        std::vector<pid_t> starts;
        for (int i = 0; i < kStarts; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(release[1]);
                ::close(outcomes[0]);
                ::close(hold[1]);
                char byte = 0;
                // Returns when the test closes its end: every start at the same moment.
                [[maybe_unused]] const ssize_t released = ::read(release[0], &byte, 1);
                SingleInstance start(name);
                const SingleInstance::Start outcome = start.claim();
                const char told = outcome == SingleInstance::Start::Runs ? 'R'
                    : outcome == SingleInstance::Start::AlreadyRunning   ? 'A'
                                                                         : 'F';
                [[maybe_unused]] const ssize_t written = ::write(outcomes[1], &told, 1);
                // The running one stays until every start has answered.
                if (told == 'R') {
                    [[maybe_unused]] const ssize_t held = ::read(hold[0], &byte, 1);
                }
                ::_exit(0);
            }
            starts.push_back(pid);
        }
        ::close(release[0]);
        ::close(outcomes[1]);
        ::close(hold[0]);
        ::close(release[1]);

        std::string told;
        char byte = 0;
        while (told.size() < kStarts && ::read(outcomes[0], &byte, 1) == 1) {
            told += byte;
        }
        ::close(hold[1]);
        ::close(outcomes[0]);
        for (const pid_t pid : starts) {
            ::waitpid(pid, nullptr, 0);
        }

        EXPECT_EQ(std::count(told.begin(), told.end(), 'R'), 1) << "round " << round << ": " << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), 'A'), kStarts - 1) << "round " << round << ": " << told;
    }
    QLocalServer::removeServer(name);
}

TEST(SingleInstanceName, BelongsToTheUserAndTheDisplay)
{
    qputenv("WAYLAND_DISPLAY", "");
    qputenv("DISPLAY", ":7");
    const QString name = SingleInstance::defaultName();
    EXPECT_TRUE(name.startsWith(u"RedTevo-%1-"_s.arg(getuid())));
    EXPECT_TRUE(name.endsWith(u"_7"_s)) << name.toStdString();
}
