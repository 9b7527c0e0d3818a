#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Amounts travel as text ("12424.35"); the network adds and compares them in cents, so a
// balance never drifts by a rounding.
class Money {
public:
    // A point or a comma separates at most two decimals; anything else is not an amount.
    static std::optional<std::int64_t> parseCents(std::string_view text);
    static std::string format(std::int64_t cents);
};
