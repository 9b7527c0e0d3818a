#include "TicketPort.h"

#include "RedTevoError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

TicketPort::TicketPort(QString puertoTicket)
    : m_name(std::move(puertoTicket))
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
    m_fd = ::open(QFile::encodeName(m_name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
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
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(m_fd, line.constData() + done, static_cast<size_t>(line.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            fail(u"escribir en"_s, errno);
        }
        if (written == 0) {
            fail(u"escribir en"_s, EIO);
        }
        done += written;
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
