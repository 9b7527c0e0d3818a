#pragma once

#include "BusyHost.h"

class Report;
struct TopUpForm;

// What the top-up steps need from the window around them. The main window provides it; tests
// put their own behind it, so nothing waits on a screen. While the service is asked it looks
// busy (BusyHost).
class TopUpHost : public BusyHost {
public:
    // Copies the form to the tab and paints it at once: the steps block the window while the
    // network is asked, and the cashier must see where they are.
    virtual void showForm(const TopUpForm& form) = 0;
    // The drawer box `chAbreCajonRedTevo`.
    virtual bool abreCajon() const = 0;
    // The modal preview of a report; returns when the cashier closes it.
    virtual void showReport(const Report& report) = 0;
};
