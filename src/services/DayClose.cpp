/*
 * Prepares, confirms and sends one service's day close to the network and records how it ended.
 * close() computes the figures from the day's journal payments. If closes of that day and service
 * were already sent, it asks whether to resend; it then asks the cashier to confirm the figures.
 * send() checks the connection, remembers the attempt as pending, calls CierreServicio and
 * resolves the pending record with the answer. The record remembered before the call lets a close
 * whose answer was lost be resolved later by sending it again, and unreadable amounts stop the
 * close before anything is sent.
 */
#include "DayClose.h"

#include "BusyWindow.h"
#include "DayJournal.h"
#include "Dialogs.h"
#include "NetworkAmount.h"
#include "NetworkCredentials.h"
#include "NumberText.h"
#include "OperationLog.h"
#include "PendingOperations.h"
#include "RedTevoConnection.h"
#include "RedTevoError.h"
#include "ResponseReader.h"
#include "ScopedFlag.h"
#include "ServiceCatalogue.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An amount the network format cannot read aborts the whole computation, naming the payment and
// which of its fields failed.
Currency amountOf(const DayJournal::Payment& payment, const QString& text, const QString& what)
{
    const std::optional<Currency> amount = NetworkAmount::read(text);
    if (!amount) {
        throw RedTevoError(
            u"El pago con referencia %1 tiene %2 \"%3\", que no es un monto."_s.arg(payment.referencia, what, text));
    }
    return *amount;
}

Currency plus(Currency a, Currency b)
{
    return Currency::fromUnits(a.units() + b.units());
}

// "día 14/03/2026 de ICE Telefonía"
QString dayOf(const QDate& fecha, const QString& servicio)
{
    return u"día %1 de %2"_s.arg(DayJournal::networkDate(fecha), ServiceCatalogue::captionOf(servicio));
}

} // namespace

DayClose::DayClose(Parts parts)
    : m_parts(std::move(parts))
{
}

DayClose::Figures DayClose::figures(TRDatos& datos, const QDate& fecha, const QString& servicio)
{
    int exitosas = 0;
    int reversadas = 0;
    Currency total;
    Currency comision;
    for (const DayJournal::Payment& payment : DayJournal::of(datos, fecha, servicio)) {
        // Reversed payments are counted but add nothing to the total or the commission.
        if (payment.reversado) {
            ++reversadas;
            continue;
        }
        ++exitosas;
        total = plus(total, amountOf(payment, payment.monto, u"el monto"_s));
        // A payment the network gave no commission for earned none.
        if (!payment.comision.trimmed().isEmpty()) {
            comision = plus(comision, amountOf(payment, payment.comision, u"la comisión"_s));
        }
    }
    // Credit notes always go as "0"; amounts go back in the network's own text form.
    return {QString::number(exitosas), QString::number(reversadas), u"0"_s, NetworkAmount::text(total),
        NetworkAmount::text(comision), DayJournal::networkDate(fecha)};
}

DayClose::Outcome DayClose::close(const QDate& fecha, const QString& servicio)
{
    // Declared outside the try so send() can use the figures after it.
    Figures sent;
    try {
        sent = figures(m_parts.datos, fecha, servicio);
        // When the cashier declines to resend, the figures are never shown.
        if (!confirmedAgain(fecha, servicio) || !confirmed(sent, fecha, servicio)) {
            log(u"Cierre no enviado."_s);
            return Outcome::NotConfirmed;
        }
    } catch (const RedTevoError& error) {
        // Only RedTevoError is caught here, the error figures() throws for an unreadable amount;
        // nothing has been sent or remembered yet.
        m_parts.dialogs.showMessage(
            u"No se pudo preparar el cierre del %1.\r\n"_s.arg(dayOf(fecha, servicio)) + error.text());
        return Outcome::Failed;
    }
    return send(sent, fecha, servicio);
}

bool DayClose::confirmedAgain(const QDate& fecha, const QString& servicio)
{
    // Earlier attempts are matched by kind, service and the network's date text, the same text
    // send() remembers as FechaCierre.
    const QList<PendingOperations::Record> earlier
        = m_parts.pending.recordsOf(PendingOperations::kCierre, servicio, DayJournal::networkDate(fecha));
    if (earlier.isEmpty()) {
        return true;
    }
    QString text = u"El cierre del %1 ya se envió a Red Tevo:"_s.arg(dayOf(fecha, servicio));
    for (const PendingOperations::Record& record : earlier) {
        text += u"\r\n- %1 %2, %3 (%4): %5"_s.arg(m_parts.formats.formatDate(record.fechaHora.date()),
            m_parts.formats.formatTime(record.fechaHora.time()), record.usuario, record.estacion,
            record.resultado.isEmpty() ? u"sin respuesta registrada"_s : record.resultado);
    }
    return m_parts.dialogs.askQuestion(u"Cierre ya enviado"_s, text + u"\r\n¿Desea enviarlo de nuevo?"_s);
}

bool DayClose::confirmed(const Figures& sent, const QDate& fecha, const QString& servicio)
{
    return m_parts.dialogs.askQuestion(kTitle,
        u"¿Enviar a Red Tevo el cierre del %1 con estas cifras?\r\n"
        "Transacciones exitosas: %2\r\nTransacciones reversadas: %3\r\nNotas de crédito: %4\r\n"
        "Total recaudado: %5\r\nComisión ganada: %6"_s.arg(dayOf(fecha, servicio), sent.TransaccionesExitosas,
            sent.TransaccionesReversadas, sent.NotaCredito, money(sent.TotalRecaudado), money(sent.ComisionGanada)));
}

