/*
 * Builds scripts from the admin endpoint's JSON, refusing any that lack an operation, name an
 * unknown service, carry more than one answer kind or would change nothing. Valid scripts wait in
 * a mutex-guarded queue. Request threads search it in order and remove the first match, so each
 * script answers at most one request.
 */
#include "ScriptedAnswers.h"

#include "SoapAnswer.h"

#include <stdexcept>

namespace {

std::string text(const QJsonObject& object, const char* key)
{
    // A missing or non-string key gives an empty string.
    return object.value(QLatin1String(key)).toString().toStdString();
}

} // namespace

ScriptedAnswers::Script ScriptedAnswers::parse(const QJsonObject& object)
{
    Script script;
    script.operation = text(object, "operation");
    script.service = text(object, "service");
    if (script.operation.empty()) {
        throw std::invalid_argument("falta \"operation\"");
    }
    if (!script.service.empty() && script.service != "recargas" && script.service != "servicios") {
        throw std::invalid_argument("\"service\" debe ser \"recargas\" o \"servicios\"");
    }
    if (object.contains(QLatin1String("delayMs"))) {
        // The -1 default catches a non-number or non-whole value as well as a negative one, so
        // each of these is refused.
        const int delay = object.value(QLatin1String("delayMs")).toInt(-1);
        if (delay < 0) {
            throw std::invalid_argument("\"delayMs\" debe ser un número de milisegundos");
        }
        script.delay = std::chrono::milliseconds(delay);
    }

    // Each kind key found adds one; the last one checked sets the kind, but more than one is
    // refused below.
    int kinds = 0;
    if (object.contains(QLatin1String("raw"))) {
        ++kinds;
        script.kind = Kind::Raw;
        script.raw = text(object, "raw");
        // A raw answer defaults to status 200 and to the SOAP content type.
        script.status = object.value(QLatin1String("status")).toInt(200);
        script.contentType = object.contains(QLatin1String("contentType")) ? text(object, "contentType")
                                                                           : std::string(SoapAnswer::kContentType);
    }
    if (object.contains(QLatin1String("fault"))) {
        ++kinds;
        script.kind = Kind::Fault;
        const QJsonObject fault = object.value(QLatin1String("fault")).toObject();
        // A fault without a code is a server fault; a missing string gives an empty fault string.
        script.faultCode = fault.contains(QLatin1String("code")) ? text(fault, "code") : std::string("SOAP-ENV:Server");
        script.faultString = text(fault, "string");
    }
    if (object.contains(QLatin1String("httpStatus"))) {
        ++kinds;
        script.kind = Kind::HttpStatus;
        script.status = object.value(QLatin1String("httpStatus")).toInt();
        if (script.status < 100 || script.status > 599) {
            throw std::invalid_argument("\"httpStatus\" debe ser un estado HTTP");
        }
    }
    // drop, malformed and dropAfterApplying count only when true; false is the same as absent.
    if (object.value(QLatin1String("drop")).toBool()) {
        ++kinds;
        script.kind = Kind::Drop;
    }
    if (object.value(QLatin1String("malformed")).toBool()) {
        ++kinds;
        script.kind = Kind::Malformed;
    }
    if (object.value(QLatin1String("dropAfterApplying")).toBool()) {
        ++kinds;
        script.kind = Kind::DropAfterApplying;
        if (script.operation == kDescription) {
            throw std::invalid_argument("\"dropAfterApplying\" es para operaciones: una descripción no aplica nada");
        }
    }
    if (kinds > 1) {
        throw std::invalid_argument(
            "solo un tipo de respuesta por guion (raw, fault, httpStatus, drop, malformed, dropAfterApplying)");
    }
    // A delay alone is a valid script and stays Normal, delaying the network's own answer.
    if (kinds == 0 && script.delay.count() == 0) {
        throw std::invalid_argument("el guion no dice qué responder");
    }
    return script;
}

void ScriptedAnswers::add(Script script)
{
    const std::lock_guard lock(m_mutex);
    m_scripts.push_back(std::move(script));
}

std::optional<ScriptedAnswers::Script> ScriptedAnswers::take(const std::string& operation, const std::string& service)
{
    const std::lock_guard lock(m_mutex);
    for (auto script = m_scripts.begin(); script != m_scripts.end(); ++script) {
        // "*" matches any operation name, including the empty one from an unparseable body, but
        // never a description request.
        const bool operationMatches
            = script->operation == operation || (script->operation == "*" && operation != kDescription);
        // An empty service matches either contract. The first match in queue order wins, so
        // scripts for different operations can be queued in any order and each waits for its own
        // request.
        if (operationMatches && (script->service.empty() || script->service == service)) {
            Script taken = std::move(*script);
            m_scripts.erase(script);
            return taken;
        }
    }
    return std::nullopt;
}

std::size_t ScriptedAnswers::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_scripts.size();
}

void ScriptedAnswers::clear()
{
    const std::lock_guard lock(m_mutex);
    m_scripts.clear();
}
