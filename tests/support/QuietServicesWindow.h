#pragma once

#include "QuietConfirmationHost.h"
#include "ServicesHost.h"

// The window around the public-service steps without a screen: nothing to paint, the drawer
// box cleared, the dialog never shown. For programs that run the steps headless and read only
// the database and the network.
class QuietServicesWindow : public ServicesHost, public QuietConfirmationHost {
public:
    void showForm(const ServicesForm&) override { }
    void focusOn(Control) override { }
    void setBusy(bool) override { }
    bool abreCajon() const override { return false; }
};
