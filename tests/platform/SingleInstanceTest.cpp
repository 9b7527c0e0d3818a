#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            new QCoreApplication(argc, argv);
        }
    }
};

} // namespace

TEST_F(SingleInstanceTest, ALaterStartAsksTheRunningOneToComeForward)
{
    const QString name = uniqueName("activar");
    SingleInstance first(name);
    ASSERT_FALSE(first.notifyRunningInstance());
    ASSERT_TRUE(first.listen());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(name);
    EXPECT_TRUE(second.notifyRunningInstance());
    QTRY_COMPARE_WITH_TIMEOUT(activations.count(), 1, 2000);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashDoesNotBlockTheNextStart)
{
    const QString name = uniqueName("huerfano");
    leaveStaleSocket(name);
    SingleInstance next(name);
    EXPECT_FALSE(next.notifyRunningInstance());
    EXPECT_TRUE(next.listen());
}

TEST(SingleInstanceName, BelongsToTheUserAndTheDisplay)
{
    qputenv("WAYLAND_DISPLAY", "");
    qputenv("DISPLAY", ":7");
    const QString name = SingleInstance::defaultName();
    EXPECT_TRUE(name.startsWith(u"RedTevo-%1-"_s.arg(getuid())));
    EXPECT_TRUE(name.endsWith(u"_7"_s)) << name.toStdString();
}
