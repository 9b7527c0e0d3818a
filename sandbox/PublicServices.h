#pragma once

#include "AnswerShape.h"
#include "PaymentLedger.h"
#include "SeedData.h"

#include <QJsonObject>

#include <cstdint>
#include <string>

class ReferenceNumbers;
class SoapRequest;

// The public-services side of the network: looks bills up by customer key, takes payments
// against the point of sale's balance, reverses and re-queries them, and answers the balance,
// the day's transactions and the closing of a service from its own record. A refusal is an
// ordinary answer with a non-zero ErrorCodigo and a Spanish description, as the network does.
class PublicServices {
public:
    // The shape is the network's, read at every answer: the admin endpoint changes it.
    PublicServices(SeedData seed, ReferenceNumbers& numbers, const AnswerShape& shape);

    // The operations of the contract other than Ping and ProcesoGeneral.
    static bool handles(const std::string& operation);
    std::string answer(const SoapRequest& request);
    // The balance and every payment taken in this run, as the admin endpoint shows them.
    QJsonObject ledger() const;

private:
    struct Outcome {
        std::string codigo;
        std::string descripcion;
    };

    std::string ConsultarServicio(const SoapRequest& request);
    std::string PagarServicio(const SoapRequest& request);
    std::string ReversarServicio(const SoapRequest& request);
    std::string ReconsultaServicio(const SoapRequest& request);
    std::string ConsultarSaldo(const SoapRequest& request) const;
    std::string TransaccionesServicio(const SoapRequest& request) const;
    std::string CierreServicio(const SoapRequest& request) const;

    bool authorized(const SoapRequest& request) const;
    const SeedData::Service* service(const std::string& codigo) const;
    Outcome success(const char* descripcion) const { return {m_seed.servicios.codigoExito, descripcion}; }
    std::string confirmation(const std::string& referencia) const;

    SeedData m_seed;
    PaymentLedger m_ledger;
    std::int64_t m_balance = 0;
    std::int64_t m_commissionPerPayment = 0;
    ReferenceNumbers& m_numbers;
    const AnswerShape& m_shape;
};
