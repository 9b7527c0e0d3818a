/*
 * Runs the "Realizar recarga" tab: validation, confirmation, the service call, the journal row,
 * the cash entry and the ticket or report. Every step edits m_form and calls show(), so the host
 * repaints the tab as the work proceeds. RealizarRecarga draws the voucher, checks the connection,
 * records a sale as pending, asks the service and writes the row. It then completes or fails the
 * sale according to the answered state.
 */
#include "TopUpOperations.h"

#include "CashDrawer.h"
#include "CashJournal.h"
#include "Clock.h"
#include "ConfirmationLogic.h"
#include "Dialogs.h"
#include "KPZws_recargas.h"
#include "NetworkCredentials.h"
#include "NumberText.h"
#include "PendingOperations.h"
#include "RedTevoConnection.h"
#include "RedTevoError.h"
#include "ResponseReader.h"
#include "ScopedFlag.h"
#include "SessionValues.h"
#include "TicketPort.h"
#include "TopUpAnswer.h"
#include "TopUpGateway.h"
#include "TopUpHost.h"
#include "TopUpJournalRow.h"
#include "TopUpReports.h"
#include "TopUpTicket.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Inclusive limits for a sale amount: 100 and 25000 pass, while 99 and 25001 are refused.
constexpr int kLowestAmount = 100;
constexpr int kHighestAmount = 25000;
// The only RECARGA_ESTADO value that completes a sale; any other state, or none at all, goes to
// RecargaFallida.
constexpr int kCompletedSale = 2;

} // namespace

TopUpOperations::TopUpOperations(TopUpHost& host, Parts parts)
    : m_host(host)
    , m_parts(std::move(parts))
{
}

void TopUpOperations::log(const QString& line)
{
    // Prefixed with the reader's hora(), like the lines the gateway writes through this object.
    appendLine(m_parts.reader.hora() + line);
}

void TopUpOperations::show()
{
    m_host.showForm(m_form);
}

void TopUpOperations::btnAceptarClick()
{
    // A click that arrives while an operation runs is ignored.
    if (m_running) {
        return;
    }
    try {
        // A log left by the previous operation is cleared and its background turns white again.
        if (!m_form.meDetalle.isEmpty()) {
            LimpiomeDetalle();
        }
        if (!Validardatos()) {
            return;
        }
        if (m_form.cbOperacion == TopUpForm::kRecarga) {
            // "Recargar" in the dialog runs the sale; "Salir" sends nothing.
            m_parts.confirmation.CargaVentanaConfirmacion(QString(), m_form.edTelefono, QString(), m_form.cbImporte,
                ConfirmationLogic::kNinguna, QString(), true);
        } else {
            RealizarRecarga();
        }
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(error.text());
    }
}

bool TopUpOperations::Validardatos()
{
    switch (m_form.cbOperacion) {
    case TopUpForm::kRecarga: {
        // Not a whole number (an emptied "Libre" too) is the cashier's conversion error.
        const int amount = NumberText::typedWholeNumber(m_form.cbImporte);
        if (amount < kLowestAmount || amount > kHighestAmount) {
            m_parts.dialogs.showMessageBox(u"Error en el Monto de la Recarga"_s,
                u"El monto a recargar debe ser entre ¢100 y ¢25000 colones."_s, Dialogs::Icon::Warning);
            return false;
        }
        if (m_form.edTelefono.isEmpty()) {
            m_parts.dialogs.showMessageBox(u"Error en el número de telefono."_s,
                u"Faltan datos para realizar la operación."_s, Dialogs::Icon::Warning);
            return false;
        }
        // The amount is confirmed, sent, charged and printed as the number it was read as.
        m_form.cbImporte = QString::number(amount);
        // Puts the normalised amount on screen before the confirmation dialog opens.
        show();
        return true;
    }
    case TopUpForm::kReconsulta:
        if (m_form.edDocumento.isEmpty()) {
            m_parts.dialogs.showMessageBox(u"Atención"_s, u"Debe ingresar un comprobante."_s, Dialogs::Icon::Warning);
            return false;
        }
        return true;
    // A balance query needs no input, so it always passes.
    default:
        return true;
    }
}