DayClose::Outcome DayClose::send(const Figures& sent, const QDate& fecha, const QString& servicio)
{
    // Cleared first, so a failed call leaves nothing of an earlier answer.
    m_answer = {};
    const ScopedFlag reading(m_parts.reader.lecturaServicios);
    std::optional<qint64> open;
    try {
        const QString location = m_parts.datos.TConfig.fieldByName(u"RED_TEVO_URL_CONEXION2"_s).asString();
        if (!RedTevoConnection(m_parts.HTTPRIO1_Servicios, m_parts.reader, m_parts.log, m_parts.dialogs, m_parts.window)
                 .ValidaConexionConRedTevo(location)) {
            return Outcome::Failed;
        }
        // Remembered after the connection check and before the call; when the check throws, open
        // stays empty and noticeFor receives an empty value.
        open = m_parts.pending.remember(
            {PendingOperations::kCierre, servicio, sent.FechaCierre, QString(), sent.TotalRecaudado});
        const auto ask = [&] {
            return KPZws_servicios_v3::INTEGRACIONSP(m_parts.HTTPRIO1_Servicios)
                .CierreServicio(servicio, sent.TransaccionesExitosas, sent.TransaccionesReversadas, sent.NotaCredito,
                    sent.TotalRecaudado, sent.ComisionGanada, sent.FechaCierre,
                    NetworkCredentials::security(m_parts.datos.TConfig));
        };
        // Without a window the call runs directly instead of through BusyWindow::during.
        m_answer = m_parts.window != nullptr ? BusyWindow::during(*m_parts.window, ask) : ask();
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(u"No se pudo enviar el cierre del %1.\r\n"_s.arg(dayOf(fecha, servicio))
            + error.text() + PendingOperations::noticeFor(open));
        log(u"Cierre no concluyó."_s);
        return Outcome::Failed;
    }

    // Any ErrorCodigo that NumberText::toInteger reads as 0 counts as accepted; every other code
    // is a refusal.
    const bool accepted = NumberText::toInteger(m_answer.ErrorCodigo) == 0;
    const QString networkFigures
        = u"exitosas %1, reversadas %2, recaudado %3, comisión %4"_s.arg(m_answer.TransaccionesExitosas2,
            m_answer.TransaccionesReversadas2, m_answer.MontoRecaudado, m_answer.ComisionGanada2);
    // A refusal of the request itself (credentials, an unknown service) carries no figures.
    const bool withFigures = !(m_answer.TransaccionesExitosas2.isEmpty() && m_answer.TransaccionesReversadas2.isEmpty()
        && m_answer.MontoRecaudado.isEmpty() && m_answer.ComisionGanada2.isEmpty());
    // resultado goes to the log and the pending records; text is what the cashier sees.
    QString resultado = u"%1 %2."_s.arg(m_answer.ErrorCodigo, m_answer.ErrorDes);
    QString text = accepted ? u"Red Tevo aceptó el cierre del %1: %2"_s.arg(dayOf(fecha, servicio), m_answer.ErrorDes)
                            : u"Red Tevo rechazó el cierre del %1: %2 (código %3)."_s.arg(
                                dayOf(fecha, servicio), m_answer.ErrorDes, m_answer.ErrorCodigo);
    if (withFigures) {
        resultado += u" Red: "_s + networkFigures + u'.';
        text += u"\r\nCifras de la red: "_s + networkFigures + u'.';
    }
    // Only a refusal puts the sent figures next to the network's, for the cashier to compare.
    if (!accepted) {
        text += u"\r\nCifras enviadas: exitosas %1, reversadas %2, recaudado %3, comisión %4."_s.arg(
            sent.TransaccionesExitosas, sent.TransaccionesReversadas, sent.TotalRecaudado, sent.ComisionGanada);
    }
    try {
        // *open holds a value here: every path on which remember() did not run has already
        // returned.
        m_parts.pending.resolve(*open, PendingOperations::kRegistrada, resultado);
        // Earlier closes of the day whose answer was lost are answered by this one.
        for (const PendingOperations::Record& earlier :
            m_parts.pending.recordsOf(PendingOperations::kCierre, servicio, sent.FechaCierre)) {
            // The record just resolved is already kRegistrada and is skipped; records resolved
            // before keep their own result.
            if (earlier.estado == PendingOperations::kEnviada) {
                m_parts.pending.resolve(
                    earlier.id, PendingOperations::kRegistrada, u"Respondido al enviarlo de nuevo: "_s + resultado);
            }
        }
    } catch (const RedTevoError& error) {
        // The record stays open: the close is verified later, as one whose answer was lost.
        text += u"\r\n\r\nLa respuesta no se pudo guardar en las operaciones pendientes: "_s + error.text();
    }
    // Logged even when the pending records could not be updated.
    log(resultado);
    m_parts.dialogs.showMessageBox(kTitle, text, accepted ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
    return accepted ? Outcome::Accepted : Outcome::Refused;
}

QString DayClose::money(const QString& amount) const
{
    const std::optional<Currency> value = NetworkAmount::read(amount);
    // An amount that cannot be read is shown as received, without the ¢ sign.
    return value ? u"¢"_s + m_parts.formats.formatMoney(*value) : amount;
}

void DayClose::log(const QString& message)
{
    // Each line starts with the reader's hora() text.
    m_parts.log.appendLine(m_parts.reader.hora() + message);
}
