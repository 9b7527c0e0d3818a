#pragma once

#include <pugixml.hpp>

#include <string>

// An answer of the network: the operation's response element in the service's namespace as
// the default namespace, so every element inside it is written without a prefix. The till
// finds values by element names exactly as written; a prefixed name would not be found.
class SoapAnswer {
public:
    static constexpr const char* kContentType = "text/xml; charset=utf-8";

    SoapAnswer(const std::string& element, const std::string& targetNamespace);

    pugi::xml_node response() const { return m_response; }
    std::string text() const;

    // Appends an element holding the text (an empty element when the text is empty).
    static pugi::xml_node add(pugi::xml_node parent, const char* name, const std::string& text = {});

    static std::string pong(const std::string& targetNamespace);
    static std::string fault(const std::string& code, const std::string& description);

private:
    pugi::xml_document m_document;
    pugi::xml_node m_response;
};
