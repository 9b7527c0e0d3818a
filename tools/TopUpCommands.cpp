/*
 * Implements reprint-topup: it reads the voucher number, loads the station, asks the top-up
 * history for that voucher's ticket and sends its lines to the station's ticket port.
 */
#include "TopUpCommands.h"

#include "StationSetup.h"
#include "TicketPort.h"
#include "TopUpHistory.h"

#include <iostream>

using namespace Qt::Literals::StringLiterals;

int TopUpCommands::reprintTopUp(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--comprobante"_s);
    bool isNumber = false;
    // A missing --comprobante, one with no value or a non-integer value gives the usage and code
    // 2; a failed load or no ticket gives 1.
    const int voucher = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool reprint-topup --comprobante N [--ini ARCHIVO]" << std::endl;
        return 2;
    }
    StationSetup station(arguments);
    if (!station.load()) {
        return 1;
    }
    const std::optional<Ticket> ticket
        = TopUpHistory(station.datos(), station.dialogs(), station.workstationFormats()).reprintTicket(voucher);
    if (!ticket) {
        return 1;
    }
    // The port and timeout are the session values that load read.
    TicketPort(station.puertoTicket(), station.ticketTimeout()).send(ticket->lines());
    std::cout << "Comprobante " << voucher << " reimpreso en " << station.puertoTicket().toStdString() << std::endl;
    return 0;
}
