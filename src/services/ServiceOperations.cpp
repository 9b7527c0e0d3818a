/*
 * Carries out the operations of "Cobro de servicios" against the services network: the bill query
 * (on its own or before paying), the payment, the reversal, the re-query and the balance query.
 * btnProcesarCSClick dispatches on the chosen operation. The payment, reversal and re-query are
 * called later from the confirmation dialog or the grid's action button, and take the row they act
 * on from the grid TFiltraServiciosRedTevo. Before any request the connection is checked, the call
 * runs under BusyWindow, and the answer is appended to the journal before anything is shown.
 * Payments and reversals are remembered in PendingOperations before the request and settled once
 * recorded; m_running, m_acting and m_modoReversion are shared state between these calls.
 */
#include "ServiceOperations.h"

#include "BusyWindow.h"
#include "CashDrawer.h"
#include "CashJournal.h"
#include "ConfirmationLogic.h"
#include "Dialogs.h"
#include "KPZws_servicios_v3.h"
#include "NetworkCredentials.h"
#include "PendingOperations.h"
#include "RedTevoConnection.h"
#include "RedTevoError.h"
#include "ResponseReader.h"
#include "ScopedFlag.h"
#include "ServiceAnswerRow.h"
#include "ServiceCatalogue.h"
#include "ServiceCodes.h"
#include "ServiceGrid.h"
#include "ServiceJournalRow.h"
#include "ServiceReceipts.h"
#include "ServiceRequery.h"
#include "ServicesHost.h"
#include "SessionValues.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Each failure text is shown before the error's own text, and for payments and reversals before
// the pending-operation notice. Each line ends in CRLF so the message box breaks it there.
const QString kQueryFailed = u"La operación de consulta no finalizó exitosamente, "_s + u"\r\n"_s
    + u"verifique la consulta en el historial de servicios. "_s + u"\r\n"_s
    + u"Si este error persiste comuniquese con el departamento de soporte de Red Tevo al 2000-0000."_s + u"\r\n"_s;
const QString kPaymentFailed = u"La operación no finalizo exitosamente, "_s + u"\r\n"_s
    + u"Verifique el pago en el Historial de Servicios "_s + u"\r\n"_s
    + u"Si este error persiste comuniquese con el departamento de soporte de Red Tevo al 2000-0000"_s + u"\r\n"_s;
const QString kReversalFailed = u"La operación no finalizo exitosamente, "_s + u"\r\n"_s
    + u"Verifique la reversión en el Historial de Servicios "_s + u"\r\n"_s
    + u"Si este error persiste comuniquese con el departamento de soporte de Red Tevo al 2000-0000"_s + u"\r\n"_s;
// The balance query tells its failures with the re-query's words.
const QString kRequeryFailed = u"La operación no finalizo exitosamente, "_s + u"\r\n"_s
    + u"Verifique la reconsulta en el Historial de Servicios "_s + u"\r\n"_s
    + u"Si este error persiste comuniquese con el departamento de soporte de Red Tevo al 2000-0000"_s + u"\r\n"_s;
// Logged after every failure message, so the tab's log records that the operation did not finish.
const QString kNotConcluded = u"Operacion no concluyo exitosamente."_s;

// "Procesar" disabled for as long as its click runs, and enabled again however the click ends.
class ProcesarDisabled {
public:
    // The button is disabled and the tab shown at once, so the cashier sees it greyed before any
    // network call blocks.
    explicit ProcesarDisabled(ServiceEntry& entry)
        : m_entry(entry)
    {
        m_entry.form().btnProcesarCSEnabled = false;
        m_entry.show();
    }
    // Runs whether the click returns or throws, so "Procesar" never stays disabled.
    ~ProcesarDisabled()
    {
        m_entry.form().btnProcesarCSEnabled = true;
        m_entry.show();
    }
    ProcesarDisabled(const ProcesarDisabled&) = delete;
    ProcesarDisabled& operator=(const ProcesarDisabled&) = delete;

private:
    ServiceEntry& m_entry;
};

} // namespace

