/*
 * Reads and writes the run-wide answer shape as a JSON object with the keys "prefijo" and
 * "saldos". parse rejects any other key, a non-text prefix, a prefix that is not a valid XML
 * prefix, and an unknown balances name, each by throwing std::invalid_argument. A missing key
 * keeps its default: an empty prefix or AsSeeded. Both directions use one table of enum values and
 * names, so the result of toJson parses back to the same shape.
 */
#include "AnswerShape.h"

#include <QString>

#include <array>
#include <stdexcept>
#include <utility>

namespace {

const QLatin1String kPrefix("prefijo");
const QLatin1String kBalances("saldos");

constexpr std::array<std::pair<AnswerShape::Balances, const char*>, 3> kBalanceNames = {{
    {AnswerShape::Balances::AsSeeded, "comoSemilla"},
    {AnswerShape::Balances::FirstValueEmpty, "primerValorVacio"},
    {AnswerShape::Balances::None, "sinSaldos"},
}};

// Only ASCII letters and the underscore are accepted here, a narrower set than XML names allow.
bool isNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// An XML prefix: a name without a colon, and none of the reserved ones that start with "xml".
bool isPrefix(const QString& text)
{
    // For example, "ns1" and "a.b-c" are accepted, while "1ns", "xmlns", "XMLx" and "a:b" are
    // rejected.
    if (text.isEmpty() || !isNameStart(text.front()) || text.startsWith(QLatin1String("xml"), Qt::CaseInsensitive)) {
        return false;
    }
    for (const QChar c : text) {
        if (!isNameStart(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'.') {
            return false;
        }
    }
    return true;
}

} // namespace

AnswerShape AnswerShape::parse(const QJsonObject& object)
{
    for (auto key = object.begin(); key != object.end(); ++key) {
        // Unknown keys are checked before anything else, so a misspelled key is reported even if
        // the other values are valid.
        if (key.key() != kPrefix && key.key() != kBalances) {
            throw std::invalid_argument("la forma no conoce \"" + key.key().toStdString() + "\"");
        }
    }
    AnswerShape shape;
    // A missing "prefijo" passes this check and then reads as empty text, which means no prefix.
    if (object.contains(kPrefix) && !object.value(kPrefix).isString()) {
        throw std::invalid_argument("\"prefijo\" debe ser un texto");
    }
    const QString prefix = object.value(kPrefix).toString();
    if (!prefix.isEmpty() && !isPrefix(prefix)) {
        throw std::invalid_argument(
            "\"prefijo\" debe ser un prefijo XML (letras, dígitos, _ - .): " + prefix.toStdString());
    }
    shape.prefix = prefix.toStdString();
    if (object.contains(kBalances)) {
        // A "saldos" value that is not a string reads as empty text, matches no name and throws.
        const QString name = object.value(kBalances).toString();
        bool known = false;
        // There is no break, but the names are distinct, so at most one entry matches.
        for (const auto& [balances, text] : kBalanceNames) {
            if (name == QLatin1String(text)) {
                shape.balances = balances;
                known = true;
            }
        }
        if (!known) {
            throw std::invalid_argument(
                "\"saldos\" debe ser \"comoSemilla\", \"primerValorVacio\" o \"sinSaldos\": " + name.toStdString());
        }
    }
    return shape;
}

QJsonObject AnswerShape::toJson() const
{
    QString balancesName;
    for (const auto& [value, text] : kBalanceNames) {
        if (value == balances) {
            balancesName = QLatin1String(text);
        }
    }
    // Both keys are always written, including an empty prefix.
    return {{kPrefix, QString::fromStdString(prefix)}, {kBalances, balancesName}};
}
