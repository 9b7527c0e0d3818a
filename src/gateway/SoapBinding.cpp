/*
 * Sends SOAP 1.1 calls for one contract. The service address is read from the description at the
 * configured location and cached per location. Each request envelope wraps an operation element
 * that the caller's fill writes. Every parsed answer is loaded into the shared ResponseReader
 * before faults or the HTTP status are judged, and any failed exchange drops the cached address so
 * the next call reads the description again. Failures at every stage are raised as GatewayError
 * with Spanish messages.
 */
#include "SoapBinding.h"

#include "GatewayError.h"
#include "HttpTransport.h"
#include "ResponseReader.h"
#include "XmlRecord.h"

#include <cstring>
#include <sstream>

namespace {

pugi::xml_node childNamed(
    const pugi::xml_node& parent, const char* local, const char* attribute = nullptr, const QByteArray& value = {})
{
    for (const pugi::xml_node& child : parent.children()) {
        // Returns the first child accepted by XmlRecord::named that, when an attribute is given,
        // carries exactly that value. Otherwise it returns a null pugixml node, whose children are
        // empty, so lookups chained on it also yield null nodes.
        if (XmlRecord::named(child, local) && (attribute == nullptr || value == child.attribute(attribute).value())) {
            return child;
        }
    }
    return {};
}

QString faultText(const pugi::xml_node& root)
{
    const pugi::xml_node body = childNamed(root, "Body");
    const pugi::xml_node fault = childNamed(body, "Fault");
    if (!fault) {
        return {};
    }
    const QString text = QString::fromUtf8(childNamed(fault, "faultstring").child_value()).trimmed();
    // A Fault with an empty or missing faultstring still gets a non-empty text, so exchange always
    // treats a Fault as a failure.
    return text.isEmpty() ? QStringLiteral("Fallo SOAP sin descripción") : text;
}

// Whether the URL starts with the scheme given in lower case ("https://"), as libcurl reads it.
bool hasScheme(const QByteArray& url, const char* scheme)
{
    return url.left(static_cast<qsizetype>(std::strlen(scheme))).toLower() == scheme;
}

} // namespace

SoapBinding::SoapBinding(QString componentName, Contract contract, HttpTransport& transport, ResponseReader& reader)
    : m_componentName(std::move(componentName))
    , m_contract(std::move(contract))
    , m_transport(transport)
    , m_reader(reader)
{
}

QByteArray SoapBinding::serviceAddress()
{
    // The cache key is the location exactly as set, untrimmed. A hit skips both the GET and the
    // checks below, which the stored address already passed.
    const auto cached = m_addresses.constFind(m_location);
    if (cached != m_addresses.constEnd()) {
        return cached.value();
    }
    if (m_location.trimmed().isEmpty()) {
        throw GatewayError(
            QStringLiteral("No está configurada la ubicación del servicio %1.").arg(m_contract.serviceName));
    }
    const HttpTransport::Answer answer = m_transport.get(m_location.toUtf8());
    if (answer.status != 200) {
        throw GatewayError(QStringLiteral("No se pudo leer la descripción del servicio en %1 (HTTP %2).")
                               .arg(m_location)
                               .arg(answer.status));
    }
    const XmlAnswer description(answer.body);
    // Because null nodes pass through these lookups, a description lacking the service, the port
    // or the address element reaches the empty-address error below rather than failing here.
    const pugi::xml_node service = childNamed(description.root(), "service", "name", m_contract.serviceName.toUtf8());
    const pugi::xml_node port = childNamed(service, "port", "name", m_contract.portName.toUtf8());
    const QByteArray address = QByteArray(childNamed(port, "address").attribute("location").value()).trimmed();
    if (address.isEmpty()) {
        throw GatewayError(QStringLiteral("La descripción en %1 no tiene el servicio %2 con el puerto %3.")
                               .arg(m_location, m_contract.serviceName, m_contract.portName));
    }
    // The request carries the network's credentials: they go only where HTTP goes, and never in
    // clear text on the word of a description that was itself read securely.
    const bool secure = hasScheme(address, "https://");
    if (!secure && !hasScheme(address, "http://")) {
        throw GatewayError(QStringLiteral("La descripción en %1 da para el servicio %2 una dirección que no es http "
                                          "ni https: %3.")
                               .arg(m_location, m_contract.serviceName, QString::fromUtf8(address)));
    }
    if (!secure && hasScheme(m_location.trimmed().toUtf8(), "https://")) {
        throw GatewayError(QStringLiteral("La descripción en %1 se leyó por https y da para el servicio %2 una "
                                          "dirección http sin cifrar: %3.")
                               .arg(m_location, m_contract.serviceName, QString::fromUtf8(address)));
    }
    // The address is stored only after every check has passed, so a refused description is read
    // again on the next call.
    m_addresses.insert(m_location, address);
    return address;
}

