#pragma once

#include "KPZws_servicios_v3.h"
#include "OperationLog.h"
#include "ServiceEntry.h"
#include "ServiceJournalRow.h"
#include "WorkstationFormats.h"

class CashJournal;
class Clock;
class ConfirmationLogic;
class DataSet;
class Dialogs;
class PendingOperations;
class ResponseReader;
class ServicesHost;
class SessionValues;
class SoapBinding;
class TRDatos;

// The steps of "Cobro de servicios": the bill query, the lookup of a key's last payment, the
// payment or reversal confirmed in the dialog, the re-query of a payment and the point of sale's
// balance, against the public-services network, recorded in the service journal. Every step runs
// to its end inside the click that started it; a second click meanwhile sends nothing.
class ServiceOperations : private OperationLog {
public:
    // What the steps work with; all of it lives as long as the main window.
    struct Parts {
        TRDatos& datos;
        SessionValues& session;
        CashJournal& cashJournal;
        PendingOperations& pending;
        ConfirmationLogic& confirmation;
        SoapBinding& HTTPRIO1_Servicios;
        ResponseReader& reader;
        Dialogs& dialogs;
        const Clock& clock;
        WorkstationFormats formats;
    };

    // How a query or balance ended: the network's answer shown, its refusal in the customer box,
    // or a failure told to the cashier.
    enum class Outcome { Answered, Refused, Failed };

    // What a query is for (`ConsultarServicio`).
    static constexpr int kConsulta = 1;
    static constexpr int kConsultaParaPago = 2;

    ServiceOperations(ServicesHost& host, Parts parts);

    // The tab's input side, whose form the tab reads and writes.
    ServiceEntry& entry() { return m_entry; }
    ServicesForm& form() { return m_entry.form(); }
    const ServicesForm& form() const { return m_entry.form(); }
    bool modoReversion() const { return m_modoReversion; }

    // "Procesar": whatever happens inside, it ends enabled, with the services switch of the
    // reader cleared and any error told with its own message.
    void btnProcesarCSClick();
    Outcome ConsultarServicio(int proposito, const QString& servicio, const QString& tipoLlave, const QString& llave);
    // The key's newest payment, on any day and for any service, into the grid and the customer
    // box; false, with the box's message, when there is none.
    bool FiltraRecibo();
    void GFiltraServiciosCellClick();
    // "Pagar" in the confirmation: the bill of the grid's query row. `referencia` is the query
    // row's number; the request sends it after an "s".
    void PagarServicio(const QString& servicio, const QString& tipoLlave, const QString& llave,
        const QString& llavePago, const QString& monto, const QString& referencia);
    // "Revertir" in the confirmation: the grid's payment, still in the cash journal, reversed.
    Outcome ReversionarServicio(const QString& servicio, const QString& llave, const QString& referencia);
    // What the network says now of the grid's payment, recorded; nothing else changes. The key
    // type and the key are not part of the question.
    Outcome ReconsultarServicio(
        const QString& servicio, const QString& tipoLlave, const QString& llave, const QString& referencia);
    // The action under the customer box, enabled only to re-query the payment clicked in the grid.
    void btnPagaTransaccionClick();
    Outcome RealizarConsultaDeSaldo();
    // The service journal's list reopened on the rows of one payment (the payment first, then
    // its reversals and re-queries): what the history shows after a payment or a reversal.
    void BuscarUltimoPago(const QString& servicio, const QString& llavePago, const QString& referencia);
    void LimpiaPestanaCobroServicios(int modo) { m_entry.LimpiaPestanaCobroServicios(modo); }

private:
    // OperationLog: the connection check's lines, already with their time.
    void appendLine(const QString& line) override;
    // A line of `meDetallesCS` with the time before it.
    void log(const QString& message);
    void logProblems(const QStringList& problems);
    bool connectionAnswers();
    void reversalLookup();
    void openDrawer();
    // A reversal or re-query of the grid's payment: one at a time, and only when the network
    // answers its connection check.
    template <typename Ask> Outcome askAboutPayment(Ask ask);
    Outcome reverse(
        const ServiceJournalRow& payment, const QString& servicio, const QString& llave, const QString& referencia);
    Outcome requery(const ServiceJournalRow& payment, const QString& servicio, const QString& referencia);
    // The service's receipt of a payment row, or its reversal receipt; none for a code without one.
    void printReceipt(int servicio, const ServiceJournalRow& paid, bool reversion);
    // The grid on one journal row, or on none.
    void showInGrid(qint64 consecutivo);
    // The four values of the customer box from a journal row.
    void showRowInBox(const DataSet& row);

    ServicesHost& m_host;
    Parts m_parts;
    ServiceEntry m_entry;
    bool m_running = false;
    // A payment, reversal or re-query is being asked.
    bool m_acting = false;
    bool m_modoReversion = false;
};