void TopUpOperations::RealizarRecarga()
{
    if (m_running) {
        return;
    }
    const ScopedFlag running(m_running);
    // Only a sale gets a voucher, a pending record and the completion steps; queries end once
    // their row is written.
    const bool sale = m_form.cbOperacion == TopUpForm::kRecarga;

    // Drawn before anything is sent and never given back: a stopped sale leaves a gap.
    try {
        // The generator value is cut to 32 bits through quint32 and read as signed. Queries use 0.
        m_comprobante = sale
            ? static_cast<qint32>(static_cast<quint32>(m_parts.datos.NextGeneratorValue(u"CONSECUTIVO_RECARGAS"_s, 1)))
            : 0;
    } catch (const RedTevoError& error) {
        // Thrown before anything reaches the service, with the database text appended.
        throw RedTevoError(u"No se pudo tomar el número de comprobante de la base de datos, así que la recarga no "
                           "se envió a Red Tevo y no se cobró nada.\r\n"_s
            + error.text());
    }

    // Results of the previous operation are cleared so that a failing call leaves none of them on
    // screen.
    for (QString* result : {&m_form.edEstado, &m_form.edFecha, &m_form.edTelefonoResult, &m_form.edNumRecibo,
             &m_form.edNumSerie, &m_form.edNumComprobante, &m_form.edSaldoResult}) {
        result->clear();
    }
    m_form.meDetalle.clear();
    m_form.logBackground = TopUpForm::LogBackground::Window;
    show();

    // The gateway has already logged the failure and told the cashier.
    if (!gateway().connectionAnswers()) {
        return;
    }
    std::optional<qint64> inDoubt;
    if (sale) {
        try {
            // Remembered before sending, so a sale whose answer never arrives is still on record.
            // As in the request, the service code is the list position plus one.
            inDoubt = m_parts.pending.remember({PendingOperations::kRecarga, QString::number(m_form.cbServicio + 1),
                QString::number(m_comprobante), m_form.edTelefono, m_form.cbImporte});
        } catch (const RedTevoError& error) {
            m_parts.dialogs.showMessage(error.text());
            // Stops here, so nothing is sent unless its pending record was stored.
            return;
        }
    }
    TopUpAnswer answer;
    // A failed call writes no row; the cashier has already seen the message.
    if (!askService(answer, inDoubt)) {
        return;
    }
    record(answer, inDoubt);

    if (!sale) {
        return;
    }
    // The network's own word decides, whether or not every value could be stored.
    if (TopUpJournalRow::state(answer) == kCompletedSale) {
        completeSale();
    } else {
        RecargaFallida();
    }
}

void TopUpOperations::appendLine(const QString& line)
{
    m_form.meDetalle.append(line);
    show();
}

TopUpGateway TopUpOperations::gateway()
{
    // A fresh gateway for each call. It logs through this object and uses the host as the busy
    // window.
    return TopUpGateway(m_parts.HTTPRIO1, m_parts.reader, m_parts.datos.TConfig, m_parts.dialogs, m_host, *this);
}