QByteArray SoapBinding::envelope(const QString& operation, const std::function<void(pugi::xml_node)>& fill) const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("SOAP-ENV:Envelope");
    root.append_attribute("xmlns:SOAP-ENV") = "http://schemas.xmlsoap.org/soap/envelope/";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    // The operation element declares the contract namespace as its default, so the unprefixed
    // children that fill appends belong to it.
    pugi::xml_node element = root.append_child("SOAP-ENV:Body").append_child(operation.toUtf8().constData());
    element.append_attribute("xmlns") = m_contract.targetNamespace.toUtf8().constData();
    fill(element);
    std::ostringstream text;
    // The envelope is written without indentation and without pugixml's declaration. A UTF-8
    // declaration is prepended by hand.
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)") + QByteArray::fromStdString(text.str());
}

XmlAnswer SoapBinding::call(
    const QString& operation, const std::function<void(pugi::xml_node)>& fill, Delivery delivery)
{
    const QByteArray address = serviceAddress();
    try {
        return exchange(address, operation, fill, delivery);
    } catch (...) {
        // A service that moved may leave its old address answering errors or pages that are not
        // SOAP: after any failure the next call reads the description again.
        m_addresses.remove(m_location);
        throw;
    }
}

XmlAnswer SoapBinding::exchange(const QByteArray& address, const QString& operation,
    const std::function<void(pugi::xml_node)>& fill, Delivery delivery)
{
    // SOAPAction is the namespace followed directly by the operation name, with no separator. The
    // last argument is true only for AtMostOnce.
    const HttpTransport::Answer answer = m_transport.post(address, envelope(operation, fill),
        {QByteArrayLiteral("Content-Type: text/xml"),
            "SOAPAction: \"" + (m_contract.targetNamespace + operation).toUtf8() + '"'},
        delivery == Delivery::AtMostOnce);

    std::optional<XmlAnswer> parsed;
    try {
        parsed.emplace(answer.body);
    } catch (const GatewayError&) {
        // For a body that is not XML, a non-200 status replaces the parse error with the HTTP
        // status. With 200 the parse error itself is rethrown.
        if (answer.status != 200) {
            throw GatewayError(QStringLiteral("El servicio respondió con el error HTTP %1.").arg(answer.status));
        }
        throw;
    }
    // The tree shows this answer before anything else is decided about it, faults included.
    m_reader.ParseXML(parsed->root());
    // The fault is checked before the status, so a SOAP fault sent with HTTP 500 reaches the
    // caller with its faultstring.
    const QString fault = faultText(parsed->root());
    if (!fault.isEmpty()) {
        throw GatewayError(fault);
    }
    // A well-formed answer without a fault still fails on a non-200 status, though it is already
    // shown in the tree.
    if (answer.status != 200) {
        throw GatewayError(QStringLiteral("El servicio respondió con el error HTTP %1.").arg(answer.status));
    }
    return std::move(*parsed);
}
