/*
 * Tests TicketLayout's byte helpers for a 40-column ticket. Centrado pads the front with half the
 * missing width. AlinearDerecha trims a value and right-aligns it in 15 bytes. doubleHeightLine
 * and styledHeader wrap text in the double-height commands, and colones puts the 0x9B byte before
 * an amount. All widths count raw bytes, control bytes included, and no helper cuts text that is
 * too long.
 */
#include "TicketLayout.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Length of the text in bytes and the blanks Centrado must put in front of it.
struct CentringCase {
    qsizetype length;
    qsizetype blanks;
};

class CentradoTest : public ::testing::TestWithParam<CentringCase> { };

} // namespace

// The blanks are (40 - length) / 2 with the half dropped: 21 bytes give 9. Text of 40 bytes or
// more gets none and is never cut.
TEST_P(CentradoTest, PutsHalfTheMissingWidthInFrontAndNothingBehind)
{
    const CentringCase c = GetParam();
    const QByteArray text(c.length, 'x');
    EXPECT_EQ(TicketLayout::Centrado(text), QByteArray(c.blanks, ' ') + text);
}

// Cases are named after their length, e.g. Bytes21, so a failure shows which width broke.
INSTANTIATE_TEST_SUITE_P(TicketLayout, CentradoTest,
    ::testing::Values(CentringCase {0, 20}, CentringCase {19, 10}, CentringCase {20, 10}, CentringCase {21, 9},
        CentringCase {39, 0}, CentringCase {40, 0}, CentringCase {41, 0}, CentringCase {45, 0}),
    [](const ::testing::TestParamInfo<CentringCase>& test) { return "Bytes" + std::to_string(test.param.length); });

TEST(TicketLayout, CentradoCountsControlBytesAndTheColonSign)
{
    // "Monto de Recarga: " + colón + "1000" is 23 bytes: 8 blanks.
    EXPECT_EQ(TicketLayout::Centrado("Monto de Recarga: \x9B"
                                     "1000"),
        "        Monto de Recarga: \x9B"
        "1000"_ba);
    // Six bytes, three of them a command that prints nothing, still give (40 - 6) / 2 = 17 blanks.
    EXPECT_EQ(TicketLayout::Centrado("\x1B\x21\x10"
                                     "abc"),
        QByteArray(17, ' ')
            + "\x1B\x21\x10"
              "abc");
}

TEST(TicketLayout, AlinearDerechaTrimsBlanksAndControlBytesAndCountsTheColonSign)
{
    struct Case {
        QByteArray value;
        QByteArray aligned;
    };
    // The output is 15 bytes: "\x9B1,000.00" is 9 bytes, so 6 blanks. Tabs, CR LF and NUL are
    // trimmed, but the blank inside "1 500.5" stays. 15 bytes and more come back unpadded and
    // uncut, and a value of only blanks and control bytes becomes 15 blanks.
    const Case cases[] = {
        {"  \x9B"
         "1,000.00"_ba,
            "      \x9B"
            "1,000.00"_ba},
        {"\t\x9B"
         "5.00\r\n\x00"_ba,
            "          \x9B"
            "5.00"_ba},
        {"\x9B"
         "1 500.5  "_ba,
            "       \x9B"
            "1 500.5"_ba},
        {"\x9B"
         "12,345,678.00"_ba,
            " \x9B"
            "12,345,678.00"_ba},
        {"\x9B"
         "123,456,789.00"_ba,
            "\x9B"
            "123,456,789.00"_ba},
        {"\x9B"
         "123,456,789,012.00"_ba,
            "\x9B"
            "123,456,789,012.00"_ba},
        {"  \x1F "_ba, QByteArray(15, ' ')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TicketLayout::AlinearDerecha(c.value), c.aligned) << c.value.toHex(' ').toStdString();
    }
}

TEST(TicketLayout, DoubleHeightLineCentresTheStartCommandWithTheText)
{
    // The start command is centred with the text, 3 + 12 = 15 bytes giving 12 blanks, and the
    // closing command comes after the text.
    EXPECT_EQ(
        TicketLayout::doubleHeightLine("Tuyo Prepago"), QByteArray(12, ' ') + "\x1B\x21\x10Tuyo Prepago\x1B\x21\x01");
}

TEST(TicketLayout, OnlyTheExactStyleNegritaPrintsDoubleHeight)
{
    const QByteArray kolbi = "ICE Kolbi Prepago";
    // With its start command the header is 20 bytes, so 10 blanks; the plain 17 bytes get 11.
    EXPECT_EQ(TicketLayout::styledHeader(kolbi, u"Negrita"_s),
        QByteArray(10, ' ') + "\x1B\x21\x10ICE Kolbi Prepago\x1B\x21\x01");
    // The style must match "Negrita" exactly; case, a trailing blank or an empty style give the
    // plain centred line.
    for (const QString& other : {u"negrita"_s, u"Negrita "_s, u"Normal"_s, QString()}) {
        EXPECT_EQ(TicketLayout::styledHeader(kolbi, other), QByteArray(11, ' ') + kolbi) << other.toStdString();
    }
}

TEST(TicketLayout, ColonSignIsTheCp437CentByteInFrontOfTheAmount)
{
    EXPECT_EQ(TicketLayout::colones(u"1,000.00"_s),
        "\x9B"
        "1,000.00"_ba);
}
