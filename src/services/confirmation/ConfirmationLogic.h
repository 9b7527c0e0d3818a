#pragma once

#include "ConfirmationState.h"
#include "WorkstationFormats.h"

#include <QString>

class ConfirmationHost;
class DataSet;
class Dialogs;

// The confirmation dialog's steps: its bill, top-up and balance forms, its show event and its
// two buttons. It keeps the dialog's state for the window to copy, reads the row the action
// works on from the services grid, and reaches the rest of the module through the host.
class ConfirmationLogic {
public:
    // What a bill form announces (the `accion` of `CargaVentanaConfirmacion`).
    static constexpr int kNinguna = 0;
    static constexpr int kPagar = 1;
    static constexpr int kRevertir = 2;
    static constexpr int kReconsultar = 3;

    ConfirmationLogic(
        ConfirmationHost& host, DataSet& TFiltraServiciosRedTevo, Dialogs& dialogs, const WorkstationFormats& formats);

    // The bill form, or with `esRecarga` the top-up form; shows the dialog modally and returns
    // when it has closed. An amount or service code that does not convert raises a
    // ConversionError before anything is changed or shown.
    void CargaVentanaConfirmacion(const QString& nombre, const QString& llave, const QString& periodo,
        const QString& monto, int accion, const QString& servicio, bool esRecarga);
    // The balance form; shows the dialog modally. A non-numeric amount raises as above.
    void CargaSaldoEnVentanaConfirmacion(const QString& leyenda, const QString& monto);

    // Every time the dialog is shown.
    void FormShow();
    void btnRealizarTramiteClick();
    // Also what Escape and the window's close request do: there is no other way out.
    void btnSalirClick();

    const ConfirmationState& state() const { return m_state; }

private:
    QString periodText(const QString& periodo, const QString& servicio) const;
    void runAnnouncedOperation();
    bool gridHasRow() const;
    template <typename Step> void showingErrors(Step step);

    ConfirmationHost& m_host;
    DataSet& m_grid;
    Dialogs& m_dialogs;
    WorkstationFormats m_formats;
    ConfirmationState m_state;
    // An operation is running inside the action click; the dialog is still on screen.
    bool m_busy = false;
};
