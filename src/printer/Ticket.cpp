#include "Ticket.h"

#include "CodePage.h"
#include "TicketLayout.h"
#include "TicketPort.h"

Ticket& Ticket::addLine(const QByteArray& bytes)
{
    m_lines.append(bytes);
    return *this;
}

Ticket& Ticket::addText(const QString& text)
{
    return addLine(CodePage::toWindows1252(text));
}

Ticket& Ticket::addCentred(const QString& text)
{
    return addLine(TicketLayout::Centrado(CodePage::toWindows1252(text)));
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
        all += line + TicketPort::kLineEnd;
    }
    return all;
}
