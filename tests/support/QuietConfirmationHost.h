#pragma once

#include "ConfirmationHost.h"

// The confirmation dialog's window for programs that run the steps headless: the dialog is never
// shown and none of its actions reaches a step.
class QuietConfirmationHost : public ConfirmationHost {
public:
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
