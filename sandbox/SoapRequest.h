#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A request as the network reads it: by local element names, whatever prefixes or namespaces
// the client chose, so every ordinary SOAP client is understood.
class SoapRequest {
public:
    // Nothing when the body is not XML or has no element inside a SOAP body.
    static std::optional<SoapRequest> parse(const std::string& body);

    std::string operation() const;
    // The text of the element at this path of local names below the operation's element, as
    // sent; empty when it is absent.
    std::string raw(std::initializer_list<std::string_view> path) const;
    // The same text without surrounding blanks, for comparing with what the network holds.
    std::string value(std::initializer_list<std::string_view> path) const;

private:
    SoapRequest(std::shared_ptr<pugi::xml_document> document, pugi::xml_node operation);

    std::shared_ptr<pugi::xml_document> m_document;
    pugi::xml_node m_operation;
};
