#include "NumberText.h"

#include "RedTevoError.h"

#include <cstdint>
#include <limits>

int NumberText::wholeNumber(QStringView text)
{
    const auto number = toInteger(text);
    if (!number) {
        throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(text));
    }
    return *number;
}

std::optional<int> NumberText::toInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // Hexadecimal covers the whole 32-bit pattern ($FFFFFFFF is -1); decimal stops at the range.
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i].unicode() < 0x80 ? QChar(text[i]).digitValue() : -1;
        const int hexDigit = (text[i] >= u'a' && text[i] <= u'f') ? text[i].unicode() - u'a' + 10
            : (text[i] >= u'A' && text[i] <= u'F')                ? text[i].unicode() - u'A' + 10
                                                                  : -1;
        const int d = digit >= 0 ? digit : (base == 16 ? hexDigit : -1);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * base + d;
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (base == 16) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    return static_cast<int>(negative ? -value : value);
}
