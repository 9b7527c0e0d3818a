/*
 * Builds the network's SOAP answers with pugixml: an envelope with its body, one response element
 * in the service's default namespace, and text elements appended in the caller's order. Every
 * answer is written without indentation. A finished answer can be rewritten with a prefix on each
 * element of its body, and pongs and faults have fixed shapes of their own.
 */
#include "SoapAnswer.h"

#include <sstream>

namespace {

constexpr const char* kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// Returns the Body, so the caller appends exactly one child to it: the response or the Fault.
pugi::xml_node addBody(pugi::xml_document& document)
{
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node envelope = document.append_child("SOAP-ENV:Envelope");
    envelope.append_attribute("xmlns:SOAP-ENV") = kEnvelopeNamespace;
    return envelope.append_child("SOAP-ENV:Body");
}

std::string serialize(const pugi::xml_document& document)
{
    std::ostringstream text;
    // Empty elements as a start and an end tag, the way the network's SOAP stack writes them.
    document.save(text, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return text.str();
}

} // namespace

SoapAnswer::SoapAnswer(const std::string& element, const std::string& targetNamespace)
{
    m_response = addBody(m_document).append_child(element.c_str());
    m_response.append_attribute("xmlns") = targetNamespace.c_str();
}

std::string SoapAnswer::text() const
{
    return serialize(m_document);
}

pugi::xml_node SoapAnswer::add(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node element = parent.append_child(name);
    // An empty text leaves no text node, which serialize then writes as a start and an end tag.
    if (!text.empty()) {
        element.text().set(text.c_str());
    }
    return element;
}

std::string SoapAnswer::prefixed(const std::string& answer, const std::string& prefix)
{
    pugi::xml_document document;
    // Blank values are kept: an answer echoes some request values as they were sent.
    document.load_buffer(answer.data(), answer.size(),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    // Follows the layout addBody makes: Envelope, then Body, then the response. If the text fails
    // to parse these are null nodes, the attribute is missing and the answer comes back unchanged.
    pugi::xml_node response = document.document_element().first_child().first_child();
    const pugi::xml_attribute declared = response.attribute("xmlns");
    if (!declared) {
        return answer;
    }
    response.append_attribute(("xmlns:" + prefix).c_str()) = declared.value();
    response.remove_attribute(declared);
    // descendant-or-self includes the response itself; only element names change, so a text such
    // as Pong stays. Example with prefix ns1: <Pong xmlns=...>Pong</Pong> becomes <ns1:Pong
    // xmlns:ns1=...>Pong</ns1:Pong>.
    for (const pugi::xpath_node& element : response.select_nodes("descendant-or-self::*")) {
        element.node().set_name((prefix + ":" + element.node().name()).c_str());
    }
    return serialize(document);
}

std::string SoapAnswer::pong(const std::string& targetNamespace)
{
    SoapAnswer answer("Pong", targetNamespace);
    answer.m_response.text().set("Pong");
    return answer.text();
}

// Both elements are always written, empty when their text is empty, and no default namespace is
// declared, which is why prefixed() leaves a fault as it is.
std::string SoapAnswer::fault(const std::string& code, const std::string& description)
{
    pugi::xml_document document;
    pugi::xml_node fault = addBody(document).append_child("SOAP-ENV:Fault");
    add(fault, "faultcode", code);
    add(fault, "faultstring", description);
    return serialize(document);
}