// m_entry receives references into m_parts, which must already be built. Members are initialised
// in the order the class declares them.
ServiceOperations::ServiceOperations(ServicesHost& host, Parts parts)
    : m_host(host)
    , m_parts(std::move(parts))
    , m_entry(host, m_parts.datos.TFiltraServiciosRedTevo, m_parts.dialogs)
{
}

// Shown after each line, so lines written during a long operation appear as they come.
void ServiceOperations::appendLine(const QString& line)
{
    form().meDetallesCS.append(line);
    m_entry.show();
}

void ServiceOperations::log(const QString& message)
{
    // Every logged message is prefixed with the reader's hora().
    appendLine(m_parts.reader.hora() + message);
}

void ServiceOperations::logProblems(const QStringList& problems)
{
    for (const QString& problem : problems) {
        log(problem);
    }
}

void ServiceOperations::btnProcesarCSClick()
{
    // A reentrant click while one is still running returns at once and starts nothing.
    if (m_running) {
        return;
    }
    const ScopedFlag running(m_running);
    // Whatever the grid shows next, the re-query offered for its last row is not this click's.
    form().btnPagaTransaccionEnabled = false;
    // Declared after the running flag, so it is destroyed first. "Procesar" is enabled again while
    // m_running is still set.
    const ProcesarDisabled disabled(m_entry);
    // Everything this click runs, the dialog's operations included, reads the services' answers.
    const ScopedFlag reading(m_parts.reader.lecturaServicios);
    try {
        // The customer box is reset before any operation, with "_" as its message and the data
        // shown.
        m_entry.ordenagbDatosCliente(u"_"_s, true);
        const ServicesForm& entered = form();
        // The balance query needs no key, so it runs before the key check.
        if (entered.cmbOperacionCS == ServicesForm::kConsultarMiSaldo) {
            RealizarConsultaDeSaldo();
            return;
        }
        if (!m_entry.keyEntered()) {
            return;
        }
        switch (entered.cmbOperacionCS) {
        case ServicesForm::kConsultarSaldoFactura:
        case ServicesForm::kPagarFactura:
            // The length check applies only to the two query operations. The reversal and the
            // re-query look the key up in the journal instead.
            if (!m_entry.validarLongitudTipoLlave(entered.cmbTipoLlaveCS, entered.edLlaveCS, entered.cmbServicioCS)) {
                return;
            }
            // proposito decides two things. It sets the TIPO_TRANSACCION the journal row gets
            // ("CnsltPago" or "Consulta"), and whether the pay dialog opens afterwards.
            ConsultarServicio(entered.cmbOperacionCS == ServicesForm::kPagarFactura ? kConsultaParaPago : kConsulta,
                m_entry.serviceCode(), m_entry.keyTypeCode(), entered.edLlaveCS);
            // Its lines were for the message boxes and the dialog, which are gone now.
            if (!form().meDetallesCS.isEmpty()) {
                LimpiaPestanaCobroServicios(2);
            }
            break;
        case ServicesForm::kReversion:
            // The reversal and the re-query do nothing for kRegistroUnico.
            if (entered.cmbServicioCS != ServiceCatalogue::kRegistroUnico) {
                reversalLookup();
            }
            break;
        case ServicesForm::kReconsultarFactura:
            if (entered.cmbServicioCS != ServiceCatalogue::kRegistroUnico) {
                FiltraRecibo();
                // Cleared, so a later click on the found Pago row offers "Reconsultar" rather than
                // "Revertir".
                m_modoReversion = false;
            }
            break;
        default:
            break;
        }
    } catch (const RedTevoError& error) {
        // What no step caught: a journal row that cannot be read, a database that went away.
        m_parts.dialogs.showMessage(error.text());
    }
}