bool TopUpOperations::askService(TopUpAnswer& answer, const std::optional<qint64>& inDoubt)
{
    const int operation = m_form.cbOperacion;
    // This same day string goes into the request, the result field and, for a re-query, the row.
    const QString today = m_parts.formats.formatDate(m_parts.clock.now().date());

    const KPZws_recargas::tipoSeguridad security = NetworkCredentials::security(m_parts.datos.TConfig);

    KPZws_recargas::tipoTransaccion request;
    // A balance query is sent as "Saldo"; the other operations send the list text.
    request.Operacion = operation == TopUpForm::kConsultaSaldo ? u"Saldo"_s : m_form.operacionText;
    // List positions start at 0 and service codes at 1.
    request.Servicio = QString::number(m_form.cbServicio + 1);
    // Hidden fields keep their text, and it is sent.
    request.Telefono = m_form.edTelefono;
    request.Monto = operation == TopUpForm::kRecarga ? m_form.cbImporte : u"0"_s;
    request.Vendedor = m_parts.session.usuarioLogueado;
    // A sale sends its own voucher, a re-query sends the voucher that was typed, and a balance
    // query sends "0".
    request.Documento = operation == TopUpForm::kRecarga ? QString::number(m_comprobante)
        : operation == TopUpForm::kReconsulta            ? m_form.edDocumento
                                                         : u"0"_s;
    request.Fecha = today;

    try {
        answer = gateway().ProcesoGeneral(security, request);

        m_form.edFecha = today;
        m_form.edTelefonoResult = answer.Telefono;
        m_form.edNumRecibo = answer.Recibo;
        m_form.edNumSerie = answer.Serie;
        m_form.edSaldoResult = answer.Saldo;
        // Non-sales show 0 here, because m_comprobante was set to 0 for them.
        m_form.edNumComprobante = QString::number(m_comprobante);
        // Read straight from the reader and logged even when it is empty.
        log(m_parts.reader.valornodo(u"ErrorDes"_s));
        if (operation == TopUpForm::kReconsulta) {
            // Fecha, two spaces, the state, "- " and then the detail.
            m_form.edEstado = answer.Fecha + u"  "_s + answer.RecargaEstado + u"- "_s + answer.RecargaDetalle;
            show();
            // The row of a re-query carries the day it was asked.
            answer.Fecha = today;
        } else if (operation == TopUpForm::kConsultaSaldo) {
            // Seen before the row is written; a balance that is no amount fails here, unrecorded.
            m_parts.confirmation.CargaSaldoEnVentanaConfirmacion(u"Monto Disponible Para Recargas"_s, answer.Saldo);
        }
    } catch (const RedTevoError&) {
        // noticeFor adds the notice for the pending record, if there is one.
        m_parts.dialogs.showMessage(RedTevoConnection::kSupportMessage + PendingOperations::noticeFor(inDoubt));
        log(u"Error de conexión, no se puede continuar con la operación"_s);
        return false;
    }
    return true;
}

void TopUpOperations::record(const TopUpAnswer& answer, std::optional<qint64>& inDoubt)
{
    QStringList problems;
    try {
        // The row is written inside settleWith, which gets inDoubt by reference; the catch below
        // uses its value afterwards.
        m_parts.pending.settleWith(inDoubt, [&] {
            TopUpJournalRow(m_parts.datos.TTransaccionesRedTevo, m_parts.formats, m_parts.clock)
                .append(answer, m_parts.session.usuarioLogueado, problems);
        });
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(error.text() + PendingOperations::noticeFor(inDoubt));
    }
    // Conversion problems are logged even when append threw, since they were collected before the
    // throw.
    for (const QString& problem : problems) {
        log(problem);
    }
}

void TopUpOperations::completeSale()
{
    // The success look is shown before the cash entry and the print question.
    m_form.logBackground = TopUpForm::LogBackground::Success;
    show();
    // Uses the same amount, telephone and voucher that were sent to the service.
    m_parts.cashJournal.GuardarMovimientoCajaDiaria(m_form.cbImporte, m_form.edTelefono, m_comprobante);
    if (m_parts.dialogs.askQuestion(u"Atención"_s, u"¿Desea imprimir el comprobante?"_s)) {
        if (m_parts.session.emiteTicket) {
            EmitirTicket();
        } else {
            EmitirFacturaGrafica();
        }
    }
    // The drawer opens whenever the box is checked, whether or not anything was printed.
    if (m_host.abreCajon()) {
        CashDrawer(m_parts.session.puertoTicket, m_parts.session.ticketTimeout,
            m_parts.datos.TConfig.fieldByName(u"MODELO_EPSON"_s).asString())
            .AbreCajon();
    }
}

