/*
 * Builds the customer's top-up ticket. A fresh sale and a reprinted journal row are both turned
 * into the same `Lines`, so `build` lays out one fixed sequence of lines for either.
 * `Header::from` reads the service user, the entity name and the two header styles from the
 * configuration row.
 */
#include "TopUpTicket.h"

#include "DataSet.h"
#include "TicketLayout.h"
#include "WorkstationFormats.h"

using namespace Qt::Literals::StringLiterals;

QString TopUpTicket::carrierName(int carrierIndex)
{
    // `default` covers index 2 and any other value. So a stored code of 0, which `reprint` turns
    // into -1, also prints as Full Movil Prepago.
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
    // A fresh sale always passes a time, so its ticket has the "Hora" line.
    return build({sale.carrierIndex, sale.amount, sale.telephone, QString::number(sale.voucher), sale.seller,
                     formats.formatDate(sale.moment.date()), formats.formatTime(sale.moment.time())},
        header, formats);
}

TopUpTicket::Header TopUpTicket::Header::from(const DataSet& TConfig)
{
    const auto config = [&TConfig](const QString& column) { return TConfig.fieldByName(column).asString(); };
    return {config(u"RED_TEVO_USUARIO"_s), config(u"RED_TEVO_NOMBRE_ENTIDAD"_s), config(u"ESTILO_ENC_1"_s),
        config(u"ESTILO_ENC_2"_s)};
}

Ticket TopUpTicket::reprint(const RowField& row, const Header& header, const WorkstationFormats& formats)
{
    // Carriers are stored as 1, 2 and 3; the list shows them from 0.
    const int carrierIndex = row(u"COD_SERVICIO"_s).asInteger() - 1;
    // The amount as plain decimal text in its shortest form: a whole amount has no decimals.
    const QString amount = row(u"MONTO"_s).asString().replace(u'.', formats.decimalSeparator);
    // With no time given, `build` leaves out the "Hora" line. The date is the stored FECHA in the
    // station's date format.
    return build({carrierIndex, amount, row(u"TELEFONO"_s).asString(), row(u"COMPROBANTE"_s).asString(),
                     row(u"USUARIO_LOGUEADO"_s).asString(), formats.formatDate(row(u"FECHA"_s).asDate()), std::nullopt},
        header, formats);
}

Ticket TopUpTicket::build(const Lines& lines, const Header& header, const WorkstationFormats& formats)
{
    Ticket ticket(formats.ticketCodePage);
    // Only the carrier and amount lines go through the ticket's code-page encoding and a header
    // style. The amount is printed through `TicketLayout::colones` with the ticket's table.
    ticket.addLine(TicketLayout::styledHeader(ticket.encode(carrierName(lines.carrierIndex)), header.firstStyle))
        .addLine(TicketLayout::styledHeader(
            ticket.encode(u"Monto de Recarga: "_s) + TicketLayout::colones(lines.amount, ticket.table()),
            header.secondStyle))
        .addSeparator()
        .addText(header.serviceUser + u"  "_s + header.entityName)
        .addText(u"Fecha: "_s + lines.date);
    if (lines.time) {
        ticket.addText(u"Hora: "_s + *lines.time);
    }
    // The voucher appears three times: as the correlative, as the transaction number and in the
    // centred key. For example, telephone 88887777 with voucher 41 gives the key "50688887777-41".
    ticket.addText(u"Por: "_s + lines.seller)
        .addText(u"Correlativo: "_s + lines.voucher)
        .addSeparator()
        .addText(u"Numero Recargado: (506) "_s + lines.telephone)
        .addText(u"Numero Transaccion: "_s + lines.voucher)
        .addCentred(u"Marque el numero gratis 1150 para"_s)
        .addCentred(u"consultar su recarga"_s)
        .addSeparator()
        .addCentred(u"506"_s + lines.telephone + u"-"_s + lines.voucher)
        .addSeparator()
        .addCentred(u"Recarga por Red TEVO"_s)
        .addCentred(u"En caso de alguna consulta"_s)
        .addCentred(u"llamar al 2000-0000"_s)
        .addSeparator()
        .addEnd();
    return ticket;
}
