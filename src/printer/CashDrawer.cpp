/*
 * Holds the ticket port, timeout and model, and opens the drawer by sending the model's pulse
 * command as one line through a TicketPort built for that single call.
 */
#include "CashDrawer.h"

#include "TicketPort.h"

using namespace Qt::Literals::StringLiterals;

CashDrawer::CashDrawer(QString puertoTicket, std::chrono::milliseconds timeout, QString modeloEpson)
    : m_puertoTicket(std::move(puertoTicket))
    , m_timeout(timeout)
    , m_modeloEpson(std::move(modeloEpson))
{
}

QByteArray CashDrawer::command(const QString& modeloEpson)
{
    // The model is compared exactly against kModeloTmU300; any other text, an empty one included,
    // gets the short command.
    return modeloEpson == kModeloTmU300 ? "\x1B\x70\x00\x19\xFA"_ba : "\x1B\x70\x00"_ba;
}

void CashDrawer::AbreCajon() const
{
    TicketPort(m_puertoTicket, m_timeout).send({command(m_modeloEpson)});
}
