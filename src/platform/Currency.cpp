/*
 * Converts between Currency's four-decimal integer units and scaled integers or typed text. The
 * arithmetic runs in 128-bit integers, so multiplying by powers of ten cannot overflow before a
 * result is checked or narrowed. Reading rounds half to even, and toScaled rounds half away from
 * zero. parse collects the digits and an exponent, then shifts the digits into units.
 */
#include "Currency.h"

#include "RedTevoError.h"

#include <QString>

#include <limits>

namespace {

using Wide = __int128;

// The largest amount a Currency holds, in units; parse refuses anything above it.
constexpr Wide kMaxUnits = std::numeric_limits<qint64>::max();

// Repeated multiplication; an exponent of zero or below gives 1.
Wide powerOfTen(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// Divides keeping the nearest value; an exact half goes to the even neighbour, as the
// host's floating-point unit rounds.
Wide divideRoundingHalfEven(Wide value, Wide divisor)
{
    Wide quotient = value / divisor;
    const Wide twiceRest = 2 * (value % divisor);
    // Example with divisor 10. For 25 the quotient is 2 and twice the rest is 10, equal to the
    // divisor, and 2 is even, so the result stays 2. For 35 the quotient 3 is odd, so it becomes
    // 4. For 26 twice the rest is 12, over 10, so it becomes 3.
    if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

} // namespace

Currency Currency::fromScaled(qint64 value, int scale)
{
    // The four decimals of units are added to the value's own scale. Value 12345 at scale -2
    // (123.45) shifts by 2 to 1234500 units. At scale -6 it shifts by -2 and is divided by 100,
    // giving 123.
    const int shift = scale + 4;
    if (shift >= 0) {
        return Currency(static_cast<qint64>(value * powerOfTen(shift)));
    }
    // Rounding the magnitude and then restoring the sign keeps ties symmetric around zero.
    const Wide magnitude = divideRoundingHalfEven(value < 0 ? -Wide(value) : Wide(value), powerOfTen(-shift));
    return Currency(static_cast<qint64>(value < 0 ? -magnitude : magnitude));
}

qint64 Currency::toScaled(int scale) const
{
    const int shift = 4 + scale; // decimals dropped
    if (shift <= 0) {
        // A shift of zero or below means the target keeps more digits than units carry, so the
        // units are multiplied exactly.
        return static_cast<qint64>(m_units * powerOfTen(-shift));
    }
    const Wide divisor = powerOfTen(shift);
    // (2m + d) / 2d rounds the magnitude half away from zero. Example at scale -2: 1234567 units
    // give (2469134 + 100) / 200 = 12346, and 50 units give (100 + 100) / 200 = 1.
    const Wide magnitude = ((m_units < 0 ? -Wide(m_units) : Wide(m_units)) * 2 + divisor) / (2 * divisor);
    return static_cast<qint64>(m_units < 0 ? -magnitude : magnitude);
}

Currency Currency::fromText(QStringView text, QChar decimalSeparator)
{
    const auto value = parse(text, decimalSeparator);
    if (!value) {
        throw ConversionError(QStringLiteral("'%1' no es un valor de moneda válido").arg(text));
    }
    return *value;
}

std::optional<Currency> Currency::parse(QStringView text, QChar decimalSeparator)
{
    // Blanks around the amount are dropped. Inside it, any character that is neither a digit nor
    // the first separator ends the number part.
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    int integerDigits = 0;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only ASCII digits count, so digits from other scripts end the number.
        if (c.isDigit() && c.unicode() < 0x80) {
            digits.append(c);
            // Counts the digits before the separator, which fixes where the decimal point sits in
            // `digits`.
            integerDigits += seenSeparator ? 0 : 1;
        } else if (c == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        const qsizetype exponentStart = i;
        // Accumulation stops once the exponent reaches 1000, so it cannot overflow; any digits
        // left after that fail the check that the whole text was read.
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80 && exponent < 1000; ++i) {
            exponent = exponent * 10 + text[i].digitValue();
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }

    // Leading zeros carry nothing and would only make the arithmetic below overflow sooner.
    qsizetype firstSignificant = 0;
    // At least one digit is kept, so "000" becomes "0".
    while (firstSignificant < digits.size() - 1 && digits[firstSignificant] == u'0') {
        ++firstSignificant;
    }
    const QStringView significant = QStringView(digits).mid(firstSignificant);
    const int droppedLeading = static_cast<int>(firstSignificant);
    // How far the significant digits move to become units. Example: "12,5" with separator ','
    // gives digits "125" and two integer digits, so shift = 2 + 0 + 4 - 3 = 3 and the result is
    // 125000 units.
    const int shift = (integerDigits - droppedLeading) + exponent + 4 - static_cast<int>(significant.size());
    // These limits keep the arithmetic below within 128 bits. Past them only zero is accepted, as
    // in "0e999".
    if (significant.size() > 30 || shift > 20) {
        return significant == u"0" ? std::optional(Currency()) : std::nullopt;
    }
    Wide mantissa = 0;
    for (QChar c : significant) {
        mantissa = mantissa * 10 + c.digitValue();
    }
    Wide units = shift >= 0 ? mantissa * powerOfTen(shift)
                            : (shift < -38 ? 0 : divideRoundingHalfEven(mantissa, powerOfTen(-shift)));
    // Checked before narrowing. The negative side uses the same limit, so the lowest qint64 is
    // never produced.
    if (units > kMaxUnits) {
        return std::nullopt;
    }
    return Currency(static_cast<qint64>(negative ? -units : units));
}