bool ServiceOperations::connectionAnswers()
{
    // The URL comes from TConfig. A false result ends the calling operation before any request is
    // sent.
    return RedTevoConnection(m_parts.HTTPRIO1_Servicios, m_parts.reader, *this, m_parts.dialogs, &m_host)
        .ValidaConexionConRedTevo(m_parts.datos.TConfig.fieldByName(u"RED_TEVO_URL_CONEXION2"_s).asString());
}

ServiceOperations::Outcome ServiceOperations::ConsultarServicio(
    int proposito, const QString& servicio, const QString& tipoLlave, const QString& llave)
{
    if (!connectionAnswers()) {
        return Outcome::Failed;
    }
    const ResponseReader& reader = m_parts.reader;
    try {
        const auto answer = BusyWindow::during(m_host, [&] {
            return KPZws_servicios_v3::INTEGRACIONSP(m_parts.HTTPRIO1_Servicios)
                .ConsultarServicio(
                    {servicio, tipoLlave, llave, {}}, NetworkCredentials::security(m_parts.datos.TConfig), QString());
        });

        // Recorded before anything of it is shown: an answer the screen cannot show is still kept.
        QStringList problems;
        // appendQuery writes the answer's journal row and returns its consecutivo, which
        // showInGrid then uses to place the grid. problems collects what could not be read, and
        // each item is logged.
        const qint64 consecutivo = ServiceAnswerRow(m_parts.datos.TServicios_RedTevo, reader, m_parts.clock)
                                       .appendQuery(answer, servicio,
                                           proposito == kConsultaParaPago ? u"CnsltPago"_s : u"Consulta"_s, problems);
        logProblems(problems);
        // Read from the journal dataset after the append, so the period is shown as it was stored.
        const QString periodo = m_parts.datos.TServicios_RedTevo.fieldByName(u"PERIODO"_s).asString();

        // A refused query shows the network's description in the box, and -1 empties the grid.
        if (!ServiceCodes::procedimientoExitoso(answer.ErrorCodigo)) {
            m_entry.ordenagbDatosCliente(answer.ErrorDes, false);
            showInGrid(-1);
            return Outcome::Refused;
        }
        const QString nombre = reader.valornodo(u"Nombre"_s);
        const QString monto = reader.valornodo(u"Monto"_s);
        ServicesForm& shown = form();
        shown.lblANombreDe = nombre;
        shown.lblTel_Doc = answer.Llave;
        shown.lblPeriodo = periodo;
        shown.lblMonto = m_parts.formats.moneyText(monto);
        shown.lblEstadoTransaccion = reader.valornodo(u"ErrorDes"_s);
        log(reader.valornodo(u"ErrorDes"_s));
        showInGrid(consecutivo);

        // Only a query made for payment opens the dialog. The service code sent with it comes from
        // the answer and the code that was sent.
        if (proposito == kConsultaParaPago) {
            // "Pagar" in the dialog pays the grid's row, the one just written.
            m_parts.confirmation.CargaVentanaConfirmacion(nombre, answer.Llave, reader.valorNodoChild(u"periodo"_s),
                monto, ConfirmationLogic::kPagar,
                QString::number(ServiceAnswerRow::serviceCode(answer.Servicio, servicio)), false);
        }
        // Answered here means the network accepted the query; the caller does not see whether the
        // dialog was then used.
        return Outcome::Answered;
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(kQueryFailed + error.text());
        log(kNotConcluded);
        return Outcome::Failed;
    }
}

void ServiceOperations::showInGrid(qint64 consecutivo)
{
    DataSet& grid = m_parts.datos.TFiltraServiciosRedTevo;
    // A negative consecutivo empties the grid; any other value puts the grid on that journal row.
    if (consecutivo < 0) {
        ServiceGrid::empty(grid);
    } else {
        ServiceGrid::onRow(grid, consecutivo);
    }
}

