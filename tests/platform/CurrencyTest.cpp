/*
 * Checks how Currency reads amounts from text and converts between its units and scaled integer
 * columns. The expected values use four decimals per unit, so 1500.5 is 15005000 units.
 */
#include "Currency.h"

#include <QString>

#include <gtest/gtest.h>

TEST(Currency, ReadsAmountsLikeTheHost)
{
    // units is nullopt where parse must refuse the text. Only the given separator is a decimal
    // mark, so "1500.5" fails with ','. A fifth decimal rounds as shown: 0.00005 gives 0 and
    // 0.00015 gives 2. 922337203685477.5807 is the largest value accepted.
    const struct {
        const char16_t* text;
        char16_t separator;
        std::optional<qint64> units;
    } cases[] = {
        {u"1500.5", u'.', 15005000},
        {u"1500,5", u',', 15005000},
        {u"1500.5", u',', std::nullopt},
        {u"  -12.34 ", u'.', -123400},
        {u"12,345.50", u'.', std::nullopt},
        {u"0.00005", u'.', 0},
        {u"0.00015", u'.', 2},
        {u"1E3", u'.', 10000000},
        {u".5", u'.', 5000},
        {u"", u'.', std::nullopt},
        {u".", u'.', std::nullopt},
        {u"12a", u'.', std::nullopt},
        {u"922337203685477.5807", u'.', 9223372036854775807LL},
        {u"922337203685478", u'.', std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Currency::parse(QString::fromUtf16(c.text), QChar(c.separator));
        EXPECT_EQ(parsed ? std::optional(parsed->units()) : std::nullopt, c.units)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Currency, ConvertsBetweenColumnScales)
{
    // Scale -2 means two decimals, so 150050 is 1500.50.
    EXPECT_EQ(Currency::fromScaled(150050, -2).units(), 15005000);
    EXPECT_EQ(Currency::fromUnits(15005000).toScaled(-2), 150050);
    // Half a cent goes away from zero when a value is stored with two decimals.
    EXPECT_EQ(Currency::fromUnits(15005050).toScaled(-2), 150051);
    EXPECT_EQ(Currency::fromUnits(-15005050).toScaled(-2), -150051);
}
