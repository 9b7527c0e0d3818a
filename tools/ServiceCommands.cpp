#include "ServiceCommands.h"

#include "ServiceHistory.h"
#include "StationSetup.h"
#include "SystemClock.h"
#include "TicketPort.h"

#include <iostream>

using namespace Qt::Literals::StringLiterals;

int ServiceCommands::reprintService(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--consecutivo"_s);
    bool isNumber = false;
    const int consecutivo = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool reprint-service --consecutivo N [--ini ARCHIVO]" << std::endl;
        return 2;
    }
    StationSetup station(arguments);
    if (!station.load()) {
        return 1;
    }
    const SystemClock clock;
    const std::optional<Ticket> receipt
        = ServiceHistory(station.datos(), station.dialogs(), station.workstationFormats(), clock)
              .reprintTicket(consecutivo);
    if (!receipt) {
        return 1;
    }
    TicketPort(station.puertoTicket(), station.ticketTimeout()).send(receipt->lines());
    std::cout << "Operación " << consecutivo << " reimpresa en " << station.puertoTicket().toStdString() << std::endl;
    return 0;
}