bool ServiceOperations::FiltraRecibo()
{
    DataSet& grid = m_parts.datos.TFiltraServiciosRedTevo;
    grid.close();
    // "first 1" with a descending consecutivo keeps only the latest Pago row for the typed key.
    grid.setSelectSql(u"select first 1 * from SERVICIOS_REDTEVO sr where sr.LLAVE = :llave and sr.tipo_transaccion ="_s
        + u"'Pago'"_s + u"order by sr.consecutivo_transaccion desc"_s);
    grid.setParam(u"llave"_s, form().edLlaveCS);
    grid.open();
    // A NULL NOMBRE means the select returned no row. The box then shows the message, and false
    // stops the caller.
    if (grid.fieldByName(u"NOMBRE"_s).isNull()) {
        m_entry.ordenagbDatosCliente(
            u"No se encontraron transacciones para reversar, que fueran realizadas el día de hoy."_s + u"\r\n"_s
                + u"Verifique el número ingresado, o la fecha de la transacción."_s,
            false);
        return false;
    }
    showRowInBox(grid);
    return true;
}

void ServiceOperations::reversalLookup()
{
    // Only a lookup that ends in the dialog offers a reversal: a payment the cash journal no
    // longer holds would be reversed by the network and left charged in the till.
    m_modoReversion = false;
    if (!FiltraRecibo()) {
        return;
    }
    const DataSet& row = m_parts.datos.TFiltraServiciosRedTevo;
    const auto field = [&row](const QString& name) { return row.fieldByName(name).asString(); };
    // The payment's REFERENCIA must still be in the cash journal. Otherwise no dialog opens, and
    // m_modoReversion stays false.
    if (!m_parts.cashJournal.ExisteReciboEnCajaDiaria(field(u"REFERENCIA"_s))) {
        return;
    }
    // Set before the dialog opens, so a grid click meanwhile labels the Pago row "Revertir" and
    // keeps the button disabled.
    m_modoReversion = true;
    m_parts.confirmation.CargaVentanaConfirmacion(field(u"NOMBRE"_s), field(u"LLAVE"_s), field(u"PERIODO"_s),
        field(u"MONTO"_s), ConfirmationLogic::kRevertir, field(u"COD_SERVICIO"_s), false);
}

void ServiceOperations::showRowInBox(const DataSet& row)
{
    const auto field = [&row](const QString& name) { return row.fieldByName(name).asString(); };
    // The amount first: a row whose amount is no number leaves the box as it was.
    const QString monto = m_parts.formats.moneyText(field(u"MONTO"_s));
    ServicesForm& shown = form();
    shown.lblANombreDe = field(u"NOMBRE"_s);
    shown.lblTel_Doc = field(u"LLAVE"_s);
    shown.lblPeriodo = field(u"PERIODO"_s);
    shown.lblMonto = monto;
    m_entry.show();
}

void ServiceOperations::GFiltraServiciosCellClick()
{
    const DataSet& row = m_parts.datos.TFiltraServiciosRedTevo;
    // An empty NOMBRE, as on an empty grid, leaves the box and the button untouched.
    if (row.fieldByName(u"NOMBRE"_s).asString().isEmpty()) {
        return;
    }
    try {
        showRowInBox(row);
        // Only an answer the network gave as "00" offers its action.
        if (row.fieldByName(u"COD_ERROR"_s).asString() == u"00"_s) {
            ServicesForm& shown = form();
            const QString kind = row.fieldByName(u"TIPO_TRANSACCION"_s).asString();
            // A CnsltPago row shows "Pagar", disabled. A Pago row shows "Reconsultar", enabled, or
            // "Revertir", disabled, in reversal mode. Any other kind hides the button.
            shown.btnPagaTransaccionVisible = kind == u"CnsltPago"_s || kind == u"Pago"_s;
            if (kind == u"CnsltPago"_s) {
                shown.btnPagaTransaccion = u"Pagar"_s;
            } else if (kind == u"Pago"_s) {
                shown.btnPagaTransaccion = m_modoReversion ? u"Revertir"_s : u"Reconsultar"_s;
            }
            // A payment and a reversal are confirmed in the dialog; only the re-query, which has
            // no dialog, is asked from here.
            shown.btnPagaTransaccionEnabled = kind == u"Pago"_s && !m_modoReversion;
            m_entry.show();
        }
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessageBox(u"Recibo no encontrado"_s,
            u"No se encontraron transacciones con la llave ingresada."_s + u"\r\n"_s
                + u"Verifique la llave, o la fecha de la transacción."_s,
            Dialogs::Icon::Error);
        log(u"Error de conexión, no se puede continuar con la operación"_s);
        m_parts.dialogs.showMessage(error.text());
    }
}

