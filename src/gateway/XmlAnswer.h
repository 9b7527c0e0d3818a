#pragma once

#include <QByteArray>

#include <pugixml.hpp>

// A raw service answer parsed as XML. The declared encoding is honoured (pugixml alone would
// read Windows-1252 bytes as UTF-8); comments are kept because they are part of the answer's
// tree, and whitespace between elements is dropped.
class XmlAnswer {
public:
    // Throws a GatewayError when the bytes are not well-formed XML.
    explicit XmlAnswer(const QByteArray& raw);

    pugi::xml_node root() const { return m_document.document_element(); }

private:
    pugi::xml_document m_document;
};
