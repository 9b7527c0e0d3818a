#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A receipt as the printer will receive it: lines of bytes, each sent with CR LF. The whole
// ticket is built before the port is opened, so a value that fails to convert halfway through
// never leaves half a receipt on the paper or in the ticket file.
class Ticket {
public:
    // Bytes as they stand: layout helpers' results, control sequences, the colón sign.
    Ticket& addLine(const QByteArray& bytes);
    // Program text, converted to the printer's Windows-1252 bytes.
    Ticket& addText(const QString& text);
    Ticket& addCentred(const QString& text);
    Ticket& addSeparator(char fill = '-');
    // How every ticket ends: nine lines of one blank each, then the partial cut.
    Ticket& addEnd();

    const QList<QByteArray>& lines() const { return m_lines; }
    // What the port holds after the ticket is printed: every line followed by CR LF.
    QByteArray bytes() const;

private:
    QList<QByteArray> m_lines;
};
