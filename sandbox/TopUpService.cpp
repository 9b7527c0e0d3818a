/*
 * Answers the ProcesoGeneral operation for top-ups: the request's transaction values are echoed,
 * the credentials are checked, and the operation word picks a sale, a re-query or a balance reply.
 * A sale moves the point of sale's balance, takes a number from the shared ReferenceNumbers and is
 * remembered, so later re-queries by Documento and the ledger see it. Every answer carries all
 * sixteen outputs in the declared order, empty ones as empty elements.
 */
#include "TopUpService.h"

#include "Money.h"
#include "ReferenceNumbers.h"
#include "SoapAnswer.h"
#include "SoapRequest.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Limits in the units Money::parseCents returns, a hundred to the colón as the text of code 22
// reads: 10000 is 100 colones and 2500000 is 25000.
constexpr std::int64_t kLowestTopUp = std::int64_t {100} * 100;
constexpr std::int64_t kHighestTopUp = std::int64_t {25000} * 100;

// Case-insensitive, so Recarga, RECARGA and recarga all select the sale.
bool sameWord(const std::string& left, const char* right)
{
    return QString::fromStdString(left).compare(QLatin1String(right), Qt::CaseInsensitive) == 0;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// A seed balance that does not parse starts the balance at zero, so every sale then fails with
// code 23.
TopUpService::TopUpService(const SeedData& seed, ReferenceNumbers& numbers)
    : m_credentials(seed.credenciales)
    , m_rules(seed.recargas)
    , m_balance(Money::parseCents(seed.recargas.saldo).value_or(0))
    , m_numbers(numbers)
{
}

std::string TopUpService::ProcesoGeneral(const SoapRequest& request, const std::string& targetNamespace)
{
    Outputs answer;
    // The echoed values are taken raw and before any check, so even a rejected request gets back
    // what it sent, blanks included; Fecha is always the current time.
    answer.Operacion = request.raw({"Transaccion", "Operacion"});
    answer.Servicio = request.raw({"Transaccion", "Servicio"});
    answer.Telefono = request.raw({"Transaccion", "Telefono"});
    answer.Monto = request.raw({"Transaccion", "Monto"});
    answer.Vendedor = request.raw({"Transaccion", "Vendedor"});
    answer.Documento = request.raw({"Transaccion", "Documento"});
    answer.Fecha = now();

    // The operation word is compared trimmed, while its echo above keeps the text as sent.
    const std::string operation = request.value({"Transaccion", "Operacion"});
    if (!m_credentials.accept(request.value({"Seguridad", "Entidad"}), request.value({"Seguridad", "Usuario"}),
            request.value({"Seguridad", "Clave"}))) {
        answer.ErrorCodigo = "10";
        answer.ErrorDes = "Credenciales inválidas: verifique la entidad, el usuario y la clave";
    } else if (sameWord(operation, "Recarga")) {
        answer = recarga(request, answer);
    } else if (sameWord(operation, "Reconsulta")) {
        answer = reconsulta(request, answer);
    } else if (sameWord(operation, "Saldo")) {
        answer = saldo(answer);
    } else {
        answer.ErrorCodigo = "20";
        answer.ErrorDes = "Operación no reconocida: " + operation;
    }

    SoapAnswer soap("ProcesoGeneralResponse", targetNamespace);
    const pugi::xml_node response = soap.response();
    // This list alone sets the element order of the answer; every output is written, empty ones as
    // empty elements.
    const std::array<std::pair<const char*, const std::string*>, 16> outputs = {{
        {"Operacion", &answer.Operacion},
        {"Servicio", &answer.Servicio},
        {"Telefono", &answer.Telefono},
        {"Monto", &answer.Monto},
        {"Vendedor", &answer.Vendedor},
        {"Documento", &answer.Documento},
        {"Fecha", &answer.Fecha},
        {"TransProveedor", &answer.TransProveedor},
        {"Recibo", &answer.Recibo},
        {"Serie", &answer.Serie},
        {"Comision", &answer.Comision},
        {"Saldo", &answer.Saldo},
        {"ErrorCodigo", &answer.ErrorCodigo},
        {"ErrorDes", &answer.ErrorDes},
        {"RecargaEstado", &answer.RecargaEstado},
        {"RecargaDetalle", &answer.RecargaDetalle},
    }};
    for (const auto& [name, value] : outputs) {
        SoapAnswer::add(response, name, *value);
    }
    return soap.text();
}

TopUpService::Outputs TopUpService::recarga(const SoapRequest& request, Outputs answer)
{
    const std::string carrier = request.value({"Transaccion", "Servicio"});
    const std::string telefono = request.value({"Transaccion", "Telefono"});
    const std::optional<std::int64_t> amount = Money::parseCents(request.value({"Transaccion", "Monto"}));
    // The checks run in this order and the first failure returns at once without recording the
    // request, so a re-query of its Documento finds nothing.
    if (carrier != "1" && carrier != "2" && carrier != "3") {
        answer.ErrorCodigo = "21";
        answer.ErrorDes = "Servicio prepago desconocido: " + carrier;
        return answer;
    }
    if (!allDigits(telefono)) {
        answer.ErrorCodigo = "25";
        answer.ErrorDes = "Número de teléfono inválido";
        return answer;
    }
    if (!amount || *amount % 100 != 0 || *amount < kLowestTopUp || *amount > kHighestTopUp) {
        answer.ErrorCodigo = "22";
        answer.ErrorDes = "El monto de la recarga debe estar entre 100 y 25000 colones";
        return answer;
    }
    // The balance is checked before the carrier rules, so a number the seed marks as failing still
    // needs enough balance to reach the carrier.
    if (*amount > m_balance) {
        answer.ErrorCodigo = "23";
        answer.ErrorDes = "Saldo insuficiente para realizar la recarga";
        answer.Saldo = Money::format(m_balance);
        return answer;
    }

    if (m_rules.telefonosFallidos.count(telefono) != 0) {
        answer.ErrorCodigo = "30";
        answer.ErrorDes = "La operadora rechazó la recarga";
        answer.RecargaEstado = "5";
        answer.RecargaDetalle = "Recarga fallida";
    } else if (m_rules.telefonosSinVerificar.count(telefono) != 0) {
        answer.ErrorCodigo = "31";
        answer.ErrorDes = "La operadora no confirmó la recarga; consulte su estado más tarde";
        answer.RecargaEstado = "99";
        answer.RecargaDetalle = "Recarga sin verificar";
    } else {
        // Only here does the balance fall; the number from ReferenceNumbers supplies the receipt,
        // TransProveedor and Serie. Serie keeps what follows the sixth character, for example
        // 123456789 gives RT-789, so the number must have at least six characters or substr throws
        // std::out_of_range.
        m_balance -= *amount;
        const std::string number = m_numbers.next();
        answer.TransProveedor = "TP" + number;
        answer.Recibo = number;
        answer.Serie = "RT-" + number.substr(6);
        // The commission is the amount times the seed's percentage over a hundred, rounded to the
        // nearest unit: 100000 at 5 gives 5000.
        answer.Comision
            = Money::format(std::llround(static_cast<double>(*amount) * m_rules.comisionPorcentaje / 100.0));
        answer.ErrorCodigo = "0";
        answer.ErrorDes = "Transacción exitosa";
        answer.RecargaEstado = "2";
        answer.RecargaDetalle = "Recarga exitosa";
    }
    // A top-up the carrier did not apply costs nothing: only a completed one lowers it.
    answer.Saldo = Money::format(m_balance);
    // Failed and unverified sales are recorded too, so a re-query can report their state.
    m_topUps.push_back(answer);
    return answer;
}

TopUpService::Outputs TopUpService::reconsulta(const SoapRequest& request, Outputs answer) const
{
    const std::string documento = request.value({"Transaccion", "Documento"});
    // Searching from the newest entry makes a repeated Documento report its latest sale.
    const auto found = std::find_if(
        m_topUps.rbegin(), m_topUps.rend(), [&](const Outputs& topUp) { return topUp.Documento == documento; });
    if (found == m_topUps.rend()) {
        answer.ErrorCodigo = "24";
        answer.ErrorDes = "No existe una recarga con el documento " + documento;
        return answer;
    }
    // The earlier answer comes back with this request's Operacion, the current balance and code 0,
    // so a re-query succeeds even for a failed sale; its RecargaEstado and the original ErrorDes
    // carry the carrier's outcome.
    Outputs earlier = *found;
    earlier.Operacion = answer.Operacion;
    earlier.Saldo = Money::format(m_balance);
    earlier.ErrorCodigo = "0";
    earlier.ErrorDes = "Reconsulta exitosa: " + found->ErrorDes;
    return earlier;
}

TopUpService::Outputs TopUpService::saldo(Outputs answer) const
{
    answer.Saldo = Money::format(m_balance);
    answer.ErrorCodigo = "0";
    answer.ErrorDes = "Consulta de saldo exitosa";
    return answer;
}

QJsonObject TopUpService::ledger() const
{
    QJsonArray topUps;
    for (const Outputs& topUp : m_topUps) {
        topUps.append(QJsonObject {{QStringLiteral("documento"), QString::fromStdString(topUp.Documento)},
            {QStringLiteral("telefono"), QString::fromStdString(topUp.Telefono)},
            {QStringLiteral("monto"), QString::fromStdString(topUp.Monto)},
            {QStringLiteral("recibo"), QString::fromStdString(topUp.Recibo)},
            {QStringLiteral("recargaEstado"), QString::fromStdString(topUp.RecargaEstado)}});
    }
    return {{QStringLiteral("saldo"), QString::fromStdString(Money::format(m_balance))},
        {QStringLiteral("recargas"), topUps}};
}

// Formats the local current time with the seed's pattern, so the layout of Fecha is set by the
// seed and not here.
std::string TopUpService::now() const
{
    return QDateTime::currentDateTime().toString(QString::fromStdString(m_rules.formatoFecha)).toStdString();
}
