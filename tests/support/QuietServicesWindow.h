#pragma once

#include "ConfirmationHost.h"
#include "ServicesHost.h"

// The window around the public-service steps without a screen: nothing to paint, the drawer
// box cleared, the dialog never shown. For programs that run the steps headless and read only
// the database and the network.
class QuietServicesWindow : public ServicesHost, public ConfirmationHost {
public:
    void showForm(const ServicesForm&) override { }
    void focusOn(Control) override { }
    void setBusy(bool) override { }
    bool abreCajon() const override { return false; }
    void showModal() override { }
    void closeDialog() override { }
    QString keyLabelCaption() const override { return {}; }
    QString keyText() const override { return {}; }
    void selectFirstService() override { }
    void LimpiaPestanaCobroServicios(int) override { }
    bool modoReversion() const override { return false; }
    void setLecturaServicios(bool) override { }
    void RealizarRecarga() override { }
    void PagarServicio(
        const QString&, const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
    }
    void ReversionarServicio(const QString&, const QString&, const QString&) override { }
    void ReconsultarServicio(const QString&, const QString&, const QString&, const QString&) override { }
};
