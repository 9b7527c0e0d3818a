#pragma once

#include "BusyHost.h"

struct ServicesForm;

// What the public-service steps need from the window around them. The main window provides it;
// tests put their own behind it, so nothing waits on a screen. While the service is asked it
// looks busy (BusyHost), as for top-ups.
class ServicesHost : public BusyHost {
public:
    // Controls a step may hand the focus to.
    enum class Control { Key, Procesar };

    // Copies the form to the tab and paints it at once: the steps block the window while the
    // network is asked, and the cashier must see where they are.
    virtual void showForm(const ServicesForm& form) = 0;
    virtual void focusOn(Control control) = 0;
    // The drawer box `chAbreCajonRedTevo`.
    virtual bool abreCajon() const = 0;
};
