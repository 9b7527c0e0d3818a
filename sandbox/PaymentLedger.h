#pragma once

#include <QDateTime>
#include <QJsonArray>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The network's own record of the bills it collected in this run: what re-queries, reversals,
// the day's transaction list and the closing of a service are answered from.
class PaymentLedger {
public:
    struct Payment {
        std::string referencia;
        // The till's own reference the payment was sent with (PagarServicio's Referencia): the
        // only one a till knows of a payment whose answer it never heard.
        std::string referenciaCaja;
        std::string servicio;
        std::string tipoLlave;
        std::string llave;
        std::string llavePago;
        std::string factura;
        std::string periodo;
        std::string moneda;
        std::string monto;
        std::int64_t cents = 0;
        std::int64_t comisionCents = 0;
        std::string numeroRecibo;
        std::string confirmacion;
        QDateTime fechaPago;
        bool reversada = false;
        // Where the paid bill sits among the seed's customers.
        std::size_t customer = 0;
        std::size_t bill = 0;
    };

    Payment& record(Payment payment);
    Payment* find(const std::string& servicio, const std::string& referencia);
    // The newest payment sent with the till's reference.
    Payment* findByTillReference(const std::string& servicio, const std::string& referenciaCaja);
    // A day's payments of one service, or of every service when the code is empty.
    std::vector<const Payment*> ofDay(const std::string& servicio, const QDate& day) const;
    // [{"referencia", "referenciaCaja", "servicio", "llave", "llavePago", "monto", "numeroRecibo",
    // "fechaPago", "estado"}, ...] in the order taken; "estado" as a re-query says it.
    QJsonArray toJson() const;

private:
    // A deque keeps references to earlier payments valid as new ones are added.
    std::deque<Payment> m_payments;
};
