#include "CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, WritesTheHostBytesForAccentsAndSigns)
{
    EXPECT_EQ(
        CodePage::toWindows1252(QStringLiteral("Cédula Nº ¢ €")), QByteArray::fromHex("43E964756C61204EBA20A22080"));
}

TEST(CodePage, KeepsOneByteForEveryCharacterItCannotWrite)
{
    // A character outside the code page must not shift the columns of a fixed-width field.
    EXPECT_EQ(CodePage::toWindows1252(QStringLiteral("a→b😀c")), QByteArray("a?b?c"));
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        all.append(static_cast<char>(byte));
    }
    const QString text = CodePage::fromWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text[0xF3], QChar(u'ó'));
    EXPECT_EQ(text[0x80], QChar(u'€'));
    EXPECT_EQ(CodePage::toWindows1252(text), all);
}

TEST(CodePage, WritesReceiptTextInThePrintersTable)
{
    // The Spanish letters the receipts need, the cent sign the printer shows for 0x9B, and one
    // byte of "?" for what code page 437 lacks (capital A with accent, the euro sign).
    EXPECT_EQ(CodePage::toCp437(QStringLiteral("éíáóúñÑÉ¢ Cédula Nº ÁÍ€")),
        QByteArray::fromHex("82A1A0A2A3A4A5909B20438264756C61204EA7203F3F3F"));
    EXPECT_EQ(CodePage::encode(QStringLiteral("Cédula"), CodePage::Table::Cp437),
        QByteArray("C\x82"
                   "dula"));
    EXPECT_EQ(CodePage::encode(QStringLiteral("Cédula"), CodePage::Table::Windows1252),
        QByteArray("C\xE9"
                   "dula"));
}

TEST(CodePage, EveryCp437ByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        all.append(static_cast<char>(byte));
    }
    const QString text = CodePage::fromCp437(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x9B], QChar(u'¢'));
    EXPECT_EQ(text[0xA4], QChar(u'ñ'));
    EXPECT_EQ(CodePage::toCp437(text), all);
    EXPECT_EQ(CodePage::decode(all, CodePage::Table::Cp437), text);
}