void ServiceOperations::PagarServicio(const QString& servicio, const QString& tipoLlave, const QString& llave,
    const QString& llavePago, const QString& monto, const QString& referencia)
{
    // A second "Pagar", or one queued while the first was being answered, pays nothing.
    if (m_acting) {
        return;
    }
    const ScopedFlag acting(m_acting);
    // The query row this payment pays, as the grid holds it before anything moves it.
    const DataSet& grid = m_parts.datos.TFiltraServiciosRedTevo;
    // Captured before the connection check and the request, so later moves of the grid do not
    // change what is recorded.
    const ServiceAnswerRow::Query query {grid.fieldByName(u"LLAVE_PAGO"_s).asString(),
        grid.fieldByName(u"NOMBRE"_s).asString(), grid.fieldByName(u"PERIODO"_s).asString()};

    if (!connectionAnswers()) {
        return;
    }
    std::optional<qint64> inDoubt;
    try {
        // Remembered before the request, with the reference prefixed "s" as it is sent. If the
        // call throws, noticeFor(inDoubt) adds what PendingOperations says of that entry to the
        // failure message.
        inDoubt = m_parts.pending.remember({PendingOperations::kPago, servicio, u"s"_s + referencia, llave, monto});
        const auto answer = BusyWindow::during(m_host, [&] {
            return KPZws_servicios_v3::INTEGRACIONSP(m_parts.HTTPRIO1_Servicios)
                .PagarServicio({servicio, tipoLlave, llave, {}, llavePago, monto, u"s"_s + referencia, {}},
                    NetworkCredentials::security(m_parts.datos.TConfig));
        });

        // Recorded first, whatever the answer says and whether or not it can be shown.
        QStringList problems;
        // settleWith runs the append of the answer row for the remembered entry.
        m_parts.pending.settleWith(inDoubt, [&] {
            ServiceAnswerRow(m_parts.datos.TServicios_RedTevo, m_parts.reader, m_parts.clock)
                .appendPayment(answer, servicio, query, problems);
        });
        logProblems(problems);

        const bool paid = ServiceCodes::procedimientoExitoso(answer.ErrorCodigo);
        if (paid) {
            ServicesForm& shown = form();
            shown.lblTel_Doc = answer.Llave;
            // As answered: this is what the network charged.
            shown.lblMonto = u"¢"_s + answer.Monto;
            shown.lblPeriodo = query.PERIODO;
            shown.lblANombreDe = query.NOMBRE;
            shown.lblEstadoTransaccion = answer.ErrorDesc;
            shown.lblEstadoTransaccionVisible = true;
            log(answer.ErrorDesc);

            // The code used for the cash journal and the receipt is worked out from the answer's
            // Servicio and the code sent.
            const int code = ServiceAnswerRow::serviceCode(answer.Servicio, servicio);
            // enterPayment returns a text only when it has something to report, and that text is
            // logged.
            const QString replaced = m_parts.cashJournal.enterPayment(
                code, answer.Referencia, answer.Monto, monto, answer.Llave, m_parts.formats.decimalSeparator);
            if (!replaced.isEmpty()) {
                log(replaced);
            }
            // The receipt is of the payment just written, read back by its own key: a lookup by
            // payment key and reference could land on an older row with the same values.
            const ServiceJournalRow paidRow = ServiceJournalRow::from(m_parts.datos.TServicios_RedTevo);
            BuscarUltimoPago(QString::number(code), llavePago, answer.Referencia);
            printReceipt(code, paidRow, false);
        } else {
            m_entry.ordenagbDatosCliente(answer.ErrorDesc, false);
        }
        // A refused payment opens it too: the cashier may have to hand the money back.
        if (m_host.abreCajon()) {
            // The drawer opens only when the host asks for it.
            openDrawer();
        }
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(kPaymentFailed + error.text() + PendingOperations::noticeFor(inDoubt));
        log(kNotConcluded);
    }
    // Every path that reached the connection check and found it answering ends here, paid, refused
    // or failed.
    LimpiaPestanaCobroServicios(4);
}

