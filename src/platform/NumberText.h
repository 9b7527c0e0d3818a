#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// Whole numbers typed or stored as text, read the way the host reads them: leading blanks,
// a sign, decimal digits or hexadecimal after "$" or "0x"; nothing may follow.
class NumberText {
public:
    static std::optional<int> toInteger(QStringView text);
    // The same reading over 64 bits, for the long numbers the network gives (receipts).
    static std::optional<qint64> toInteger64(QStringView text);
    // The same reading, where a text that is no whole number is a ConversionError for the cashier.
    static int wholeNumber(QStringView text);
    // A number the cashier types, to be sent and printed: decimal digits only, with blanks around
    // them; a sign, "$", "0x" or anything else is the same ConversionError as above.
    static int typedWholeNumber(QStringView text);

private:
    // Decimal stops at the signed range of `bits`; hexadecimal covers the whole bit pattern.
    static std::optional<qint64> read(QStringView text, int bits);
};
