#pragma once

#include <pugixml.hpp>

#include <string>

// An answer of the network: the operation's response element in the service's namespace as
// the default namespace, so every element inside it is written without a prefix. The till
// finds values by element names exactly as written; a prefixed name would not be found, which
// is why prefixes are a shape a run asks for, not the rule.
class SoapAnswer {
public:
    static constexpr const char* kContentType = "text/xml; charset=utf-8";

    SoapAnswer(const std::string& element, const std::string& targetNamespace);

    pugi::xml_node response() const { return m_response; }
    std::string text() const;

    // Appends an element holding the text (an empty element when the text is empty).
    static pugi::xml_node add(pugi::xml_node parent, const char* name, const std::string& text = {});

    // The same answer with every element inside the body written with the prefix, bound to
    // the namespace the answer declared as the default: the same document to a reader that
    // resolves namespaces, other names to one that reads them as written. A fault, which
    // declares no default namespace, stays as it is.
    static std::string prefixed(const std::string& answer, const std::string& prefix);

    static std::string pong(const std::string& targetNamespace);
    static std::string fault(const std::string& code, const std::string& description);

private:
    pugi::xml_document m_document;
    pugi::xml_node m_response;
};