template <typename Ask> ServiceOperations::Outcome ServiceOperations::askAboutPayment(Ask ask)
{
    // However often the cashier presses, one request goes out.
    if (m_acting) {
        // Failed is returned without any request, so the caller cannot tell a refused press from a
        // failed one.
        return Outcome::Failed;
    }
    const ScopedFlag acting(m_acting);
    // The payment as the cashier chose it, before anything moves the grid.
    const ServiceJournalRow payment = ServiceJournalRow::from(m_parts.datos.TFiltraServiciosRedTevo);
    if (!connectionAnswers()) {
        return Outcome::Failed;
    }
    return ask(payment);
}

ServiceOperations::Outcome ServiceOperations::ReversionarServicio(
    const QString& servicio, const QString& llave, const QString& referencia)
{
    return askAboutPayment(
        [&](const ServiceJournalRow& payment) { return reverse(payment, servicio, llave, referencia); });
}

ServiceOperations::Outcome ServiceOperations::reverse(
    const ServiceJournalRow& payment, const QString& servicio, const QString& llave, const QString& referencia)
{
    Outcome outcome = Outcome::Failed;
    std::optional<qint64> inDoubt;
    try {
        // The dialog may have stood open a while: the host can have taken the entry away since.
        if (!m_parts.cashJournal.ExisteReciboEnCajaDiaria(referencia)) {
            m_modoReversion = false;
            // Returns before the tab is reset and before anything is remembered, so no pending
            // entry is left for a reversal that was never sent.
            return Outcome::Failed;
        }
        // The amount remembered is the payment row's MONTO, because the reversal request itself
        // carries no amount.
        inDoubt = m_parts.pending.remember(
            {PendingOperations::kReversion, servicio, referencia, llave, payment.text(u"MONTO"_s)});
        const auto answer = BusyWindow::during(m_host, [&] {
            return KPZws_servicios_v3::INTEGRACIONSP(m_parts.HTTPRIO1_Servicios)
                .ReversarServicio(
                    {llave, servicio, referencia, {}}, NetworkCredentials::security(m_parts.datos.TConfig));
        });
        // Recorded first, whatever the answer says and whether or not it can be shown.
        QStringList problems;
        m_parts.pending.settleWith(inDoubt, [&] {
            ServiceAnswerRow(m_parts.datos.TServicios_RedTevo, m_parts.reader, m_parts.clock)
                .appendReversal(answer, payment, problems);
        });
        logProblems(problems);

        const bool reversed = ServiceCodes::procedimientoExitoso(answer.ErrorCodigo);
        if (reversed) {
            ServicesForm& shown = form();
            shown.lblTel_Doc = payment.text(u"LLAVE"_s);
            shown.lblPeriodo = payment.text(u"PERIODO"_s);
            shown.lblMonto = u"¢"_s + payment.text(u"MONTO"_s);
            shown.lblANombreDe = payment.text(u"NOMBRE"_s);
            shown.lblEstadoTransaccion = answer.ErrorDes;
            shown.lblEstadoTransaccionVisible = true;
            log(m_parts.reader.valornodo(u"ErrorDes"_s));

            const int code = ServiceAnswerRow::serviceCode(answer.Servicio, payment.text(u"COD_SERVICIO"_s));
            // The cash journal entry is changed by the payment's reference and key type, not by
            // the reversal's answer.
            m_parts.cashJournal.ModificaRegistroEnCajaDiaria(
                code, payment.text(u"REFERENCIA"_s), payment.text(u"TIPO_LLAVE"_s));
            // Reopens the journal on every row of that service, payment key and reference, ordered
            // by consecutivo.
            BuscarUltimoPago(QString::number(code), payment.text(u"LLAVE_PAGO"_s), payment.text(u"REFERENCIA"_s));
            // The payment's own row: only it holds every line its receipt prints.
            printReceipt(code, payment, true);
        } else {
            m_entry.ordenagbDatosCliente(answer.ErrorDes, false);
        }
        // Answered or Refused is set only after the answer was recorded; an exception leaves it
        // Failed.
        outcome = reversed ? Outcome::Answered : Outcome::Refused;
        if (m_host.abreCajon()) {
            openDrawer();
        }
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(kReversalFailed + error.text() + PendingOperations::noticeFor(inDoubt));
        log(kNotConcluded);
        outcome = Outcome::Failed;
    }
    // Reached after an answer or a caught error, but not after the early return when the cash
    // journal no longer holds the payment.
    LimpiaPestanaCobroServicios(4);
    return outcome;
}

