#include "TicketPreview.h"

#include "TicketLayout.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// The glyphs the printer has for 0x80..0xFF in the table it is set to.
QString highGlyphs(CodePage::Table table)
{
    QByteArray high(128, Qt::Uninitialized);
    for (qsizetype i = 0; i < high.size(); ++i) {
        high[i] = static_cast<char>(0x80 + i);
    }
    return CodePage::decode(high, table);
}

class Printer {
public:
    explicit Printer(CodePage::Table table)
        : m_high(highGlyphs(table))
    {
    }

    void print(unsigned char byte)
    {
        if (m_text.size() == TicketLayout::kWidth) {
            // The 41st character goes to the next row, as the printer wraps a full line.
            feed();
        }
        m_text += byte < 0x80 ? QChar(char16_t(byte)) : m_high.at(byte - 0x80);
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
    QString m_high;
    QStringList m_rows;
    QString m_text;
    bool m_doubleHeight = false;
    bool m_rowDoubleHeight = false;
    bool m_rowUnknown = false;
};

constexpr unsigned char kEsc = 0x1B;

} // namespace

QString TicketPreview::render(const QByteArray& printed, CodePage::Table table)
{
    Printer printer(table);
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
