/*
 * Turns a raw service answer into a parsed pugixml tree. asUtf8 reads the encoding named in the
 * XML declaration and re-encodes the bytes as UTF-8, and the constructor then hands them to
 * pugixml with the encoding fixed to UTF-8, so pugixml never picks one on its own. An encoding Qt
 * cannot decode, bytes that do not parse, or a tree without a root element all end in a
 * GatewayError.
 */
#include "XmlAnswer.h"

#include "CodePage.h"
#include "GatewayError.h"

#include <QStringDecoder>

namespace {

// The encoding named in the XML declaration, lower case; empty when there is none.
QByteArray declaredEncoding(const QByteArray& raw)
{
    // Only the text before the first "?>" is searched, and a missing "?>" means no declaration.
    // Example: `<?xml version="1.0" encoding='ISO-8859-1'?>` yields `iso-8859-1`.
    const qsizetype close = raw.indexOf("?>");
    const QByteArray declaration = close < 0 ? QByteArray() : raw.left(close).trimmed();
    if (!declaration.startsWith("<?xml")) {
        return {};
    }
    const qsizetype key = declaration.indexOf("encoding");
    qsizetype at = key < 0 ? -1 : declaration.indexOf('=', key);
    if (at < 0) {
        return {};
    }
    // Step past "=" and any blanks or tabs; the value must open with either quote, and the same
    // quote closes it.
    ++at;
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t')) {
        ++at;
    }
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
        return {};
    }
    const qsizetype end = declaration.indexOf(declaration[at], at + 1);
    return end < 0 ? QByteArray() : declaration.mid(at + 1, end - at - 1).toLower();
}

// The answer as UTF-8, whatever it declared.
QByteArray asUtf8(const QByteArray& raw)
{
    const QByteArray encoding = declaredEncoding(raw);
    // No declaration, or none naming an encoding, means XML's default UTF-8, and those bytes pass
    // through untouched.
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8") {
        return raw;
    }
    // Windows-1252 goes through the module's own table rather than Qt's decoder.
    if (encoding == "windows-1252" || encoding == "cp1252") {
        return CodePage::fromWindows1252(raw).toUtf8();
    }
    // Any other name is looked up by Qt; a name it does not know throws instead of parsing text
    // decoded wrongly.
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) {
        throw GatewayError(QStringLiteral("La respuesta del servicio viene en una codificación desconocida (%1).")
                               .arg(QString::fromLatin1(encoding)));
    }
    return QString(decoder.decode(raw)).toUtf8();
}

} // namespace

XmlAnswer::XmlAnswer(const QByteArray& raw)
{
    const QByteArray utf8 = asUtf8(raw);
    // encoding_utf8 matches the conversion above, and parse_comments keeps comment nodes in the
    // tree.
    const pugi::xml_parse_result result = m_document.load_buffer(utf8.constData(),
        static_cast<std::size_t>(utf8.size()), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
    // A tree without a root element is refused even when the parse itself reports success.
    if (!result || m_document.document_element().empty()) {
        throw GatewayError(QStringLiteral("La respuesta del servicio no es un documento XML válido: %1.")
                               .arg(QString::fromUtf8(result.description())));
    }
}
