#pragma once

// The window as a flow sees it while the network is asked. The main window provides it; tests
// put their own behind it.
class BusyHost {
public:
    virtual ~BusyHost() = default;

    // While the service is asked: a waiting cursor and the controls that start an operation
    // disabled. Leaving it only gives the controls back and runs no event, so it is safe while an
    // error unwinds.
    virtual void setBusy(bool busy) = 0;
    // Before the busy state ends normally: the clicks the cashier made meanwhile reach the still
    // disabled buttons and are dropped, so a double click never sells or pays twice. It runs the
    // window's pending events, and with them any slot. A window without events has nothing to drop.
    virtual void dropPendingClicks() { }
};
