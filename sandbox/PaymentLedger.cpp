#include "PaymentLedger.h"

PaymentLedger::Payment& PaymentLedger::record(Payment payment)
{
    m_payments.push_back(std::move(payment));
    return m_payments.back();
}

PaymentLedger::Payment* PaymentLedger::find(const std::string& servicio, const std::string& referencia)
{
    for (Payment& payment : m_payments) {
        if (payment.servicio == servicio && payment.referencia == referencia) {
            return &payment;
        }
    }
    return nullptr;
}

std::vector<const PaymentLedger::Payment*> PaymentLedger::ofDay(const std::string& servicio, const QDate& day) const
{
    std::vector<const Payment*> payments;
    for (const Payment& payment : m_payments) {
        if ((servicio.empty() || payment.servicio == servicio) && payment.fechaPago.date() == day) {
            payments.push_back(&payment);
        }
    }
    return payments;
}
