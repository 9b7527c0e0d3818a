#include "TopUpTicket.h"

#include "CodePage.h"
#include "TicketLayout.h"
#include "WorkstationFormats.h"

using namespace Qt::Literals::StringLiterals;

QString TopUpTicket::carrierName(int carrierIndex)
{
    switch (carrierIndex) {
    case 0:
        return u"ICE Kolbi Prepago"_s;
    case 1:
        return u"Tuyo Prepago"_s;
    default:
        return u"Full Movil Prepago"_s;
    }
}

Ticket TopUpTicket::EmitirTicket(const Sale& sale, const Header& header, const WorkstationFormats& formats)
{
    const QString voucher = QString::number(sale.voucher);
    Ticket ticket;
    ticket
        .addLine(TicketLayout::styledHeader(CodePage::toWindows1252(carrierName(sale.carrierIndex)), header.firstStyle))
        .addLine(TicketLayout::styledHeader(
            CodePage::toWindows1252(u"Monto de Recarga: "_s) + TicketLayout::colones(sale.amount), header.secondStyle))
        .addSeparator()
        .addText(header.serviceUser + u"  "_s + header.entityName)
        .addText(u"Fecha: "_s + formats.formatDate(sale.moment.date()))
        .addText(u"Hora: "_s + formats.formatTime(sale.moment.time()))
        .addText(u"Por: "_s + sale.seller)
        .addText(u"Correlativo: "_s + voucher)
        .addSeparator()
        .addText(u"Numero Recargado: (506) "_s + sale.telephone)
        .addText(u"Numero Transaccion: "_s + voucher)
        .addCentred(u"Marque el numero gratis 1150 para"_s)
        .addCentred(u"consultar su recarga"_s)
        .addSeparator()
        .addCentred(u"506"_s + sale.telephone + u"-"_s + voucher)
        .addSeparator()
        .addCentred(u"Recarga por Red TEVO"_s)
        .addCentred(u"En caso de alguna consulta"_s)
        .addCentred(u"llamar al 2000-0000"_s)
        .addSeparator()
        .addEnd();
    return ticket;
}
