#include "ServiceReprint.h"

#include "RedTevoError.h"
#include "ServiceCodes.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A code that is not a whole number is no success either: a receipt must never stand for an
// operation the network did not confirm.
bool succeeded(const QString& codError)
{
    try {
        return ServiceCodes::procedimientoExitoso(codError);
    } catch (const ConversionError&) {
        return false;
    }
}

} // namespace

ServiceReprint::ServiceReprint(ServiceJournalRow row)
    : m_row(std::move(row))
{
    const QString kind = m_row.text(u"TIPO_TRANSACCION"_s);
    const QString service = m_row.text(u"COD_SERVICIO"_s);
    m_reversion = kind == u"Reversion"_s;
    // Tigo is not offered, so the history has no receipt for it.
    if ((kind != u"Pago"_s && !m_reversion) || service == u"31"_s || ServiceReceipts::layoutFor(service) == nullptr) {
        m_refusal = kOnlyPaymentsOrReversals;
    } else if (!succeeded(m_row.text(u"COD_ERROR"_s))) {
        m_refusal = kNotSuccessful;
    } else {
        m_layout = ServiceReceipts::layoutFor(service);
    }
}

Ticket ServiceReprint::receipt(const ServiceReceipts& receipts) const
{
    if (m_layout == nullptr) {
        throw RedTevoError(m_refusal);
    }
    return (receipts.*m_layout)(m_row, m_reversion);
}
