#pragma once

#include <QString>

// What the confirmation dialog needs from the rest of the module: the dialog's own showing and
// closing, the services tab, and the operations its action button starts. The main window
// provides it; tests put their own behind it, so nothing blocks on a modal window.
class ConfirmationHost {
public:
    virtual ~ConfirmationHost() = default;

    // Shows the dialog modally; returns when it has closed.
    virtual void showModal() = 0;
    // Closes the dialog (the modal show returns).
    virtual void closeDialog() = 0;

    // The caption of the services tab's key label (`Label7`).
    virtual QString keyLabelCaption() const = 0;
    // The text of the key entry `edLlaveCS`.
    virtual QString keyText() const = 0;
    // The service list back at its first entry, with that service's key types and key labels,
    // so the tab never shows the labels of one service under the name of another.
    virtual void selectFirstService() = 0;
    // `LimpiaPestanaCobroServicios`, modes 1 to 4.
    virtual void LimpiaPestanaCobroServicios(int modo) = 0;
    virtual bool modoReversion() const = 0;
    virtual void setLecturaServicios(bool value) = 0;

    virtual void RealizarRecarga() = 0;
    virtual void PagarServicio(const QString& codigo, const QString& tipoLlave, const QString& llave,
        const QString& llavePago, const QString& monto, const QString& referencia)
        = 0;
    virtual void ReversionarServicio(const QString& codigo, const QString& llave, const QString& referencia) = 0;
    // The key is the one typed on the tab, which the network is not told.
    virtual void ReconsultarServicio(
        const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& referencia)
        = 0;
};
