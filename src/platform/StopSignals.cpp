/*
 * Turns stop signals into a Qt signal through a socket pair. The handler writes one byte into the
 * non-blocking end, and a QSocketNotifier on the other end wakes the event loop. readSignal then
 * drains the socket, records the request and emits stopRequested. The two ends are globals because
 * a handler receives no object.
 */
#include "StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the event loop.
int g_writeEnd = -1;
int g_readEnd = -1;

} // namespace

StopSignals::StopSignals(QObject* parent)
    : QObject(parent)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        // Without a pair, m_notifier stays null and install returns false.
        return;
    }
    // A burst of signals must never block the handler: bytes beyond a full buffer are lost, and
    // one is enough.
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    g_writeEnd = ends[0];
    g_readEnd = ends[1];
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);
}

StopSignals::~StopSignals()
{
    // The handlers go back to their defaults before the ends are closed, so a late signal never
    // writes to a closed descriptor.
    if (m_installed) {
        struct sigaction usual { };
        usual.sa_handler = SIG_DFL;
        sigemptyset(&usual.sa_mask);
        for (const int stop : kStopSignals) {
            ::sigaction(stop, &usual, nullptr);
        }
    }
    delete m_notifier;
    if (g_writeEnd >= 0) {
        ::close(g_writeEnd);
        ::close(g_readEnd);
        g_writeEnd = g_readEnd = -1;
    }
}

bool StopSignals::install()
{
    if (m_notifier == nullptr) {
        return false;
    }
    struct sigaction action { };
    action.sa_handler = &StopSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // This is set before the loop, so the destructor also resets the signals that were taken when
    // a later sigaction fails.
    m_installed = true;
    for (const int stop : kStopSignals) {
        if (::sigaction(stop, &action, nullptr) != 0) {
            return false;
        }
    }
    return true;
}

void StopSignals::handle(int)
{
    // The interrupted code may be reading errno, and write can change it.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

void StopSignals::readSignal()
{
    char bytes[16];
    // Every pending byte is read, so a burst of signals that arrives together leads to one
    // emission and the notifier stops firing.
    while (::recv(g_readEnd, bytes, sizeof bytes, MSG_DONTWAIT) > 0) { }
    m_requested = true;
    emit stopRequested();
}
