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
