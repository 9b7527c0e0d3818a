#pragma once

#include "OperationLog.h"
#include "TopUpForm.h"
#include "TopUpTicket.h"
#include "WorkstationFormats.h"

#include <optional>

class CashJournal;
class Clock;
class ConfirmationLogic;
class Dialogs;
class PendingOperations;
class ResponseReader;
class SessionValues;
class SoapBinding;
class TopUpGateway;
class TopUpHost;
class TRDatos;
struct TopUpAnswer;

// The steps of "Realizar recarga": a sale, a re-query or a balance query against the top-up
// service, recorded in the top-up journal; a completed sale also goes to the cash journal, is
// offered its receipt and may open the drawer. Every step runs to its end inside the click
// that started it; a second "Procesar" or "Recargar" meanwhile is ignored.
class TopUpOperations : private OperationLog {
public:
    // What the steps work with; all of it lives as long as the main window.
    struct Parts {
        TRDatos& datos;
        SessionValues& session;
        CashJournal& cashJournal;
        PendingOperations& pending;
        ConfirmationLogic& confirmation;
        SoapBinding& HTTPRIO1;
        ResponseReader& reader;
        Dialogs& dialogs;
        const Clock& clock;
        WorkstationFormats formats;
    };

    TopUpOperations(TopUpHost& host, Parts parts);

    // The tab writes the cashier's inputs here as they change.
    TopUpForm& form() { return m_form; }
    const TopUpForm& form() const { return m_form; }
    // The voucher number of the last operation: drawn for a sale, 0 for the others.
    int comprobante() const { return m_comprobante; }
    bool running() const { return m_running; }

    void btnAceptarClick();
    bool Validardatos();
    // Called by "Procesar" for a re-query or a balance, and by the confirmation's "Recargar".
    void RealizarRecarga();
    void RecargaFallida();
    void LimpiomeDetalle();
    void InicializaFormulario();
    void cbOperacionClick();
    void cbImporteSelect();
    // The receipt of the sale just made: the 40-column ticket, after which the entry is reset,
    // or the graphic receipt, after which it is kept.
    void EmitirTicket();
    void EmitirFacturaGrafica();

private:
    // OperationLog: a line of `meDetalle` with its time already.
    void appendLine(const QString& line) override;
    // A line of `meDetalle` with the time before it.
    void log(const QString& line);
    void show();
    TopUpGateway gateway();
    // Shows the answer; false (after telling the cashier) when the call or the display failed.
    // `inDoubt`: the record of the sale being sent, open until its answer is recorded.
    bool askService(TopUpAnswer& answer, const std::optional<qint64>& inDoubt);
    // The sale's record settled in the row's own commit; left open when the row is not stored.
    void record(const TopUpAnswer& answer, std::optional<qint64>& inDoubt);
    void completeSale();
    // The sale the receipt is for: the entry as it was sold and the voucher drawn for it.
    TopUpTicket::Sale lastSale() const;

    TopUpHost& m_host;
    Parts m_parts;
    TopUpForm m_form;
    int m_comprobante = 0;
    bool m_running = false;
};
