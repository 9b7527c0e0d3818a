/*
 * Reads a SOAP request by local names: the part of each element name before its last colon is
 * dropped, and namespaces are never checked. The parsed document is held by a shared pointer, so
 * the operation node, a handle into that document, stays valid for every copy of the request.
 */
#include "SoapRequest.h"

namespace {

std::string_view localName(const pugi::xml_node& node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns the first matching element or a null node; a null parent has no children, so a chain of
// lookups through a missing step ends in a null node instead of failing.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local)
{
    for (const pugi::xml_node& node : parent.children()) {
        if (node.type() == pugi::node_element && localName(node) == local) {
            return node;
        }
    }
    return {};
}

pugi::xml_node firstElement(const pugi::xml_node& parent)
{
    for (const pugi::xml_node& node : parent.children()) {
        if (node.type() == pugi::node_element) {
            return node;
        }
    }
    return {};
}

} // namespace

std::optional<SoapRequest> SoapRequest::parse(const std::string& body)
{
    auto document = std::make_shared<pugi::xml_document>();
    if (!document->load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_auto)) {
        return std::nullopt;
    }
    const pugi::xml_node envelope = firstElement(*document);
    if (localName(envelope) != "Envelope") {
        return std::nullopt;
    }
    // A missing Body gives a null node, whose first element is null too, so both cases return
    // nothing.
    const pugi::xml_node operation = firstElement(child(envelope, "Body"));
    if (!operation) {
        return std::nullopt;
    }
    return SoapRequest(std::move(document), operation);
}

SoapRequest::SoapRequest(std::shared_ptr<pugi::xml_document> document, pugi::xml_node operation)
    : m_document(std::move(document))
    , m_operation(operation)
{
}

std::string SoapRequest::operation() const
{
    return std::string(localName(m_operation));
}

std::string SoapRequest::raw(std::initializer_list<std::string_view> path) const
{
    pugi::xml_node node = m_operation;
    for (const std::string_view name : path) {
        node = child(node, name);
    }
    std::string text;
    // Only direct text and CDATA children are joined, so text inside nested elements is left out;
    // an element that has children but no text of its own gives an empty string.
    for (const pugi::xml_node& part : node.children()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
            text += part.value();
        }
    }
    return text;
}

std::string SoapRequest::value(std::initializer_list<std::string_view> path) const
{
    const std::string text = raw(path);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    // Example: " 1000\r\n" becomes "1000"; a text made only of blanks becomes empty.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
