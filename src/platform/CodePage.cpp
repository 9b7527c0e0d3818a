/*
 * Converts between Unicode text and one byte per character in Windows-1252 or code page 437. Each
 * direction relies on a fixed table for the upper bytes: decoding indexes it by byte, while
 * encoding searches it for the code point and falls back to "?". encode and decode choose between
 * the two tables by their Table argument.
 */
#include "CodePage.h"

#include <QList>

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same
// value, as Windows itself does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// 0x80..0xFF of code page 437, the receipt printers' standard table: accented letters,
// currency signs (0x9B is the cent sign the receipts use as the colón mark), box drawing, Greek.
// 0x00..0x7F are ASCII, as the printers take them.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

// Windows-1252 matches Latin-1 outside 0x80..0x9F, so 0x00..0x7F and 0xA0..0xFF are their own
// byte. Example: U+00E9 gives 0xE9, while a code point found at index i of the table gives 0x80 +
// i.
char toByte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    // A linear search of 32 entries. A code point found nowhere becomes "?", and that includes
    // every code point above U+FFFF, since the entries are 16-bit.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

char toCp437Byte(char32_t codePoint)
{
    // Code page 437 shares only ASCII with Unicode, so everything from 0x80 up is searched in the
    // 128-entry table, Latin-1 letters included.
    if (codePoint < 0x80) {
        return static_cast<char>(codePoint);
    }
    for (std::size_t i = 0; i < kCp437High.size(); ++i) {
        if (kCp437High[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

QByteArray CodePage::toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs first, so a character outside the basic plane becomes a single
    // "?" rather than two.
    for (const char32_t codePoint : text.toUcs4()) {
        bytes.append(toByte(codePoint));
    }
    return bytes;
}

QString CodePage::fromWindows1252(const QByteArray& bytes)
{
    return fromWindows1252(bytes.constData(), bytes.size());
}

QString CodePage::fromWindows1252(const char* bytes, qsizetype length)
{
    // Sized to the byte count up front and then filled in full, since each byte maps to exactly
    // one UTF-16 unit.
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Bytes outside 0x80..0x9F map to the code point of the same value; e.g. 0xE9 becomes
        // U+00E9.
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(kHighControls[byte - 0x80]) : QChar(char16_t(byte));
    }
    return text;
}

QByteArray CodePage::toCp437(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        bytes.append(toCp437Byte(codePoint));
    }
    return bytes;
}

QString CodePage::fromCp437(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Every byte value has an entry, so decoding cannot fail; byte 0x80 reads kCp437High[0].
        text[i] = byte < 0x80 ? QChar(char16_t(byte)) : QChar(kCp437High[byte - 0x80]);
    }
    return text;
}

QByteArray CodePage::encode(const QString& text, Table table)
{
    // Any Table other than Windows1252 falls to code page 437.
    return table == Table::Windows1252 ? toWindows1252(text) : toCp437(text);
}

QString CodePage::decode(const QByteArray& bytes, Table table)
{
    return table == Table::Windows1252 ? fromWindows1252(bytes) : fromCp437(bytes);
}
