#include "GatewayCommands.h"

#include "ConsoleDialogs.h"
#include "ConsoleLog.h"
#include "GatewayError.h"
#include "HttpTransport.h"
#include "IniFile.h"
#include "KPZws_recargas.h"
#include "KPZws_servicios_v3.h"
#include "RedTevoConnection.h"
#include "ResponseReader.h"
#include "SystemClock.h"
#include "frmRDatos.h"
#include "uEncripta.h"

#include <QLocale>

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
    const qsizetype ini = arguments.indexOf(u"--ini"_s);
    const QString settingsPath
        = ini >= 0 && ini + 1 < arguments.size() ? arguments[ini + 1] : TRDatos::defaultSettingsPath();
    ConsoleDialogs dialogs;
    WorkstationFormats formats = WorkstationFormats::fromLocale(QLocale::system());
    formats.applyOverrides(IniFile(settingsPath));
    TRDatos datos(dialogs, formats, settingsPath);
    if (!datos.ConectarBaseDatos(datos.dbPVentas, datos.TLee, datos.TGraba, TRDatos::kDatabaseUser,
            TRDatos::kDatabasePassword, u"Ubicacion"_s)) {
        return 1;
    }
    datos.TConfig.open();
    const QString topUpLocation = datos.TConfig.fieldByName(u"RED_TEVO_URL_CONEXION"_s).asString();
    const QString servicesLocation = datos.TConfig.fieldByName(u"RED_TEVO_URL_CONEXION2"_s).asString();

    SystemClock clock;
    ResponseReader reader(clock, formats);
    HttpTransport transport(TransportSettings::fromIni(IniFile(settingsPath)));
    SoapBinding topUps(u"HTTPRIO1_Recargas"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), transport, reader);
    SoapBinding services(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);

    bool topUpsAnswer = false;
    std::cout << "Recargas (" << topUpLocation.toStdString() << "): " << std::flush;
    try {
        topUps.setWsdlLocation(topUpLocation);
        KPZws_recargas::TevoIntegraQUIRANTE(topUps).Ping();
        const QString answer = reader.valornodo(u"SOAP-ENV:Body"_s);
        topUpsAnswer = answer == u"Pong"_s;
        std::cout << answer.toStdString() << std::endl;
    } catch (const GatewayError& error) {
        std::cout << error.text().toStdString() << std::endl;
    }

    std::cout << "Servicios públicos (" << servicesLocation.toStdString() << "):" << std::endl;
    ConsoleLog log;
    reader.lecturaServicios = true;
    const bool servicesAnswer
        = RedTevoConnection(services, reader, log, dialogs).ValidaConexionConRedTevo(servicesLocation);
    return topUpsAnswer && servicesAnswer ? 0 : 1;
}