ServiceOperations::Outcome ServiceOperations::ReconsultarServicio(
    const QString& servicio, const QString& /*tipoLlave*/, const QString& /*llave*/, const QString& referencia)
{
    // The key type and key passed in are not used; the re-query goes by service and reference
    // alone.
    return askAboutPayment([&](const ServiceJournalRow& payment) { return requery(payment, servicio, referencia); });
}

ServiceOperations::Outcome ServiceOperations::requery(
    const ServiceJournalRow& payment, const QString& servicio, const QString& referencia)
{
    const ResponseReader& reader = m_parts.reader;
    try {
        // ServiceRequery sends the request and writes the answer's journal row against the
        // payment.
        ServiceRequery requery(m_parts.datos, m_parts.HTTPRIO1_Servicios, m_parts.reader, m_parts.clock, m_host, *this);
        const auto answer = requery.ask(servicio, referencia);
        requery.record(answer, payment);

        const bool answered = ServiceCodes::procedimientoExitoso(answer.ErrorCodigo);
        if (answered) {
            ServicesForm& shown = form();
            shown.lblANombreDe = payment.text(u"NOMBRE"_s);
            shown.lblTel_Doc = answer.Llave;
            shown.lblPeriodo = reader.valorNodoChild(u"periodo"_s);
            shown.lblMonto = u"¢"_s + answer.Monto;
            shown.lblEstadoTransaccion = reader.valornodo(u"ErrorDesc"_s);
            shown.lblEstadoTransaccionVisible = true;
            log(reader.valornodo(u"ErrorDesc"_s));
        } else {
            m_entry.ordenagbDatosCliente(answer.ErrorDesc, false);
        }
        // Reset only when an answer arrived; a caught error leaves the tab as it was for the
        // cashier to read.
        LimpiaPestanaCobroServicios(4);
        return answered ? Outcome::Answered : Outcome::Refused;
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(kRequeryFailed + error.text());
        log(kNotConcluded);
        return Outcome::Failed;
    }
}

void ServiceOperations::btnPagaTransaccionClick()
{
    // Enabled only for a re-query; a click that reached it disabled, or while an operation runs,
    // asks nothing and leaves the tab as it is.
    const ServicesForm& shown = form();
    if (m_acting || !shown.btnPagaTransaccionEnabled || !shown.btnPagaTransaccionVisible
        || shown.btnPagaTransaccion != u"Reconsultar"_s) {
        return;
    }
    // Only for the payment the cashier clicked: the grid may hold another row by now.
    const DataSet& grid = m_parts.datos.TFiltraServiciosRedTevo;
    // The grid is checked again: it must be open, stand on a row, and that row must be a Pago
    // answered "00", outside reversal mode.
    if (m_modoReversion || !grid.isOpen() || grid.currentRow() < 0
        || grid.fieldByName(u"TIPO_TRANSACCION"_s).asString() != u"Pago"_s
        || grid.fieldByName(u"COD_ERROR"_s).asString() != u"00"_s) {
        return;
    }
    // Outside "Procesar": the answer is still the public services'.
    const ScopedFlag reading(m_parts.reader.lecturaServicios);
    LimpiaPestanaCobroServicios(3);
    // The grid's values are read before ReconsultarServicio copies the same row.
    const auto field = [&grid](const QString& name) { return grid.fieldByName(name).asString(); };
    ReconsultarServicio(field(u"COD_SERVICIO"_s), field(u"TIPO_LLAVE"_s), shown.edLlaveCS, field(u"REFERENCIA"_s));
    // Resets operation, service, key type and key on every path, including a re-query that failed
    // before resetting the tab itself.
    LimpiaPestanaCobroServicios(1);
}

