#include "NetworkAmount.h"

using namespace Qt::Literals::StringLiterals;

std::optional<Currency> NetworkAmount::read(const QString& text)
{
    // The reading of an amount typed at the till, without its exponent: a network amount has none.
    if (text.contains(u'e', Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    std::optional<Currency> amount = Currency::parse(text, u'.');
    return amount ? amount : Currency::parse(text, u',');
}

QString NetworkAmount::text(Currency amount)
{
    const qint64 cents = amount.toScaled(-2);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return u"%1%2.%3"_s.arg(cents < 0 ? u"-"_s : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar(u'0'));
}
