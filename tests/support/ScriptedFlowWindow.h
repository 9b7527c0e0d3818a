#pragma once

#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "ScopedFlag.h"

#include <QList>

#include <functional>

// The window around a flow's steps as a test stands in for it: it keeps how often it was made
// busy and shown the confirmation dialog, and answers that dialog the way the test says,
// through the real dialog logic and shown as the real dialog shows it. `FlowHost` is what the
// flow needs from the window; the window of a flow adds its form and its dialog actions.
template <class FlowHost> class ScriptedFlowWindow : public FlowHost, public ConfirmationHost {
public:
    enum class Answer { Confirm, Leave };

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

    ConfirmationLogic* confirmation = nullptr;
    Answer answer = Answer::Confirm;
    // Runs while the dialog is up, before it is answered.
    std::function<void()> onModal;
    // Runs each time the steps turn busy, as a click the cashier makes meanwhile would.
    std::function<void()> whileBusy;
    bool drawer = false;
    bool inModal = false;
    int modals = 0;
    QList<bool> busyChanges;
};
