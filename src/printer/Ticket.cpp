/*
 * Builds a receipt as a list of byte lines. The text helpers encode in the ticket's table before
 * appending, and addEnd appends the blank lines and the cut. Line ends are added only when bytes()
 * joins everything.
 */
#include "Ticket.h"

#include "TicketLayout.h"
#include "TicketPort.h"

Ticket::Ticket(CodePage::Table table)
    : m_table(table)
{
}

QByteArray Ticket::encode(const QString& text) const
{
    return CodePage::encode(text, m_table);
}

Ticket& Ticket::addLine(const QByteArray& bytes)
{
    m_lines.append(bytes);
    return *this;
}

Ticket& Ticket::addText(const QString& text)
{
    return addLine(encode(text));
}

Ticket& Ticket::addCentred(const QString& text)
{
    return addLine(TicketLayout::Centrado(encode(text)));
}

Ticket& Ticket::addSeparator(char fill)
{
    return addLine(TicketLayout::separator(fill));
}

Ticket& Ticket::addEnd()
{
    for (int i = 0; i < TicketLayout::kBlankLinesBeforeCut; ++i) {
        addLine(QByteArrayLiteral(" "));
    }
    return addLine(TicketLayout::kPartialCut);
}

QByteArray Ticket::bytes() const
{
    QByteArray all;
    for (const QByteArray& line : m_lines) {
        // The last line gets CR LF too, so a ticket of three lines carries six bytes of line ends.
        all += line + TicketPort::kLineEnd;
    }
    return all;
}
