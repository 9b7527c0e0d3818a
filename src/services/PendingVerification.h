#pragma once

#include "FieldValue.h"
#include "PendingOperations.h"
#include "WorkstationFormats.h"

#include <QList>
#include <QString>

class BusyHost;
class CashJournal;
class Clock;
class Dialogs;
class OperationLog;
class ResponseReader;
class ServiceJournalRow;
class SessionValues;
class SoapBinding;
class TRDatos;

// The operations of this station whose answer was lost or could not be recorded: what the
// network says of each now, asked with the re-queries the tabs make and recorded as their rows
// are, and the completion of what a lost answer of a charged operation skipped (the cash-journal
// entry and the receipt). Runs without a window: the cashier is asked and told through Dialogs,
// and the steps are written to an operation log.
class PendingVerification {
public:
    // What the steps work with; all of it lives as long as the main window.
    struct Parts {
        TRDatos& datos;
        SessionValues& session;
        CashJournal& cashJournal;
        PendingOperations& pending;
        SoapBinding& HTTPRIO1;
        SoapBinding& HTTPRIO1_Servicios;
        ResponseReader& reader;
        Dialogs& dialogs;
        OperationLog& log;
        const Clock& clock;
        WorkstationFormats formats;
    };

    // How a step ended: the record took a new state; it stayed as it was (the network cannot
    // tell yet, the record has nothing to do, or the cashier said No); or a failure was told
    // and the record stayed as it was.
    enum class Outcome { Resolved, Unchanged, Failed };

    static inline const QString kTab = QStringLiteral("Operaciones pendientes");

    PendingVerification(BusyHost& window, Parts parts);

    // "Verificar": re-queries the record's operation and resolves it with what the network says:
    // charged (kAplicada) or not (kNoAplicada). Only a record sent without a recorded answer, or
    // one found charged and not completed yet, is verified.
    Outcome Verificar(qint64 id);
    // "Completar": for a record found charged, after the cashier confirms, the cash-journal entry
    // the lost answer skipped, committed with the state kCompletada, then the receipt. An entry
    // the cash journal already holds is never written again, nor its receipt printed: the record
    // is only marked completed.
    Outcome Completar(qint64 id);

    // What start-up tells the cashier of this station's records to see to; empty when none.
    static QString startupNotice(const QList<PendingOperations::Record>& open);

private:
    enum class Verdict { Charged, NotCharged, Unknown };
    struct Finding {
        Verdict verdict = Verdict::Unknown;
        // What the network said, as the record keeps it.
        QString text;
    };

    void log(const QString& line);
    // A record of this station, or nothing after telling the cashier under `title`.
    std::optional<PendingOperations::Record> recordOf(qint64 id, const QString& title);
    // Nothing when the connection check failed, which told the cashier itself.
    std::optional<Finding> verifySale(const PendingOperations::Record& record);
    // A payment's or a reversal's, by the public services' re-query of the payment.
    std::optional<Finding> verifyByRequery(const PendingOperations::Record& record);
    static Verdict paymentVerdict(bool found, const QString& estado);
    static Verdict reversalVerdict(bool found, const QString& estado);
    // The payment as the till sent it, which its re-query is recorded of.
    ServiceJournalRow paymentSent(const PendingOperations::Record& payment, const QString& networkReference);
    // The payment a reversal was for, as the journal holds it.
    ServiceJournalRow reversedPayment(const PendingOperations::Record& reversal);
    bool servicesAnswer();
    // Whether an entry was written (and the receipt is due).
    bool completeSale(const PendingOperations::Record& record);
    bool completePayment(const PendingOperations::Record& record, ServiceJournalRow& receiptRow);
    bool completeReversal(const PendingOperations::Record& record, ServiceJournalRow& receiptRow);
    // The service journal's first row the select returns; an empty row when none.
    ServiceJournalRow journalRow(const QString& select, const QList<std::pair<QString, FieldValue>>& parameters);
    // The bill the till paid: the query row its reference "s" + number names.
    ServiceJournalRow queryRowOf(const PendingOperations::Record& payment);
    ServiceJournalRow paymentRowOf(const PendingOperations::Record& reversal);
    // The sale's ticket, or the service receipt of `receiptRow`.
    void printReceipt(const PendingOperations::Record& record, const ServiceJournalRow& receiptRow);

    BusyHost& m_window;
    Parts m_parts;
    bool m_running = false;
};
