/*
 * Checks NumberText's text-to-integer reads at 32 and 64 bits. The cases accept leading blanks, a
 * sign, and hexadecimal after "$" or "0x". They refuse empty text, trailing blanks, decimals and
 * values out of range.
 */
#include "NumberText.h"

#include <QString>

#include <limits>

#include <gtest/gtest.h>

TEST(NumberText, ReadsWholeNumbersLikeTheHost)
{
    // value is nullopt where toInteger must refuse the text. "$FFFFFFFF" is taken as the 32-bit
    // pattern and gives -1, while decimal 2147483648 is refused as too large.
    const struct {
        const char16_t* text;
        std::optional<int> value;
    } cases[] = {
        {u"05", 5},
        {u"  25", 25},
        {u"-7", -7},
        {u"+7", 7},
        {u"$1F", 31},
        {u"0x10", 16},
        {u"$FFFFFFFF", -1},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt},
        {u"", std::nullopt},
        {u"ABR", std::nullopt},
        {u"25 ", std::nullopt},
        {u"1.0", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::toInteger(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(NumberText, ReadsReceiptNumbersBeyondThirtyTwoBits)
{
    // The same limits at 64 bits. A twelve-digit receipt number fits, and a minus between digits
    // is refused.
    const struct {
        const char16_t* text;
        std::optional<qint64> value;
    } cases[] = {
        {u"202612120001", 202612120001},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"$FFFFFFFFFFFFFFFF", -1},
        {u"12-3", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::toInteger64(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    }
}
