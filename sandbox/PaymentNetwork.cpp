#include "PaymentNetwork.h"

#include "PublicServices.h"
#include "SeedData.h"
#include "SoapAnswer.h"
#include "SoapRequest.h"
#include "TopUpService.h"

PaymentNetwork::PaymentNetwork(QString seedPath)
    : m_seedPath(std::move(seedPath))
{
    load();
}

PaymentNetwork::~PaymentNetwork() = default;

void PaymentNetwork::load()
{
    const SeedData seed = SeedData::load(m_seedPath);
    m_topUps = std::make_unique<TopUpService>(seed, m_numbers);
    m_publicServices = std::make_unique<PublicServices>(seed, m_numbers);
}

void PaymentNetwork::reset()
{
    const std::lock_guard lock(m_mutex);
    load();
}

PaymentNetwork::Answer PaymentNetwork::answer(ServiceContract::Kind service, const std::string& requestBody)
{
    const ServiceContract& contract = ServiceContract::of(service);
    const std::optional<SoapRequest> request = SoapRequest::parse(requestBody);
    if (!request) {
        return {500, SoapAnswer::fault("SOAP-ENV:Client", "La solicitud no es un mensaje SOAP válido")};
    }
    const std::string operation = request->operation();
    if (!contract.declares(operation)) {
        return {500,
            SoapAnswer::fault(
                "SOAP-ENV:Client", "Operación desconocida para " + contract.serviceName + ": " + operation)};
    }
    if (operation == "Ping") {
        return {200, SoapAnswer::pong(contract.targetNamespace)};
    }
    const std::lock_guard lock(m_mutex);
    if (operation == "ProcesoGeneral") {
        return {200, m_topUps->ProcesoGeneral(*request, contract.targetNamespace)};
    }
    return {200, m_publicServices->answer(*request)};
}
