// A till that pays one bill of ICE Telefonía and waits for the network's answer, run as a
// process of its own by the tests that kill it meanwhile: what a station that dies with a
// payment on the wire leaves behind for its next start.
// Arguments: the station's datos.ini and the customer's telephone.
#include "CashJournal.h"
#include "ConfirmationLogic.h"
#include "HttpTransport.h"
#include "IniFile.h"
#include "KPZws_servicios_v3.h"
#include "PendingOperations.h"
#include "QuietServicesWindow.h"
#include "ResponseReader.h"
#include "ScriptedDialogs.h"
#include "ServiceOperations.h"
#include "SessionValues.h"
#include "SoapBinding.h"
#include "SystemClock.h"
#include "TransportSettings.h"
#include "WorkstationFormats.h"
#include "frmRDatos.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "uso: paying_station DATOS.INI TELEFONO" << std::endl;
        return 2;
    }
    const QString& settings = arguments[1];
    const QString& key = arguments[2];

    ScriptedDialogs dialogs;
    const WorkstationFormats formats;
    SystemClock clock;
    TRDatos datos(dialogs, formats, settings);
    if (!datos.ConectarBaseDatos(datos.dbPVentas, datos.TLee, datos.TGraba, TRDatos::kDatabaseUser,
            TRDatos::kDatabasePassword, u"Ubicacion"_s)) {
        std::cerr << dialogs.messages.join(u'\n').toStdString() << std::endl;
        return 1;
    }
    for (DataSet* dataSet : datos.dataSets()) {
        dataSet->open();
    }
    SessionValues session(datos, u"cajero1"_s);
    session.CargarConfiguracionPuertos();
    session.cargarVariables();
    QTemporaryDir ticketDir;
    session.puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);

    QuietServicesWindow window;
    HttpTransport transport(TransportSettings::fromIni(IniFile(settings)));
    ResponseReader reader(clock, formats);
    reader.lecturaServicios = true;
    SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);
    CashJournal cashJournal(datos, session, dialogs);
    PendingOperations pending(datos, session, clock);
    ConfirmationLogic confirmation(window, datos.TFiltraServiciosRedTevo, dialogs, formats);
    ServiceOperations operations(
        window, {datos, session, cashJournal, pending, confirmation, binding, reader, dialogs, clock, formats});

    operations.ConsultarServicio(ServiceOperations::kConsultaParaPago, u"25"_s, u"7"_s, key);
    const DataSet& grid = datos.TFiltraServiciosRedTevo;
    operations.PagarServicio(u"25"_s, u"Telefono"_s, key, grid.fieldByName(u"LLAVE_PAGO"_s).asString(),
        grid.fieldByName(u"MONTO"_s).asString(), grid.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asString());
    std::cout << dialogs.messages.join(u'\n').toStdString() << std::endl;
    return 0;
}
