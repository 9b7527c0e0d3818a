/*
 * Reads whole numbers from text with one parser, read, which skips leading blanks, takes a sign
 * and a hexadecimal prefix, and checks the range digit by digit. toInteger and toInteger64 return
 * its result at 32 or 64 bits, and wholeNumber and typedWholeNumber turn a failed reading into the
 * cashier's ConversionError.
 */
#include "NumberText.h"

#include "RedTevoError.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

ConversionError notWholeNumber(QStringView text)
{
    return ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(text));
}

} // namespace

int NumberText::wholeNumber(QStringView text)
{
    const auto number = toInteger(text);
    if (!number) {
        throw notWholeNumber(text);
    }
    return *number;
}

int NumberText::typedWholeNumber(QStringView text)
{
    // Trimming both ends and allowing only ASCII digits rejects "-5", "$A" or "1 2" before read
    // sees them; read by itself would accept a sign or prefix and fail on a trailing blank.
    const QStringView digits = text.trimmed();
    const bool decimal = !digits.isEmpty()
        && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const auto number = decimal ? toInteger(digits) : std::nullopt;
    if (!number) {
        throw notWholeNumber(text);
    }
    return *number;
}

std::optional<int> NumberText::toInteger(QStringView text)
{
    const auto value = read(text, 32);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<qint64> NumberText::toInteger64(QStringView text)
{
    return read(text, 64);
}

std::optional<qint64> NumberText::read(QStringView text, int bits)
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
    // Nothing after the blanks, sign or prefix, as in "", "-" or "0x", is no number.
    if (i == text.size()) {
        return std::nullopt;
    }
    // Magnitudes are gathered unsigned, so the most negative value of the range fits.
    const std::uint64_t pattern
        = bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t {1} << bits) - 1;
    // For 32 bits the pattern is 4294967295: decimal allows up to 2147483647, or 2147483648 when
    // negative, and hexadecimal allows the whole pattern.
    const std::uint64_t limit = base == 16 ? pattern : (negative ? pattern / 2 + 1 : pattern / 2);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        // Only ASCII characters count as decimal digits, and the letters a to f count only in base
        // 16; any other character, a trailing blank included, fails.
        const int digit = text[i].unicode() < 0x80 ? QChar(text[i]).digitValue() : -1;
        const int hexDigit = (text[i] >= u'a' && text[i] <= u'f') ? text[i].unicode() - u'a' + 10
            : (text[i] >= u'A' && text[i] <= u'F')                ? text[i].unicode() - u'A' + 10
                                                                  : -1;
        const int d = digit >= 0 ? digit : (base == 16 ? hexDigit : -1);
        if (d < 0) {
            return std::nullopt;
        }
        // Tests value * base + d <= limit without overflowing. Positive "2147483648" stops at
        // value 214748364, since (2147483647 - 8) / 10 is 214748363; the negative limit gives
        // 214748364, so "-2147483648" passes.
        if (value > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base)) {
            return std::nullopt;
        }
        value = value * base + d;
    }
    if (base == 16) {
        // The bit pattern read as a signed number of its width ($FFFFFFFF is -1).
        const std::int64_t signedValue = bits == 64
            ? static_cast<std::int64_t>(value)
            : static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
        return negative ? -signedValue : signedValue;
    }
    // Negating in unsigned arithmetic wraps, so a magnitude of 2147483648 becomes -2147483648
    // without signed overflow.
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}
