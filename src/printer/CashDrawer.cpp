#include "CashDrawer.h"

#include "TicketPort.h"

using namespace Qt::Literals::StringLiterals;

CashDrawer::CashDrawer(QString puertoTicket, QString modeloEpson)
    : m_puertoTicket(std::move(puertoTicket))
    , m_modeloEpson(std::move(modeloEpson))
{
}

QByteArray CashDrawer::command(const QString& modeloEpson)
{
    return modeloEpson == kModeloTmU300 ? "\x1B\x70\x00\x19\xFA"_ba : "\x1B\x70\x00"_ba;
}

void CashDrawer::AbreCajon() const
{
    TicketPort(m_puertoTicket).send({command(m_modeloEpson)});
}
