#include "TicketPreview.h"

#include "RedTevoError.h"
#include "TicketLayout.h"

#include <QStringList>

#include <array>
#include <iconv.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The printer's glyphs for 0x80..0xFF, taken from the system's own CP437 table.
const QString& cp437High()
{
    static const QString table = [] {
        iconv_t converter = iconv_open("UTF-8", "CP437");
        if (converter == reinterpret_cast<iconv_t>(-1)) {
            throw RedTevoError(u"El sistema no tiene la tabla de caracteres CP437"_s);
        }
        std::array<char, 128> high {};
        for (std::size_t i = 0; i < high.size(); ++i) {
            high[i] = static_cast<char>(0x80 + i);
        }
        std::array<char, 128 * 4> utf8 {};
        char* in = high.data();
        std::size_t inLeft = high.size();
        char* out = utf8.data();
        std::size_t outLeft = utf8.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        iconv_close(converter);
        const QString glyphs = QString::fromUtf8(utf8.data(), out - utf8.data());
        if (result == static_cast<std::size_t>(-1) || glyphs.size() != 128) {
            throw RedTevoError(u"El sistema no tiene la tabla de caracteres CP437"_s);
        }
        return glyphs;
    }();
    return table;
}

class Printer {
public:
    void print(unsigned char byte)
    {
        if (m_text.size() == TicketLayout::kWidth) {
            // The 41st character goes to the next row, as the printer wraps a full line.
            feed();
        }
        m_text += byte < 0x80 ? QChar(char16_t(byte)) : cp437High().at(byte - 0x80);
        m_rowDoubleHeight = m_rowDoubleHeight || m_doubleHeight;
    }
    void setPrintMode(unsigned char mode) { m_doubleHeight = (mode & 0x10) != 0; }
    void markUnknown() { m_rowUnknown = true; }
    void feed()
    {
        QString gutter = u"     "_s;
        if (m_rowDoubleHeight && m_rowUnknown) {
            gutter = u"[2x?]"_s;
        } else if (m_rowDoubleHeight) {
            gutter = u"[2x] "_s;
        } else if (m_rowUnknown) {
            gutter = u"[??] "_s;
        }
        m_rows.append(gutter + m_text);
        m_text.clear();
        m_rowDoubleHeight = false;
        m_rowUnknown = false;
    }
    // A command that acts on the paper or the drawer first prints what is waiting.
    void event(const QString& row)
    {
        if (!m_text.isEmpty() || m_rowUnknown) {
            feed();
        }
        m_rows.append(row);
    }
    QString finish()
    {
        if (!m_text.isEmpty() || m_rowUnknown) {
            feed();
        }
        QString all;
        for (const QString& row : std::as_const(m_rows)) {
            QStringView trimmed(row);
            while (!trimmed.isEmpty() && trimmed.back() == u' ') {
                trimmed.chop(1);
            }
            all += trimmed;
            all += u'\n';
        }
        return all;
    }

private:
    QStringList m_rows;
    QString m_text;
    bool m_doubleHeight = false;
    bool m_rowDoubleHeight = false;
    bool m_rowUnknown = false;
};

constexpr unsigned char kEsc = 0x1B;

} // namespace

QString TicketPreview::render(const QByteArray& printed)
{
    Printer printer;
    const auto at = [&printed](qsizetype i) { return static_cast<unsigned char>(printed[i]); };
    for (qsizetype i = 0; i < printed.size(); ++i) {
        const unsigned char byte = at(i);
        if (byte == '\n') {
            printer.feed();
        } else if (byte == '\r') {
            // Epson printers ignore CR unless told to feed on it; LF alone prints the line.
        } else if (byte == kEsc && i + 2 < printed.size() && at(i + 1) == '!') {
            printer.setPrintMode(at(i + 2));
            i += 2;
        } else if (byte == kEsc && i + 1 < printed.size() && (at(i + 1) == 'i' || at(i + 1) == 'm')) {
            printer.event(kCutRow);
            i += 1;
        } else if (byte == kEsc && i + 4 < printed.size() && at(i + 1) == 'p') {
            // ESC p m t1 t2 takes three bytes whatever they are, a CR LF included.
            printer.event(kDrawerRow);
            i += 4;
        } else if (byte == kEsc) {
            printer.markUnknown();
            i += 1;
        } else if (byte < 0x20 || byte == 0x7F) {
            printer.markUnknown();
        } else {
            printer.print(byte);
        }
    }
    return printer.finish();
}
