#include "ServiceCommands.h"

#include "ServiceJournalRow.h"
#include "ServiceReceipts.h"
#include "ServiceReprint.h"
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
    QueryRunner& found = station.datos().Query_Lee;
    found.close();
    found.setSql(u"select * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :consecutivo"_s);
    found.setParam(u"consecutivo"_s, consecutivo);
    found.execute();
    if (found.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).isNull()) {
        std::cerr << "No hay una operación de servicios con el consecutivo " << consecutivo << "." << std::endl;
        return 1;
    }
    const ServiceReprint reprint(ServiceJournalRow::from(found));
    if (!reprint.refusal().isEmpty()) {
        std::cerr << ServiceReprint::kTitle.toStdString() << " " << reprint.refusal().toStdString() << std::endl;
        return 1;
    }
    const SystemClock clock;
    const ServiceReceipts receipts(station.config(u"RED_TEVO_ENTIDAD"_s), station.workstationFormats(), clock);
    TicketPort(station.puertoTicket(), station.ticketTimeout()).send(reprint.receipt(receipts).lines());
    std::cout << "Operación " << consecutivo << " reimpresa en " << station.puertoTicket().toStdString()
              << std::endl;
    return 0;
}