void TopUpOperations::RecargaFallida()
{
    m_form.logBackground = TopUpForm::LogBackground::Failure;
    // White text goes with the failure background; LimpiomeDetalle turns it off.
    m_form.logWhiteText = true;
    show();
    m_parts.dialogs.showMessageBox(u"Recarga Fallida"_s,
        u"Ocurrió un error a la hora de realizar la recarga!"_s + u"\r\n"_s
            + u"Revise las recargas anteriores para más detalles."_s,
        Dialogs::Icon::Warning);
    // Back to a fresh sale once the cashier closes the warning.
    InicializaFormulario();
}

void TopUpOperations::LimpiomeDetalle()
{
    m_form.meDetalle.clear();
    m_form.logBackground = TopUpForm::LogBackground::White;
    m_form.logWhiteText = false;
    show();
}

void TopUpOperations::InicializaFormulario()
{
    // The same values as TopUpForm's initialisers; cbOperacionClick then sets the visibility those
    // values need.
    m_form.cbOperacion = TopUpForm::kRecarga;
    m_form.operacionText = u"Recarga"_s;
    m_form.cbServicio = 0;
    m_form.cbImporteIndex = 1;
    m_form.cbImporte = u"1000"_s;
    m_form.edTelefono.clear();
    m_form.edDocumento.clear();
    cbOperacionClick();
}

void TopUpOperations::cbOperacionClick()
{
    switch (m_form.cbOperacion) {
    case TopUpForm::kReconsulta:
        m_form.lbDocCaption = u"Nº Comprobante"_s;
        m_form.lbDocVisible = true;
        m_form.edDocumentoEnabled = true;
        m_form.edDocumentoVisible = true;
        m_form.edDocumento.clear();
        m_form.saleFieldsVisible = false;
        break;
    case TopUpForm::kConsultaSaldo:
        m_form.lbDocVisible = false;
        m_form.edDocumentoEnabled = false;
        m_form.edDocumentoVisible = false;
        m_form.edDocumento.clear();
        m_form.saleFieldsVisible = false;
        break;
    // Sales and any other value: the document field is hidden, but its enabled state is left
    // unchanged.
    default:
        m_form.lbDocVisible = false;
        m_form.edDocumentoVisible = false;
        m_form.saleFieldsVisible = true;
        break;
    }
    show();
}

void TopUpOperations::cbImporteSelect()
{
    // Picking "Libre" empties the amount so it can be typed; if left empty, Validardatos refuses
    // it.
    if (m_form.cbImporte == u"Libre"_s) {
        m_form.cbImporteIndex = -1;
        m_form.cbImporte.clear();
        show();
    }
}

TopUpTicket::Sale TopUpOperations::lastSale() const
{
    // The clock is read here, so the time shown is the moment of printing.
    return {m_form.cbServicio, m_form.cbImporte, m_form.edTelefono, m_comprobante, m_parts.session.usuarioLogueado,
        m_parts.clock.now()};
}

void TopUpOperations::EmitirTicket()
{
    const Ticket ticket
        = TopUpTicket::EmitirTicket(lastSale(), TopUpTicket::Header::from(m_parts.datos.TConfig), m_parts.formats);
    // Sent to the station's ticket port with its time-out. Only this print path resets the form
    // afterwards.
    TicketPort(m_parts.session.puertoTicket, m_parts.session.ticketTimeout).send(ticket.lines());
    InicializaFormulario();
}

void TopUpOperations::EmitirFacturaGrafica()
{
    // Built from the sale, the configuration row and the journal dataset; the form is left as it
    // is.
    m_host.showReport(TopUpReports::EmitirFacturaGrafica(
        lastSale(), m_parts.datos.TConfig, m_parts.datos.TTransaccionesRedTevo, m_parts.formats));
}
