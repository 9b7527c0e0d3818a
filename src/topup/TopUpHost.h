#pragma once

class Report;
struct TopUpForm;

// What the top-up steps need from the window around them. The main window provides it; tests
// put their own behind it, so nothing waits on a screen.
class TopUpHost {
public:
    virtual ~TopUpHost() = default;

    // Copies the form to the tab and paints it at once: the steps block the window while the
    // network is asked, and the cashier must see where they are.
    virtual void showForm(const TopUpForm& form) = 0;
    // While the service is asked: a waiting cursor and "Procesar" disabled. Leaving it only gives
    // the controls back and runs no event, so it is safe while an error unwinds.
    virtual void setBusy(bool busy) = 0;
    // Before the busy state ends normally: the clicks the cashier made meanwhile reach the still
    // disabled buttons and are dropped, so a double click never sells twice. It runs the window's
    // pending events, and with them any slot. A window without events has nothing to drop.
    virtual void dropPendingClicks() { }
    // The drawer box `chAbreCajonRedTevo`.
    virtual bool abreCajon() const = 0;
    // The modal preview of a report; returns when the cashier closes it.
    virtual void showReport(const Report& report) = 0;
};
