/*
 * Sets the network's list of a day's transactions against the journal's payments for the same
 * service and day. reconcile runs the connection check, then compare asks TransaccionesServicio,
 * rejects an error code or a list whose size differs from the announced count, and matches by
 * trimmed reference. Each matched pair's final charges are compared as text through finalCharge;
 * references left on either side become only-in differences. A RedTevoError from the check, the
 * query or the journal read is shown to the cashier and yields nothing.
 */
#include "DayReconciliation.h"

#include "BusyWindow.h"
#include "DayJournal.h"
#include "Dialogs.h"
#include "KPZws_servicios_v3.h"
#include "NetworkAmount.h"
#include "NetworkCredentials.h"
#include "NumberText.h"
#include "RedTevoConnection.h"
#include "RedTevoError.h"
#include "ResponseReader.h"
#include "ScopedFlag.h"
#include "ServiceCatalogue.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What one side finally charged for a payment, as the report shows it: nothing once reversed,
// else its amount with two decimals; an amount that is no number stays as written, so it still
// differs from any other.
QString finalCharge(bool reversed, const QString& amount)
{
    // Both sides write a reversed payment as the text of a default Currency, so two reversed
    // payments always compare equal.
    if (reversed) {
        return NetworkAmount::text(Currency());
    }
    const std::optional<Currency> value = NetworkAmount::read(amount);
    // Example: the network's "12424.3" and the journal's "12424,30" both read and give "12424.30",
    // so they agree; "abc" stays "abc" and matches nothing else.
    return value ? NetworkAmount::text(*value) : amount.trimmed();
}

bool reversedState(const QString& estado)
{
    // Only REVERSADO, in any case and with spaces trimmed, counts as reversed; every other state
    // is taken as charged.
    return estado.trimmed().compare(u"REVERSADO"_s, Qt::CaseInsensitive) == 0;
}

DayReconciliation::Difference onlyInNetwork(const KPZws_servicios_v3::tipotransaccionResulta& transaction)
{
    const bool reversed = reversedState(transaction.estado);
    const QString charged = finalCharge(reversed, transaction.total);
    const QString state = reversed ? u", ya reversado,"_s : u" por "_s + charged;
    return {DayReconciliation::Kind::OnlyInNetwork, transaction.referencia, transaction.llave, charged, QString(),
        u"La red registra el pago con referencia %1 (llave %2)%3 y el registro de la caja no lo tiene."_s.arg(
            transaction.referencia, transaction.llave, state)};
}

DayReconciliation::Difference onlyInJournal(const DayJournal::Payment& payment)
{
    const QString charged = finalCharge(payment.reversado, payment.monto);
    const QString state = payment.reversado ? u", reversado,"_s : u" por "_s + charged;
    return {DayReconciliation::Kind::OnlyInJournal, payment.referencia, payment.llave, QString(), charged,
        u"La caja registra el pago con referencia %1 (llave %2)%3 y la red no lo tiene."_s.arg(
            payment.referencia, payment.llave, state)};
}

std::optional<DayReconciliation::Difference> amountDifference(
    const KPZws_servicios_v3::tipotransaccionResulta& transaction, const DayJournal::Payment& payment)
{
    // Equal texts mean the payment agrees. When both sides are reversed the texts are equal, so
    // the last branch below is only reached when both charged, by different amounts.
    const bool networkReversed = reversedState(transaction.estado);
    const QString network = finalCharge(networkReversed, transaction.total);
    const QString journal = finalCharge(payment.reversado, payment.monto);
    if (network == journal) {
        return std::nullopt;
    }
    QString descripcion;
    if (networkReversed && !payment.reversado) {
        descripcion = u"La red tiene reversado el pago con referencia %1 y la caja lo tiene cobrado por %2."_s.arg(
            transaction.referencia, journal);
    } else if (payment.reversado && !networkReversed) {
        descripcion = u"La caja tiene reversado el pago con referencia %1 y la red lo tiene cobrado por %2."_s.arg(
            transaction.referencia, network);
    } else {
        descripcion = u"El pago con referencia %1 es de %2 según la red y de %3 según la caja."_s.arg(
            transaction.referencia, network, journal);
    }
    return DayReconciliation::Difference {DayReconciliation::Kind::AmountDiffers, transaction.referencia,
        transaction.llave.isEmpty() ? payment.llave : transaction.llave, network, journal, descripcion};
}

} // namespace

DayReconciliation::DayReconciliation(Parts parts)
    : m_parts(parts)
{
}

