/*
 * Owns the simulated network state and routes each SOAP request to the top-up or public-services
 * simulator. The constructor loads the seed. reset reloads it and, unless the ledger is kept,
 * rebuilds both services around the shared ReferenceNumbers member, so numbering keeps growing
 * across resets. A single mutex serialises reset, setShape, ledger and every request that reaches
 * a service.
 */
#include "PaymentNetwork.h"

#include "PublicServices.h"
#include "SeedData.h"
#include "SoapAnswer.h"
#include "SoapRequest.h"
#include "TopUpService.h"

PaymentNetwork::PaymentNetwork(QString seedPath)
    : m_seedPath(std::move(seedPath))
{
    load(false);
}

PaymentNetwork::~PaymentNetwork() = default;

void PaymentNetwork::load(bool keepLedger)
{
    SeedData seed = SeedData::load(m_seedPath);
    m_shape = seed.forma;
    // With keepLedger set, the seed is read only for its answer shape; the existing services keep
    // their balances, bills and ledgers.
    if (!keepLedger) {
        // TopUpService receives the seed before it is moved into PublicServices; swapping these
        // two lines would hand TopUpService a moved-from seed.
        m_topUps = std::make_unique<TopUpService>(seed, m_numbers);
        m_publicServices = std::make_unique<PublicServices>(std::move(seed), m_numbers, m_shape);
    }
}

void PaymentNetwork::reset(bool keepLedger)
{
    const std::lock_guard lock(m_mutex);
    load(keepLedger);
}

void PaymentNetwork::setShape(AnswerShape shape)
{
    const std::lock_guard lock(m_mutex);
    m_shape = std::move(shape);
}

QJsonObject PaymentNetwork::ledger()
{
    const std::lock_guard lock(m_mutex);
    return {
        {QStringLiteral("recargas"), m_topUps->ledger()}, {QStringLiteral("servicios"), m_publicServices->ledger()}};
}

PaymentNetwork::Answer PaymentNetwork::answer(ServiceContract::Kind service, const std::string& requestBody)
{
    const ServiceContract& contract = ServiceContract::of(service);
    // Parsing, the contract check and Ping touch no shared state, so they are answered before the
    // lock is taken.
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
    const std::string body = operation == "ProcesoGeneral"
        ? m_topUps->ProcesoGeneral(*request, contract.targetNamespace)
        : m_publicServices->answer(*request);
    // An empty prefix returns the body as built; otherwise SoapAnswer::prefixed rewrites it with
    // the configured prefix.
    return {200, m_shape.prefix.empty() ? body : SoapAnswer::prefixed(body, m_shape.prefix)};
}