void ServiceOperations::openDrawer()
{
    // The drawer is driven through the ticket printer's port and timeout, with the printer model
    // taken from TConfig.
    CashDrawer(m_parts.session.puertoTicket, m_parts.session.ticketTimeout,
        m_parts.datos.TConfig.fieldByName(u"MODELO_EPSON"_s).asString())
        .AbreCajon();
}

ServiceOperations::Outcome ServiceOperations::RealizarConsultaDeSaldo()
{
    if (!connectionAnswers()) {
        return Outcome::Failed;
    }
    try {
        const auto answer = BusyWindow::during(m_host, [&] {
            return KPZws_servicios_v3::INTEGRACIONSP(m_parts.HTTPRIO1_Servicios)
                .ConsultarSaldo(NetworkCredentials::security(m_parts.datos.TConfig), QString());
        });
        if (!ServiceCodes::procedimientoExitoso(answer.ErrorCodigo)) {
            m_entry.ordenagbDatosCliente(answer.ErrorDes, false);
            return Outcome::Refused;
        }
        // The balance payments draw on is the first entry that has a value; none is no amount.
        QString available;
        // With Saldo values "" and "1500", available becomes "1500". With no non-empty value, an
        // empty amount is shown.
        for (const KPZws_servicios_v3::tipoSaldo& saldo : answer.Saldos.Saldo) {
            if (!saldo.Valor.isEmpty()) {
                available = saldo.Valor;
                break;
            }
        }
        // The balance goes to the confirmation window, not to the customer box.
        m_parts.confirmation.CargaSaldoEnVentanaConfirmacion(u"Monto Disponible Para Servicios Públicos"_s, available);
        log(answer.ErrorDes);
        return Outcome::Answered;
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(kRequeryFailed + error.text());
        log(kNotConcluded);
        return Outcome::Failed;
    }
}

void ServiceOperations::BuscarUltimoPago(const QString& servicio, const QString& llavePago, const QString& referencia)
{
    DataSet& journal = m_parts.datos.TServicios_RedTevo;
    journal.close();
    // The service, payment key and reference travel as parameters; the dataset is left open on the
    // matching rows, oldest first.
    journal.setSelectSql(u"select * from SERVICIOS_REDTEVO where (COD_SERVICIO = :servicio) and (LLAVE_PAGO = :llaveP) "
                         "and (REFERENCIA = :refer) order by CONSECUTIVO_TRANSACCION"_s);
    journal.setParam(u"servicio"_s, servicio);
    journal.setParam(u"llaveP"_s, llavePago);
    journal.setParam(u"refer"_s, referencia);
    journal.open();
}

void ServiceOperations::printReceipt(int servicio, const ServiceJournalRow& paid, bool reversion)
{
    // The entity name comes from TConfig on each print. reversion chooses the reversal's receipt,
    // which prints from the payment row it is given.
    ServiceReceipts(m_parts.datos.TConfig.fieldByName(u"RED_TEVO_ENTIDAD"_s).asString(), m_parts.formats, m_parts.clock)
        .send(servicio, paid, reversion, m_parts.session.puertoTicket, m_parts.session.ticketTimeout);
}
