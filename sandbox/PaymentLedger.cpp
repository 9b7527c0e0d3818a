/*
 * Keeps the payments taken in this run in the order they arrived and answers lookups over them by
 * linear scans. record appends and returns a reference into the deque, so pointers handed out by
 * find and findByTillReference stay valid as later payments are added. find returns the oldest
 * match on service and network reference, while findByTillReference returns the newest. ofDay and
 * toJson only read.
 */
#include "PaymentLedger.h"

#include <QJsonObject>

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

PaymentLedger::Payment* PaymentLedger::findByTillReference(
    const std::string& servicio, const std::string& referenciaCaja)
{
    // Walking from the back means that if a till reused one reference for two payments of a
    // service, the later payment is the one returned.
    for (auto payment = m_payments.rbegin(); payment != m_payments.rend(); ++payment) {
        if (payment->servicio == servicio && payment->referenciaCaja == referenciaCaja) {
            return &*payment;
        }
    }
    return nullptr;
}

std::vector<const PaymentLedger::Payment*> PaymentLedger::ofDay(const std::string& servicio, const QDate& day) const
{
    std::vector<const Payment*> payments;
    for (const Payment& payment : m_payments) {
        // An empty service code matches every service. Only the date part of fechaPago is
        // compared, so the time of day plays no part.
        if ((servicio.empty() || payment.servicio == servicio) && payment.fechaPago.date() == day) {
            payments.push_back(&payment);
        }
    }
    return payments;
}

QJsonArray PaymentLedger::toJson() const
{
    QJsonArray payments;
    for (const Payment& payment : m_payments) {
        // "estado" is derived from reversada alone, with the same two words ReconsultaServicio
        // answers with.
        payments.append(QJsonObject {{QStringLiteral("referencia"), QString::fromStdString(payment.referencia)},
            {QStringLiteral("referenciaCaja"), QString::fromStdString(payment.referenciaCaja)},
            {QStringLiteral("servicio"), QString::fromStdString(payment.servicio)},
            {QStringLiteral("llave"), QString::fromStdString(payment.llave)},
            {QStringLiteral("llavePago"), QString::fromStdString(payment.llavePago)},
            {QStringLiteral("monto"), QString::fromStdString(payment.monto)},
            {QStringLiteral("numeroRecibo"), QString::fromStdString(payment.numeroRecibo)},
            {QStringLiteral("fechaPago"), payment.fechaPago.toString(Qt::ISODate)},
            {QStringLiteral("estado"), payment.reversada ? QStringLiteral("REVERSADO") : QStringLiteral("APLICADO")}});
    }
    return payments;
}
