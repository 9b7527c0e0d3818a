#pragma once

#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

// Fixed-point money with four decimals, the way the host stores currency values:
// no binary fractions, so 1500.50 stays 1500.50.
class Currency {
public:
    static constexpr qint64 kUnitsPerWhole = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    // value × 10^scale (scale ≤ 0 for the decimals of a NUMERIC column), rounded to four decimals.
    static Currency fromScaled(qint64 value, int scale);

    // The host's conversion of a typed amount: blanks around it, a sign, digits with the
    // workstation's decimal separator, an optional exponent. No thousands separators.
    static std::optional<Currency> parse(QStringView text, QChar decimalSeparator);
    // The same reading, where a text that is no amount is a ConversionError for the cashier.
    static Currency fromText(QStringView text, QChar decimalSeparator);

    constexpr qint64 units() const { return m_units; }
    // The value as a scaled integer with the given number of decimals, rounded half away from zero.
    qint64 toScaled(int scale) const;
    double toDouble() const { return static_cast<double>(m_units) / kUnitsPerWhole; }

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 units)
        : m_units(units)
    {
    }

    qint64 m_units = 0;
};
