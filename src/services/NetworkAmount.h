#pragma once

#include "Currency.h"

#include <QString>

#include <optional>

// Amounts as the public-services network writes and reads them: digits and a decimal point or
// comma, no thousands separators ("12424.35"). The journal keeps the network's own texts, so a
// payment's amount reads the same from either side.
class NetworkAmount {
public:
    // Nothing for a text that is no amount.
    static std::optional<Currency> read(const QString& text);
    // Two decimals after a point, as the network takes totals.
    static QString text(Currency amount);
};