QString DayReconciliation::kindName(Kind kind)
{
    // AmountDiffers breaks out to the final return, so every path, even a value outside the enum,
    // yields a name.
    switch (kind) {
    case Kind::OnlyInNetwork:
        return u"Solo en la red"_s;
    case Kind::OnlyInJournal:
        return u"Solo en la caja"_s;
    case Kind::AmountDiffers:
        break;
    }
    return u"Monto distinto"_s;
}

std::optional<DayReconciliation::Result> DayReconciliation::reconcile(const QDate& fecha, const QString& servicio)
{
    // The reader's lecturaServicios flag is held through a ScopedFlag for as long as this call
    // runs, across both the check and the query.
    const ScopedFlag reading(m_parts.reader.lecturaServicios);
    try {
        const QString location = m_parts.datos.TConfig.fieldByName(u"RED_TEVO_URL_CONEXION2"_s).asString();
        if (!RedTevoConnection(m_parts.HTTPRIO1_Servicios, m_parts.reader, m_parts.log, m_parts.dialogs, m_parts.window)
                 .ValidaConexionConRedTevo(location)) {
            return std::nullopt;
        }
        return compare(fecha, servicio);
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(u"No se pudo conciliar el día %1 de %2 con Red Tevo."_s.arg(
                                        fecha.toString(u"dd/MM/yyyy"_s), ServiceCatalogue::captionOf(servicio))
            + u"\r\n"_s + error.text());
        return std::nullopt;
    }
}

DayReconciliation::Result DayReconciliation::compare(const QDate& fecha, const QString& servicio)
{
    // Built once so the same query runs under BusyWindow::during when there is a window, or
    // directly when there is none.
    const auto ask = [&] {
        return KPZws_servicios_v3::INTEGRACIONSP(m_parts.HTTPRIO1_Servicios)
            .TransaccionesServicio(
                servicio, u"0"_s, DayJournal::networkDate(fecha), NetworkCredentials::security(m_parts.datos.TConfig));
    };
    const KPZws_servicios_v3::TransaccionesServicioResult answer
        = m_parts.window != nullptr ? BusyWindow::during(*m_parts.window, ask) : ask();
    // An error code that is no number reads as nothing and is also taken as a refusal.
    if (NumberText::toInteger(answer.ErrorCodigo) != 0) {
        throw RedTevoError(u"Red Tevo no entregó las transacciones del día: %1 (código %2)."_s.arg(
            answer.ErrorDes.isEmpty() ? u"sin descripción"_s : answer.ErrorDes, answer.ErrorCodigo));
    }
    // A list cut short would show every payment it left out as missing from the network.
    const QList<KPZws_servicios_v3::tipotransaccionResulta>& listed = answer.transacciones.transaccionResulta;
    const std::optional<int> announced = NumberText::toInteger(answer.totalTransacciones);
    // A count that is no number skips this check. Example: announcing 5 and listing 4 throws.
    if (announced && *announced != listed.size()) {
        throw RedTevoError(
            u"La respuesta de Red Tevo anuncia %1 transacciones y trae %2."_s.arg(*announced).arg(listed.size()));
    }

    Result result;
    result.fecha = fecha;
    result.servicio = servicio;
    // A working copy: each matched payment is erased from it, so what remains after the loop is
    // what the network lacks.
    QList<DayJournal::Payment> journal = DayJournal::of(m_parts.datos, fecha, servicio);
    result.pagosCaja = static_cast<int>(journal.size());
    QStringList seen;
    for (const KPZws_servicios_v3::tipotransaccionResulta& transaction : listed) {
        // The same transaction listed twice is one.
        const QString referencia = transaction.referencia.trimmed();
        // Only the first listing of a reference is counted and compared.
        if (seen.contains(referencia)) {
            continue;
        }
        seen.append(referencia);
        ++result.transaccionesRed;
        const auto payment = std::find_if(journal.begin(), journal.end(),
            [&referencia](const DayJournal::Payment& candidate) { return candidate.referencia == referencia; });
        if (payment == journal.end()) {
            result.differences.append(onlyInNetwork(transaction));
            continue;
        }
        if (const std::optional<Difference> difference = amountDifference(transaction, *payment)) {
            result.differences.append(*difference);
        } else {
            ++result.coincidentes;
        }
        // Erasing here also keeps one journal payment from matching two network transactions.
        journal.erase(payment);
    }
    for (const DayJournal::Payment& payment : journal) {
        result.differences.append(onlyInJournal(payment));
    }
    return result;
}
