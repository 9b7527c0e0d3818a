/*
 * Enters the host's busy state on construction and leaves it once, through end() or else through
 * the destructor.
 */
#include "BusyWindow.h"

#include "BusyHost.h"

BusyWindow::BusyWindow(BusyHost& host)
    : m_host(host)
{
    m_host.setBusy(true);
}

BusyWindow::~BusyWindow()
{
    if (m_busy) {
        m_host.setBusy(false);
    }
}

void BusyWindow::end()
{
    // Cleared first so the destructor does not leave the busy state a second time. If
    // dropPendingClicks throws, the controls are still given back before the error propagates.
    m_busy = false;
    try {
        m_host.dropPendingClicks();
    } catch (...) {
        m_host.setBusy(false);
        throw;
    }
    m_host.setBusy(false);
}
