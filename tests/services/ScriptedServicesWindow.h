#pragma once

#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "ResponseReader.h"
#include "ScopedFlag.h"
#include "ServiceOperations.h"
#include "ServicesHost.h"

#include <QList>
#include <QStringList>

#include <functional>

// The window around the steps: keeps what it was asked to show, and answers the confirmation
// dialog as the test says, through the real dialog logic.
class ScriptedServicesWindow : public ServicesHost, public ConfirmationHost {
public:
    enum class Answer { Confirm, Leave };

    void showForm(const ServicesForm& form) override
    {
        lastShown = form;
        // The log is emptied at the end of a query: what it said is kept here.
        for (const QString& line : form.meDetallesCS) {
            if (!logged.contains(line)) {
                logged.append(line);
            }
        }
    }
    void focusOn(Control) override { }
    void setBusy(bool busy) override
    {
        busyChanges.append(busy);
        if (busy && whileBusy) {
            whileBusy();
        }
    }
    bool abreCajon() const override { return drawer; }

    void showModal() override
    {
        ++modals;
        const ScopedFlag open(inModal);
        confirmation->FormShow();
        if (onModal) {
            onModal();
        }
        if (answer == Answer::Confirm) {
            confirmation->btnRealizarTramiteClick();
        } else {
            confirmation->btnSalirClick();
        }
    }
    void closeDialog() override { }
    QString keyLabelCaption() const override { return operations->form().Label7; }
    QString keyText() const override { return operations->form().edLlaveCS; }
    void selectFirstService() override { operations->entry().selectFirstService(); }
    void LimpiaPestanaCobroServicios(int modo) override { operations->LimpiaPestanaCobroServicios(modo); }
    bool modoReversion() const override { return operations->modoReversion(); }
    void setLecturaServicios(bool value) override { reader->lecturaServicios = value; }
    void RealizarRecarga() override { }
    void PagarServicio(const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& llavePago,
        const QString& monto, const QString& referencia) override
    {
        operations->PagarServicio(codigo, tipoLlave, llave, llavePago, monto, referencia);
    }
    void ReversionarServicio(const QString& codigo, const QString& llave, const QString& referencia) override
    {
        operations->ReversionarServicio(codigo, llave, referencia);
    }
    void ReconsultarServicio(
        const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& referencia) override
    {
        operations->ReconsultarServicio(codigo, tipoLlave, llave, referencia);
    }

    ConfirmationLogic* confirmation = nullptr;
    ServiceOperations* operations = nullptr;
    ResponseReader* reader = nullptr;
    Answer answer = Answer::Confirm;
    std::function<void()> onModal;
    std::function<void()> whileBusy;
    bool drawer = false;
    bool inModal = false;
    int modals = 0;
    ServicesForm lastShown;
    QStringList logged;
    QList<bool> busyChanges;
};
