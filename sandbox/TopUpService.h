#pragma once

#include "SeedData.h"

#include <QJsonObject>

#include <cstdint>
#include <string>
#include <vector>

class ReferenceNumbers;
class SoapRequest;

// The top-up side of the network: sells airtime against the point of sale's balance, answers
// re-queries of earlier top-ups by their voucher number and tells the balance. A carrier
// fails or leaves unconfirmed the numbers the seed says; every other sale completes.
class TopUpService {
public:
    TopUpService(const SeedData& seed, ReferenceNumbers& numbers);

    // The answer is written in the namespace of the service the request came through: the
    // public-services contract declares the same operation.
    std::string ProcesoGeneral(const SoapRequest& request, const std::string& targetNamespace);
    // The balance and every top-up a carrier saw in this run, as the admin endpoint shows them.
    QJsonObject ledger() const;

private:
    // The sixteen outputs, in their declared order.
    struct Outputs {
        std::string Operacion;
        std::string Servicio;
        std::string Telefono;
        std::string Monto;
        std::string Vendedor;
        std::string Documento;
        std::string Fecha;
        std::string TransProveedor;
        std::string Recibo;
        std::string Serie;
        std::string Comision;
        std::string Saldo;
        std::string ErrorCodigo;
        std::string ErrorDes;
        std::string RecargaEstado;
        std::string RecargaDetalle;
    };

    Outputs recarga(const SoapRequest& request, Outputs answer);
    Outputs reconsulta(const SoapRequest& request, Outputs answer) const;
    Outputs saldo(Outputs answer) const;
    std::string now() const;

    SeedData::Credentials m_credentials;
    SeedData::TopUps m_rules;
    std::int64_t m_balance = 0;
    ReferenceNumbers& m_numbers;
    // Every top-up a carrier saw, completed or not, for re-queries.
    std::vector<Outputs> m_topUps;
};
