/*
 * Makes a named pipe at the path and, by Reader, either leaves it without a reader or opens a read
 * end that is never read, filling the pipe for NeverReadsAndFull. The destructor closes any read
 * end and removes the pipe.
 */
#include "PrinterFifo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

PrinterFifo::PrinterFifo(QString path, Reader reader)
    : m_path(std::move(path))
{
    const QByteArray name = QFile::encodeName(m_path);
    if (::mkfifo(name.constData(), 0600) != 0) {
        throw std::system_error(errno, std::generic_category(), "mkfifo " + name.toStdString());
    }
    if (reader == Reader::None) {
        return;
    }
    // Non-blocking, so the open returns at once although no writer is there yet.
    m_readEnd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_readEnd < 0) {
        throw std::system_error(errno, std::generic_category(), "open " + name.toStdString());
    }
    if (reader == Reader::NeverReadsAndFull) {
        const int writeEnd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // A byte at a time, so not even a short line finds room afterwards.
        const char byte = '#';
        // The write end is non-blocking, so once the buffer is full write() fails instead of
        // waiting, and the loop ends.
        while (::write(writeEnd, &byte, 1) == 1) { }
        ::close(writeEnd);
    }
}

PrinterFifo::~PrinterFifo()
{
    dropReader();
    QFile::remove(m_path);
}

void PrinterFifo::dropReader()
{
    if (m_readEnd >= 0) {
        ::close(m_readEnd);
        // Set to -1 so a second call, and the destructor's call, do nothing.
        m_readEnd = -1;
    }
}
