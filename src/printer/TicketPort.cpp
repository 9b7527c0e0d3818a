#include "TicketPort.h"

#include "IniFile.h"
#include "RedTevoError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <pthread.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A pipe whose reader went away answers a write with SIGPIPE, which would end the module: the
// signal is held back while the port writes, and the write's own error is reported instead.
class SigpipeHeld {
public:
    SigpipeHeld()
    {
        sigemptyset(&m_sigpipe);
        sigaddset(&m_sigpipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_alreadyPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_sigpipe, &m_previous);
    }
    ~SigpipeHeld()
    {
        if (!m_alreadyPending) {
            // Taken off the thread before it is unblocked, so it is never delivered.
            const timespec noWait {};
            sigtimedwait(&m_sigpipe, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t m_sigpipe;
    sigset_t m_previous;
    bool m_alreadyPending = false;
};

} // namespace

std::chrono::milliseconds TicketPort::timeoutFrom(const IniFile& settings)
{
    bool ok = false;
    const int seconds = settings.readString(u"Ticket"_s, u"TiempoEspera"_s).toInt(&ok);
    return ok && seconds > 0 ? std::chrono::seconds(seconds) : kDefaultTimeout;
}

TicketPort::TicketPort(QString puertoTicket, std::chrono::milliseconds timeout)
    : m_name(std::move(puertoTicket))
    , m_timeout(timeout)
{
}

TicketPort::~TicketPort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void TicketPort::open()
{
    if (isOpen()) {
        close();
    }
    // O_NOCTTY: a serial printer port must not become the controlling terminal of the program.
    // O_NONBLOCK: a serial port without carrier or a pipe without reader must not hold the
    // window in open(); the writes then wait for the device themselves, with the time-out.
    m_fd = ::open(
        QFile::encodeName(m_name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    if (m_fd < 0) {
        fail(u"abrir"_s, errno);
    }
}

void TicketPort::writeLine(const QByteArray& bytes)
{
    if (!isOpen()) {
        fail(u"escribir en"_s, EBADF);
    }
    // Unbuffered, so a failing device is known at the line that failed, not at the close.
    const QByteArray line = bytes + kLineEnd;
    const SigpipeHeld sigpipeHeld;
    qsizetype done = 0;
    // The time-out counts from the last bytes the device took: a slow printer that keeps
    // printing is waited for, one that stopped is not.
    auto deadline = SteadyClock::now() + m_timeout;
    while (done < line.size()) {
        const ssize_t written = ::write(m_fd, line.constData() + done, static_cast<size_t>(line.size() - done));
        if (written > 0) {
            done += written;
            deadline = SteadyClock::now() + m_timeout;
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitUntilWritable(deadline);
            continue;
        }
        fail(u"escribir en"_s, written < 0 ? errno : EIO);
    }
}

void TicketPort::waitUntilWritable(SteadyClock::time_point deadline)
{
    pollfd port {m_fd, POLLOUT, 0};
    for (;;) {
        const auto left = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()),
            std::chrono::milliseconds(0), std::chrono::milliseconds(std::numeric_limits<int>::max()));
        const int ready = ::poll(&port, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            // Room for more, or an error that the next write reports with its reason.
            return;
        }
        if (ready == 0) {
            fail(u"escribir en"_s, ETIMEDOUT);
        }
        if (errno != EINTR) {
            fail(u"escribir en"_s, errno);
        }
    }
}

void TicketPort::close()
{
    if (!isOpen()) {
        return;
    }
    const int fd = std::exchange(m_fd, -1);
    // Network file systems report a lost write only here.
    if (::close(fd) != 0) {
        fail(u"cerrar"_s, errno);
    }
}

void TicketPort::send(const QList<QByteArray>& lines)
{
    open();
    for (const QByteArray& line : lines) {
        writeLine(line);
    }
    close();
}

void TicketPort::fail(const QString& what, int error)
{
    if (m_fd >= 0) {
        // The port is released after a failed write; the write's own error is the one reported.
        ::close(std::exchange(m_fd, -1));
    }
    throw RedTevoError(u"No se pudo %1 el puerto de impresión \"%2\": %3"_s.arg(
        what, m_name, QString::fromLocal8Bit(std::generic_category().message(error))));
}
