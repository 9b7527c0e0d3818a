/*
 * Resolves this station's operations whose network answer was lost. Verificar asks the network
 * again: a top-up goes through the gateway's re-query, and a payment or reversal through the
 * services re-query. It records that re-query as a journal row and stores Charged or NotCharged on
 * the pending record; Unknown leaves the record pending. Completar accepts only a record in
 * kAplicada. It writes the missing cash-journal entry inside the same commit as the kCompletada
 * state, then prints the receipt. Both entry points check the shared m_running flag first, and
 * each catches RedTevoError to tell the cashier.
 */
#include "PendingVerification.h"

#include "CashJournal.h"
#include "Clock.h"
#include "Dialogs.h"
#include "NetworkCredentials.h"
#include "OperationLog.h"
#include "RedTevoConnection.h"
#include "RedTevoError.h"
#include "ResponseReader.h"
#include "ScopedFlag.h"
#include "ServiceCodes.h"
#include "ServiceJournalRow.h"
#include "ServiceReceipts.h"
#include "ServiceRequery.h"
#include "SessionValues.h"
#include "TicketPort.h"
#include "TopUpAnswer.h"
#include "TopUpGateway.h"
#include "TopUpJournalRow.h"
#include "TopUpTicket.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Record = PendingOperations::Record;

// The journal-row state of a top-up the carrier reports as done. verifySale compares
// TopUpJournalRow::state against it and against kUnverifiedSale; any other state, or none, counts
// as not charged.
constexpr int kCompletedSale = 2;
// The carrier has not confirmed the top-up yet: only a later re-query can tell.
constexpr int kUnverifiedSale = 99;

const QString kVerifyTitle = u"Verificación de operación"_s;
const QString kCompleteTitle = u"Completar operación"_s;
// Payment states as the services re-query reports them. They are compared through says(), so case
// and surrounding spaces do not matter: " aplicado " matches kApplied.
const QString kReversed = u"REVERSADO"_s;
const QString kApplied = u"APLICADO"_s;

// The operation as the cashier knows it.
QString described(const Record& record)
{
    // Used both in log lines and in dialogs. Any operation that is neither kRecarga nor kPago gets
    // the reversal wording.
    if (record.operacion == PendingOperations::kRecarga) {
        return u"la recarga de ¢%1 al teléfono %2 (comprobante %3)"_s.arg(
            record.monto, record.llave, record.referencia);
    }
    if (record.operacion == PendingOperations::kPago) {
        return u"el pago de ¢%1 de la llave %2 (servicio %3)"_s.arg(record.monto, record.llave, record.codServicio);
    }
    return u"la reversión del pago con referencia %1 de la llave %2 (servicio %3)"_s.arg(
        record.referencia, record.llave, record.codServicio);
}

// What the cashier has to do, or need not do, after the network's word.
QString whatFollows(bool charged, bool reversal)
{
    // For a reversal, "charged" means the network did reverse the payment, so the cash entry must
    // be annulled. For a sale or payment it means money was taken and the entry is still missing.
    if (charged) {
        return (reversal ? u"Falta anular el pago en caja diaria e imprimir el recibo de la reversión: "_s
                         : u"Falta registrarla en caja diaria e imprimir su comprobante: "_s)
            + u"use \"Completar\"."_s;
    }
    return reversal ? u"El pago sigue vigente y su movimiento en caja diaria no cambia."_s
                    : u"No se cobró nada: la operación queda cerrada como no aplicada."_s;
}

