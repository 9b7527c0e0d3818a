/*
 * Converts amount text to a signed count of cents and back. parseCents trims spaces, takes one
 * optional sign, and accepts one '.' or ',' separator with at most two decimals and at most 15
 * digits. Any other character gives no value. format always writes two decimals after a point.
 */
#include "Money.h"

#include <array>
#include <cstdio>

std::optional<std::int64_t> Money::parseCents(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    // A value of -1 means no separator has been seen yet.
    int decimals = -1;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' || c == ',') {
            if (decimals >= 0) {
                return std::nullopt;
            }
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            // The 15-digit cap keeps whole*100 within int64, since 10^15 × 100 = 10^17.
            if (decimals >= 2 || ++digits > 15) {
                return std::nullopt;
            }
            if (decimals >= 0) {
                fraction = fraction * 10 + (c - '0');
                ++decimals;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    // A single decimal counts as tenths: "1.5" gives fraction 5, which becomes 50, for 150 cents.
    // "12," gives 1200, and ",5" gives 50.
    if (decimals == 1) {
        fraction *= 10;
    }
    const std::int64_t cents = whole * 100 + fraction;
    return negative ? -cents : cents;
}

std::string Money::format(std::int64_t cents)
{
    // For example, -150 is written as "-1.50" and 5 as "0.05".
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::array<char, 32> text {};
    std::snprintf(text.data(), text.size(), "%s%lld.%02lld", cents < 0 ? "-" : "",
        static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text.data();
}
