#include "TopUpCommands.h"

#include "RedTevoError.h"
#include "StationSetup.h"
#include "TicketPort.h"
#include "TopUpTicket.h"

#include <iostream>

using namespace Qt::Literals::StringLiterals;

int TopUpCommands::reprintTopUp(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--comprobante"_s);
    bool isNumber = false;
    const int voucher = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool reprint-topup --comprobante N [--ini ARCHIVO]" << std::endl;
        return 2;
    }
    try {
        StationSetup station(arguments);
        if (!station.load()) {
            return 1;
        }
        // Several rows may share a voucher (a sale and its re-query); the first one found is used.
        DataSet& journal = station.datos().TTransaccionesRedTevo;
        journal.close();
        journal.setSelectSql(u"select * from TRANSACCIONES_RED_TEVO where COMPROBANTE = :comprobante"_s);
        journal.setParam(u"comprobante"_s, voucher);
        journal.open();
        if (journal.isEmpty()) {
            std::cerr << "No hay recargas con el comprobante " << voucher << "." << std::endl;
            return 1;
        }
        const TopUpTicket::Header header {station.config(u"RED_TEVO_USUARIO"_s),
            station.config(u"RED_TEVO_NOMBRE_ENTIDAD"_s), station.config(u"ESTILO_ENC_1"_s),
            station.config(u"ESTILO_ENC_2"_s)};
        TicketPort(station.puertoTicket())
            .send(TopUpTicket::reprint(journal, header, station.workstationFormats()).lines());
        std::cout << "Comprobante " << voucher << " reimpreso en " << station.puertoTicket().toStdString() << std::endl;
        return 0;
    } catch (const RedTevoError& error) {
        std::cerr << error.text().toStdString() << std::endl;
        return 1;
    }
}