// Whether the network confirmed; nothing when its code is not a whole number.
std::optional<bool> confirmed(const QString& errorCodigo)
{
    // procedimientoExitoso throws ConversionError on a code that is not a whole number. Returning
    // nullopt keeps "the network said no" apart from "the answer cannot be read", which
    // verifyByRequery turns into Unknown.
    try {
        return ServiceCodes::procedimientoExitoso(errorCodigo);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The network's words of a payment, its state included when it gives one.
QString networkText(const QString& description, const QString& estado)
{
    // Example: description "Pago encontrado" with estado "APLICADO" gives "Pago encontrado
    // (APLICADO)"; an empty estado leaves the description alone.
    return estado.isEmpty() ? description : description + u" ("_s + estado + u")"_s;
}

bool says(const QString& estado, const QString& word)
{
    return estado.trimmed().compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

// Not found, or found and reversed since: nothing of it stays charged.
PendingVerification::Verdict PendingVerification::paymentVerdict(bool found, const QString& estado)
{
    // Only a reversal state clears a found payment. A found payment with an empty or unfamiliar
    // estado still counts as Charged.
    return found && !says(estado, kReversed) ? Verdict::Charged : Verdict::NotCharged;
}

// A payment the network does not know, or knows as still applied, was not reversed by it.
PendingVerification::Verdict PendingVerification::reversalVerdict(bool found, const QString& estado)
{
    // A found reversal whose estado is neither kApplied nor kReversed gives Unknown, so the record
    // stays pending and is verified again later.
    if (!found || says(estado, kApplied)) {
        return Verdict::NotCharged;
    }
    return says(estado, kReversed) ? Verdict::Charged : Verdict::Unknown;
}

PendingVerification::PendingVerification(BusyHost& window, Parts parts)
    : m_window(window)
    , m_parts(std::move(parts))
{
}

void PendingVerification::log(const QString& line)
{
    // Each log line is prefixed with the reader's hora() text.
    m_parts.log.appendLine(m_parts.reader.hora() + line);
}

std::optional<Record> PendingVerification::recordOf(qint64 id, const QString& title)
{
    // Both entry points start here, so an unknown id or another station's record ends the step
    // before any network call.
    const std::optional<Record> record = m_parts.pending.find(id);
    if (!record) {
        m_parts.dialogs.showMessageBox(
            title, u"No existe la operación pendiente %1."_s.arg(id), Dialogs::Icon::Warning);
        return std::nullopt;
    }
    // Its cash entry belongs in the till it was taken at.
    if (!m_parts.pending.isOwn(*record)) {
        m_parts.dialogs.showMessageBox(title,
            u"La operación %1 es de la estación %2: verifíquela y complétela en esa estación."_s.arg(id).arg(
                record->estacion),
            Dialogs::Icon::Warning);
        return std::nullopt;
    }
    return record;
}

PendingVerification::Outcome PendingVerification::Verificar(qint64 id)
{
    // A call that arrives while Verificar or Completar is running returns Unchanged without
    // reading or touching the record.
    if (m_running) {
        return Outcome::Unchanged;
    }
    const ScopedFlag running(m_running);
    try {
        const std::optional<Record> record = recordOf(id, kVerifyTitle);
        if (!record) {
            return Outcome::Failed;
        }
        // Only kEnviada (sent, answer never recorded) and kAplicada (found charged, not yet
        // completed) can be verified. A kAplicada record can therefore be verified again before it
        // is completed.
        if (record->estado != PendingOperations::kEnviada && record->estado != PendingOperations::kAplicada) {
            m_parts.dialogs.showMessageBox(kVerifyTitle,
                u"La operación %1 ya no está pendiente (estado: %2); no hay nada que verificar."_s.arg(id).arg(
                    record->estado),
                Dialogs::Icon::Warning);
            return Outcome::Unchanged;
        }
        log(u"Verificando la operación %1: %2"_s.arg(id).arg(described(*record)));
        std::optional<Finding> finding;
        // Top-ups are re-queried through the top-up gateway; payments and reversals go through the
        // services re-query. A close and any other operation return Unchanged after a message.
        if (record->operacion == PendingOperations::kRecarga) {
            finding = verifySale(*record);
        } else if (record->operacion == PendingOperations::kPago
            || record->operacion == PendingOperations::kReversion) {
            finding = verifyByRequery(*record);
        } else if (record->operacion == PendingOperations::kCierre) {
            // The network offers no question about a close: sending it again is how to hear its
            // word, and its totals are checked anew.
            m_parts.dialogs.showMessageBox(kVerifyTitle,
                u"La respuesta de Red Tevo al cierre del %1 no se registró. Para conocerla, envíe el cierre de nuevo "
                "con \"Cierre del día\" para esa fecha y ese servicio: Red Tevo vuelve a revisar los totales."_s.arg(
                    record->referencia),
                Dialogs::Icon::Information);
            return Outcome::Unchanged;
        } else {
            m_parts.dialogs.showMessageBox(kVerifyTitle,
                u"La operación %1 (%2) no se verifica aquí."_s.arg(id).arg(record->operacion), Dialogs::Icon::Warning);
            return Outcome::Unchanged;
        }
        // A nullopt finding means a connection check failed and already told the cashier, so
        // nothing more is shown and the record stays as it was.
        if (!finding) {
            return Outcome::Failed;
        }

        const QString what = described(*record);
        // Unknown never resolves the record, however many times it is verified.
        if (finding->verdict == Verdict::Unknown) {
            log(u"Red Tevo aún no lo confirma: sigue pendiente"_s);
            m_parts.dialogs.showMessageBox(kVerifyTitle,
                u"Red Tevo aún no confirma si aplicó %1: %2.\r\nLa operación sigue pendiente; verifíquela de nuevo "
                "más tarde."_s.arg(what, finding->text),
                Dialogs::Icon::Warning);
            return Outcome::Unchanged;
        }
        const bool charged = finding->verdict == Verdict::Charged;
        // The finding's text becomes the record's result. Completar later passes that result on
        // unchanged when it marks the record kCompletada.
        m_parts.pending.resolve(
            id, charged ? PendingOperations::kAplicada : PendingOperations::kNoAplicada, finding->text);
        log(charged ? u"Red Tevo la aplicó: falta completarla"_s : u"Red Tevo no la aplicó: queda cerrada"_s);
        m_parts.dialogs.showMessageBox(kVerifyTitle,
            (charged ? u"Red Tevo aplicó %1: %2.\r\n"_s : u"Red Tevo no aplicó %1: %2.\r\n"_s).arg(what, finding->text)
                + whatFollows(charged, record->operacion == PendingOperations::kReversion),
            Dialogs::Icon::Information);
        return Outcome::Resolved;
    } catch (const RedTevoError& error) {
        log(u"No se pudo verificar la operación %1"_s.arg(id));
        m_parts.dialogs.showMessage(
            u"No se pudo verificar la operación %1; sigue como estaba y puede verificarla de nuevo.\r\n"_s.arg(id)
            + error.text());
        return Outcome::Failed;
    }
}

std::optional<PendingVerification::Finding> PendingVerification::verifySale(const Record& record)
{
    // Built for this call alone, over the top-up SOAP binding and the shared reader, config,
    // dialogs, window and log.
    TopUpGateway gateway(
        m_parts.HTTPRIO1, m_parts.reader, m_parts.datos.TConfig, m_parts.dialogs, m_window, m_parts.log);
    if (!gateway.connectionAnswers()) {
        return std::nullopt;
    }
    // The tab's re-query of a voucher: the sale's carrier and telephone, no amount.
    const QString today = m_parts.formats.formatDate(m_parts.clock.now().date());
    // A "Reconsulta" with the record's service code, telephone, amount "0", the logged-in user,
    // the voucher reference and today's date, as the top-up tab asks it.
    TopUpAnswer answer = gateway.ProcesoGeneral(NetworkCredentials::security(m_parts.datos.TConfig),
        {u"Reconsulta"_s, record.codServicio, record.llave, u"0"_s, m_parts.session.usuarioLogueado, record.referencia,
            today, {}, {}});
    // ErrorDes is read from the reader, which holds the response just parsed.
    log(m_parts.reader.valornodo(u"ErrorDes"_s));
    // The row of a re-query carries the day it was asked.
    answer.Fecha = today;
    // Problems writing the re-query row are only logged; they do not stop the verdict.
    QStringList problems;
    TopUpJournalRow(m_parts.datos.TTransaccionesRedTevo, m_parts.formats, m_parts.clock)
        .append(answer, m_parts.session.usuarioLogueado, problems);
    for (const QString& problem : problems) {
        log(problem);
    }

    // Example: ErrorDes "Transacción exitosa" with RecargaDetalle "OK" gives "Transacción exitosa
    // (OK)".
    const QString text = answer.RecargaDetalle.isEmpty() ? answer.ErrorDes
                                                         : answer.ErrorDes + u" ("_s + answer.RecargaDetalle + u")"_s;
    // A state of kCompletedSale means Charged and kUnverifiedSale means Unknown. Every other
    // value, including no state at all, means NotCharged.
    const std::optional<int> state = TopUpJournalRow::state(answer);
    if (state == kCompletedSale) {
        return Finding {Verdict::Charged, text};
    }
    if (state == kUnverifiedSale) {
        return Finding {Verdict::Unknown, text};
    }
    return Finding {Verdict::NotCharged, text};
}

bool PendingVerification::servicesAnswer()
{
    // The connection is checked against the URL in the config field RED_TEVO_URL_CONEXION2, on the
    // services binding, not the top-up one.
    return RedTevoConnection(m_parts.HTTPRIO1_Servicios, m_parts.reader, m_parts.log, m_parts.dialogs, &m_window)
        .ValidaConexionConRedTevo(m_parts.datos.TConfig.fieldByName(u"RED_TEVO_URL_CONEXION2"_s).asString());
}

std::optional<PendingVerification::Finding> PendingVerification::verifyByRequery(const Record& record)
{
    const ScopedFlag reading(m_parts.reader.lecturaServicios);
    if (!servicesAnswer()) {
        return std::nullopt;
    }
    ServiceRequery requery(
        m_parts.datos, m_parts.HTTPRIO1_Servicios, m_parts.reader, m_parts.clock, m_window, m_parts.log);
    // A payment is asked for by the till's own reference, the network's never having reached the
    // till; a reversal by its payment's, as the tab's "Reconsultar" asks it.
    const auto answer = requery.ask(record.codServicio, record.referencia);
    // found is nullopt when the answer's error code is not a whole number.
    const std::optional<bool> found = confirmed(answer.ErrorCodigo);
    const bool reversal = record.operacion == PendingOperations::kReversion;
    // The re-query row is written before the verdict is taken, whatever it turns out to be. A
    // payment the network confirmed is recorded under the network's Referencia2; otherwise it is
    // recorded under the till's own reference.
    requery.record(answer,
        reversal ? reversedPayment(record)
                 : paymentSent(record, found.value_or(false) ? answer.Referencia2 : QString()));
    log(answer.ErrorDesc);

    const QString text = networkText(answer.ErrorDesc, answer.Estado);
    // An unreadable code gives Unknown even though its re-query row has already been recorded.
    if (!found) {
        return Finding {Verdict::Unknown, text};
    }
    return Finding {reversal ? reversalVerdict(*found, answer.Estado) : paymentVerdict(*found, answer.Estado), text};
}

ServiceJournalRow PendingVerification::paymentSent(const Record& payment, const QString& networkReference)
{
    // The bill of the query its reference names, under the network's reference once the network
    // gives it, which is what its cash entry will carry.
    const ServiceJournalRow bill = queryRowOf(payment);
    // LLAVE_PAGO and NOMBRE come from the query row the payment's reference names. When that
    // reference is not "s" plus a number, queryRowOf gives an empty row to read them from.
    return ServiceJournalRow(QHash<QString, QString> {{u"COD_SERVICIO"_s, payment.codServicio},
        {u"REFERENCIA"_s, networkReference.isEmpty() ? payment.referencia : networkReference},
        {u"LLAVE_PAGO"_s, bill.text(u"LLAVE_PAGO"_s)}, {u"NOMBRE"_s, bill.text(u"NOMBRE"_s)}});
}

ServiceJournalRow PendingVerification::reversedPayment(const Record& reversal)
{
    const ServiceJournalRow payment = paymentRowOf(reversal);
    // A null CONSECUTIVO_TRANSACCION is how an empty row (no payment found) is recognised
    // throughout this class.
    if (!payment.value(u"CONSECUTIVO_TRANSACCION"_s).isNull()) {
        return payment;
    }
    // Gone from the journal: the re-query is still kept under what the reversal knew of it.
    return ServiceJournalRow(QHash<QString, QString> {{u"COD_SERVICIO"_s, reversal.codServicio},
        {u"REFERENCIA"_s, reversal.referencia}, {u"LLAVE"_s, reversal.llave}});
}

PendingVerification::Outcome PendingVerification::Completar(qint64 id)
{
    if (m_running) {
        return Outcome::Unchanged;
    }
    const ScopedFlag running(m_running);
    // Once the entry and the new state are committed, only the receipt can still fail.
    bool completed = false;
    try {
        const std::optional<Record> record = recordOf(id, kCompleteTitle);
        if (!record) {
            return Outcome::Failed;
        }
        // Only a record that Verificar found charged can be completed. kEnviada, kNoAplicada and
        // kCompletada are all refused without writing anything.
        if (record->estado != PendingOperations::kAplicada) {
            m_parts.dialogs.showMessageBox(kCompleteTitle,
                u"Solo se completa una operación que Red Tevo confirmó como aplicada; la operación %1 está \"%2\". "
                "No se registró nada."_s.arg(id)
                    .arg(record->estado),
                Dialogs::Icon::Warning);
            return Outcome::Unchanged;
        }
        // If the cashier answers No, the step returns Unchanged before anything is written.
        if (!m_parts.dialogs.askQuestion(kCompleteTitle,
                u"¿Desea completar %1?\r\n"_s.arg(described(*record))
                    + (record->operacion == PendingOperations::kReversion
                            ? u"Se anulará el pago en caja diaria y se imprimirá el recibo de la reversión."_s
                            : u"Se registrará en caja diaria y se imprimirá su comprobante."_s))) {
            return Outcome::Unchanged;
        }
        log(u"Completando la operación %1: %2"_s.arg(id).arg(described(*record)));

        // The entry and the state in one commit: no stop in between can leave the one without
        // the other. An entry the journal already holds (the lost answer's flow went on to write
        // it) is not written again.
        ServiceJournalRow receiptRow;
        bool written = false;
        // The record's stored result is kept as it is. Every operation other than kRecarga and
        // kPago takes the reversal branch; only the three kinds Verificar resolves can reach
        // kAplicada. An exception thrown inside the lambda reaches the catch with completed still
        // false.
        m_parts.pending.resolveWith(id, PendingOperations::kCompletada, record->resultado, [&] {
            if (record->operacion == PendingOperations::kRecarga) {
                written = completeSale(*record);
            } else if (record->operacion == PendingOperations::kPago) {
                written = completePayment(*record, receiptRow);
            } else {
                written = completeReversal(*record, receiptRow);
            }
        });
        completed = true;
        // When nothing was written, no receipt is printed, because the entry and its receipt
        // belong to the earlier flow.
        if (!written) {
            log(u"Caja diaria ya tenía su movimiento"_s);
            m_parts.dialogs.showMessageBox(kCompleteTitle,
                u"Caja diaria ya tenía el movimiento de %1: no se registró de nuevo ni se imprimió su comprobante. "
                "La operación %2 queda completada."_s.arg(described(*record))
                    .arg(id),
                Dialogs::Icon::Information);
            return Outcome::Resolved;
        }
        log(u"Movimiento registrado en caja diaria"_s);
        // receiptRow was filled inside the commit for payments and reversals; a top-up ignores it.
        printReceipt(*record, receiptRow);
        log(u"Comprobante impreso"_s);
        m_parts.dialogs.showMessageBox(kCompleteTitle,
            u"La operación %1 queda completada: %2 está en caja diaria y su comprobante se imprimió."_s.arg(id).arg(
                described(*record)),
            Dialogs::Icon::Information);
        return Outcome::Resolved;
    } catch (const RedTevoError& error) {
        // The entry and state are already committed, so only the receipt is reported as missing
        // and the step counts as Resolved.
        if (completed) {
            log(u"El comprobante no se imprimió"_s);
            m_parts.dialogs.showMessage(u"La operación %1 quedó registrada en caja diaria y completada, pero su "
                                        "comprobante no se imprimió.\r\n"_s.arg(id)
                + error.text());
            return Outcome::Resolved;
        }
        log(u"No se pudo completar la operación %1"_s.arg(id));
        m_parts.dialogs.showMessage(
            u"No se pudo completar la operación %1; no se registró nada y sigue pendiente de completar.\r\n"_s.arg(id)
            + error.text());
        return Outcome::Failed;
    }
}

bool PendingVerification::completeSale(const Record& record)
{
    // The voucher reference is read as a number; QString::toInt gives 0 for text that is not one.
    const int comprobante = record.referencia.toInt();
    // A top-up the cash journal already holds under this voucher is not entered again, which keeps
    // Completar safe to repeat.
    if (m_parts.cashJournal.holdsTopUp(comprobante)) {
        return false;
    }
    m_parts.cashJournal.GuardarMovimientoCajaDiaria(record.monto, record.llave, comprobante);
    return true;
}

void PendingVerification::printReceipt(const Record& record, const ServiceJournalRow& receiptRow)
{
    // Payments and reversals print a service receipt from the journal row, with the reversal form
    // chosen by the operation.
    if (record.operacion != PendingOperations::kRecarga) {
        ServiceReceipts(
            m_parts.datos.TConfig.fieldByName(u"RED_TEVO_ENTIDAD"_s).asString(), m_parts.formats, m_parts.clock)
            .send(record.codServicio.toInt(), receiptRow, record.operacion == PendingOperations::kReversion,
                m_parts.session.puertoTicket, m_parts.session.ticketTimeout);
        return;
    }
    // The text ticket whatever the station's receipt kind: the graphic one needs the window.
    const TopUpTicket::Sale sale {record.codServicio.toInt() - 1, record.monto, record.llave, record.referencia.toInt(),
        m_parts.session.usuarioLogueado, m_parts.clock.now()};
    const Ticket ticket
        = TopUpTicket::EmitirTicket(sale, TopUpTicket::Header::from(m_parts.datos.TConfig), m_parts.formats);
    TicketPort(m_parts.session.puertoTicket, m_parts.session.ticketTimeout).send(ticket.lines());
}

bool PendingVerification::completePayment(const Record& record, ServiceJournalRow& receiptRow)
{
    // The re-query that found it charged: the newest one of its bill after the query it paid.
    const ServiceJournalRow bill = queryRowOf(record);
    // Picks the newest re-query of the same service and bill key written after the query row. For
    // example, with query row 120 and re-queries 125 and 131, row 131 is chosen, since
    // CONSECUTIVO_TRANSACCION is ordered descending.
    receiptRow = journalRow(u"select first 1 * from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta' and "
                            "COD_SERVICIO = :servicio and LLAVE_PAGO = :llavePago and CONSECUTIVO_TRANSACCION > "
                            ":consulta order by CONSECUTIVO_TRANSACCION desc"_s,
        {{u"servicio"_s, record.codServicio}, {u"llavePago"_s, bill.text(u"LLAVE_PAGO"_s)},
            {u"consulta"_s, bill.value(u"CONSECUTIVO_TRANSACCION"_s)}});
    // Thrown inside resolveWith, so Completar reports that nothing was registered and the record
    // stays kAplicada.
    if (receiptRow.value(u"CONSECUTIVO_TRANSACCION"_s).isNull()) {
        throw RedTevoError(u"No se encontró en el historial de servicios la reconsulta que confirmó el pago; "
                           "verifique la operación de nuevo."_s);
    }
    const QString referencia = receiptRow.text(u"REFERENCIA"_s);
    // Any existing entry under the re-query's reference, whatever its amount, means the payment is
    // already in the cash journal.
    if (m_parts.cashJournal.paymentAmount(referencia)) {
        return false;
    }
    const QString llave = receiptRow.text(u"LLAVE"_s);
    // Both the network's MONTO text and the record's amount are passed on. The re-query's LLAVE is
    // preferred, falling back to the record's key when empty. A non-empty returned text is logged.
    const QString replaced
        = m_parts.cashJournal.enterPayment(record.codServicio.toInt(), referencia, receiptRow.text(u"MONTO"_s),
            record.monto, llave.isEmpty() ? record.llave : llave, m_parts.formats.decimalSeparator);
    if (!replaced.isEmpty()) {
        log(replaced);
    }
    return true;
}

bool PendingVerification::completeReversal(const Record& record, ServiceJournalRow& receiptRow)
{
    // The payment's own row: only it holds every line its reversal receipt prints.
    receiptRow = paymentRowOf(record);
    if (receiptRow.value(u"CONSECUTIVO_TRANSACCION"_s).isNull()) {
        throw RedTevoError(
            u"No se encontró en el historial de servicios el pago con referencia %1 que se reversó."_s.arg(
                record.referencia));
    }
    // An entry already at zero means the payment was annulled before. A missing entry (nullopt)
    // still goes on to ModificaRegistroEnCajaDiaria.
    const std::optional<Currency> amount = m_parts.cashJournal.paymentAmount(record.referencia);
    if (amount && *amount == Currency()) {
        return false;
    }
    // An entry that is gone is told by the journal itself.
    m_parts.cashJournal.ModificaRegistroEnCajaDiaria(
        record.codServicio.toInt(), record.referencia, receiptRow.text(u"TIPO_LLAVE"_s));
    return true;
}

ServiceJournalRow PendingVerification::journalRow(
    const QString& select, const QList<std::pair<QString, FieldValue>>& parameters)
{
    // Query_Lee is shared: each call replaces its SQL and then binds every parameter by name
    // before executing. The result is turned into a ServiceJournalRow before the next call reuses
    // the query.
    QueryRunner& query = m_parts.datos.Query_Lee;
    query.setSql(select);
    for (const auto& [name, value] : parameters) {
        query.setParam(name, value);
    }
    query.execute();
    return ServiceJournalRow::from(query);
}

ServiceJournalRow PendingVerification::queryRowOf(const Record& payment)
{
    bool isNumber = false;
    // The reference must be "s" followed by a number. For example, "s120" reads row 120, while
    // "120" or "sabc" gives an empty row.
    const qint64 consecutivo = payment.referencia.mid(1).toLongLong(&isNumber);
    if (!payment.referencia.startsWith(u's') || !isNumber) {
        return {};
    }
    return journalRow(u"select first 1 * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :consecutivo"_s,
        {{u"consecutivo"_s, consecutivo}});
}

ServiceJournalRow PendingVerification::paymentRowOf(const Record& reversal)
{
    // Orders by CONSECUTIVO_TRANSACCION ascending, so when several Pago rows share the reference
    // the oldest one is taken.
    return journalRow(u"select first 1 * from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago' and COD_SERVICIO = "
                      ":servicio and REFERENCIA = :referencia order by CONSECUTIVO_TRANSACCION"_s,
        {{u"servicio"_s, reversal.codServicio}, {u"referencia"_s, reversal.referencia}});
}

QString PendingVerification::startupNotice(const QList<PendingOperations::Record>& open)
{
    if (open.isEmpty()) {
        return {};
    }
    // Records in kAplicada count as charged; every other open record counts as in doubt. Example:
    // three open records, one of them kAplicada, give "2 operaciones enviadas… y 1 operación que
    // Red Tevo aplicó…".
    qsizetype charged = 0;
    for (const Record& record : open) {
        charged += record.estado == PendingOperations::kAplicada ? 1 : 0;
    }
    const qsizetype inDoubt = open.size() - charged;
    QStringList parts;
    if (inDoubt > 0) {
        parts.append(inDoubt == 1 ? u"1 operación enviada a Red Tevo cuya respuesta no se registró"_s
                                  : u"%1 operaciones enviadas a Red Tevo cuya respuesta no se registró"_s.arg(inDoubt));
    }
    if (charged > 0) {
        parts.append(charged == 1
                ? u"1 operación que Red Tevo aplicó y falta completar en caja diaria"_s
                : u"%1 operaciones que Red Tevo aplicó y falta completar en caja diaria"_s.arg(charged));
    }
    return u"Esta estación tiene "_s + parts.join(u" y "_s)
        + u".\r\nRevíselas en la pestaña \"%1\" antes de repetir una venta o un pago."_s.arg(kTab);
}
