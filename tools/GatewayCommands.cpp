/*
 * Implements encrypt, which prints a password run through Encripta with the module's passphrase,
 * and ping, which checks both network services at the URLs in the station's configuration. ping
 * needs the station's database connected to read TConfig. It then tries the top-up service with a
 * Ping call and the public-services one through RedTevoConnection. It returns 0 only when both
 * answer.
 */
#include "GatewayCommands.h"

#include "ConsoleLog.h"
#include "GatewayError.h"
#include "HttpTransport.h"
#include "IniFile.h"
#include "KPZws_recargas.h"
#include "KPZws_servicios_v3.h"
#include "RedTevoConnection.h"
#include "ResponseReader.h"
#include "StationSetup.h"
#include "SystemClock.h"
#include "uEncripta.h"

#include <iostream>

using namespace Qt::Literals::StringLiterals;

int GatewayCommands::encrypt(const QStringList& arguments)
{
    if (arguments.size() != 1) {
        std::cerr << "uso: redtevo-tool encrypt CLAVE" << std::endl;
        return 2;
    }
    std::cout << Encripta(kPassphrase, arguments.front()).toStdString() << std::endl;
    return 0;
}

int GatewayCommands::ping(const QStringList& arguments)
{
    StationSetup station(arguments);
    if (!station.connect()) {
        return 1;
    }
    station.datos().TConfig.open();
    const QString topUpLocation = station.config(u"RED_TEVO_URL_CONEXION"_s);
    const QString servicesLocation = station.config(u"RED_TEVO_URL_CONEXION2"_s);

    SystemClock clock;
    ResponseReader reader(clock, station.workstationFormats());
    HttpTransport transport(TransportSettings::fromIni(IniFile(station.settingsPath())));
    // Both bindings share one transport and one reader, so the reader holds whichever response
    // came last, and the top-up answer is read before the services check replaces it.
    SoapBinding topUps(u"HTTPRIO1_Recargas"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), transport, reader);
    SoapBinding services(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);

    bool topUpsAnswer = false;
    std::cout << "Recargas (" << topUpLocation.toStdString() << "): " << std::flush;
    try {
        topUps.setWsdlLocation(topUpLocation);
        KPZws_recargas::TevoIntegraQUIRANTE(topUps).Ping();
        // The answer is taken from the SOAP body; anything but exactly "Pong" is printed but
        // counts as no answer.
        const QString answer = reader.valornodo(u"SOAP-ENV:Body"_s);
        topUpsAnswer = answer == u"Pong"_s;
        std::cout << answer.toStdString() << std::endl;
    } catch (const GatewayError& error) {
        std::cout << error.text().toStdString() << std::endl;
    }

    std::cout << "Servicios públicos (" << servicesLocation.toStdString() << "):" << std::endl;
    ConsoleLog log;
    // The reader is switched into its services mode only for the second check.
    reader.lecturaServicios = true;
    const bool servicesAnswer
        = RedTevoConnection(services, reader, log, station.dialogs()).ValidaConexionConRedTevo(servicesLocation);
    return topUpsAnswer && servicesAnswer ? 0 : 1;
}
