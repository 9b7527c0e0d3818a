#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A receipt as the printer will receive it: lines of bytes, each sent with CR LF. The whole
// ticket is built before the port is opened, so a value that fails to convert halfway through
// never leaves half a receipt on the paper or in the ticket file.
class Ticket {
public:
    // Program text is written in `table`, the character table the station's printer is set to;
    // printers come set to code page 437.
    explicit Ticket(CodePage::Table table = CodePage::Table::Cp437);

    CodePage::Table table() const { return m_table; }
    // Program text as the printer's bytes: one byte per character, "?" for one the table lacks.
    QByteArray encode(const QString& text) const;

    // Bytes as they stand: layout helpers' results, control sequences, the colón sign.
    Ticket& addLine(const QByteArray& bytes);
    // Program text, in the printer's table.
    Ticket& addText(const QString& text);
    Ticket& addCentred(const QString& text);
    Ticket& addSeparator(char fill = '-');
    // How every ticket ends: nine lines of one blank each, then the partial cut.
    Ticket& addEnd();

    const QList<QByteArray>& lines() const { return m_lines; }
    // What the port holds after the ticket is printed: every line followed by CR LF.
    QByteArray bytes() const;

private:
    CodePage::Table m_table;
    QList<QByteArray> m_lines;
};
