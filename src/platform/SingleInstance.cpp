#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The counterpart of the private window message 0x1400 of the host's desktop.
constexpr char kActivationMessage[] = "RedTevo 0x1400\n";
constexpr int kConnectTimeoutMs = 500;
// A start holds the lock only while it asks and listens; waiting longer means it hangs.
constexpr int kLockTimeoutMs = 10000;
constexpr std::chrono::milliseconds kLockRetry {5};

// The lock every start of a name takes while it asks for a running start and listens. flock,
// not a lock file that names its owner: the system drops it when its process ends, however it
// ends, so a start that crashed holding it blocks nobody.
class StartLock {
public:
    explicit StartLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd < 0) {
            m_failure = u"No se pudo abrir el bloqueo %1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        QElapsedTimer waiting;
        waiting.start();
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_failure
                    = u"No se pudo tomar el bloqueo %1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            if (waiting.hasExpired(kLockTimeoutMs)) {
                m_failure = u"Otro inicio del módulo retiene el bloqueo %1."_s.arg(path);
                return;
            }
            std::this_thread::sleep_for(kLockRetry);
        }
        m_held = true;
    }
    ~StartLock()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    bool held() const { return m_held; }
    QString failure() const { return m_failure; }

private:
    int m_fd;
    bool m_held = false;
    QString m_failure;
};

QString sanitized(QString text)
{
    for (QChar& c : text) {
        if (!c.isLetterOrNumber()) {
            c = u'_';
        }
    }
    return text;
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
    }
    return QStringLiteral("RedTevo-%1-%2").arg(getuid()).arg(sanitized(display));
}

SingleInstance::Start SingleInstance::claim()
{
    const StartLock lock(QDir::temp().filePath(m_name + u".lock"_s));
    if (!lock.held()) {
        m_error = lock.failure();
        return Start::Failed;
    }
    bool stale = false;
    if (notifyRunningInstance(stale)) {
        return Start::AlreadyRunning;
    }
    if (stale) {
        // While the lock is held no other start is between asking and listening: a socket that
        // refuses the connection has nobody behind it.
        QLocalServer::removeServer(m_name);
    }
    return listen() ? Start::Runs : Start::Failed;
}

bool SingleInstance::notifyRunningInstance(bool& stale)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        stale = socket.error() == QLocalSocket::ConnectionRefusedError;
        return false;
    }
    socket.write(kActivationMessage);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        m_error = server->errorString();
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(QByteArrayView(kActivationMessage).chopped(1))) {
                    emit activationRequested();
                }
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
