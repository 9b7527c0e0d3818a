#include "SessionSettings.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DrawerPreference.h"
#include "IniFile.h"
#include "RedTevoError.h"
#include "TicketPort.h"
#include "frmRDatos.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

SessionSettings::SessionSettings(TRDatos& datos, Dialogs& dialogs, const Clock& clock, QString usuario)
    : usuarioLogueado(std::move(usuario))
    , ticketTimeout(TicketPort::kDefaultTimeout)
    , m_datos(datos)
    , m_dialogs(dialogs)
    , m_clock(clock)
{
}

void SessionSettings::FormCreate()
{
    startupMoment = m_clock.now();
    serviciosAdicionales = false;
    try {
        userCaption = u"Usuario: "_s + m_datos.TConfig.fieldByName(u"RED_TEVO_USUARIO"_s).asString();
        CargarConfiguracionPuertos();
        cargarVariables();
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
}

void SessionSettings::FormShow()
{
    buildCaption = u"Construcción "_s + CapturarConstruccion(QCoreApplication::applicationVersion());
    try {
        DataSet& found = m_datos.TFiltraServiciosRedTevo;
        found.close();
        found.setSelectSql(u"select * from SERVICIOS_REDTEVO where 1 <> 1"_s);
        found.open();
    } catch (const RedTevoError& error) {
        // Raised inside the window's show event, where nothing above would catch it.
        m_dialogs.showMessage(error.text());
    }
}

void SessionSettings::CargarConfiguracionPuertos()
{
    // A station whose name cannot be told works under the empty name.
    nombreComputadora = m_datos.GetComputerName().value_or(nombreComputadora);

    QueryRunner& read = m_datos.Query_Lee;
    read.close();
    read.setSql(u"select COUNT(COMPUTADORA) as EXISTE from PUERTOS where COMPUTADORA = :compu"_s);
    read.setParam(u"compu"_s, nombreComputadora);
    read.execute();
    if (read.fieldByName(u"EXISTE"_s).asInteger() < 1) {
        QueryRunner& write = m_datos.Query_Graba;
        write.close();
        write.setSql(u"insert into PUERTOS(TICKET, RECIBO, ORDENAR, BUSCAR, COMPUTADORA, NRO_CAJA) "
                     "values(:vTICKET, :vRECIBO, :vORDENAR, :vBUSCAR, :vCOMPUTADORA, :vNRO_CAJA)"_s);
        write.setParam(u"vTICKET"_s, u"TICKET.TXT"_s);
        write.setParam(u"vRECIBO"_s, u"TICKET.TXT"_s);
        write.setParam(u"vORDENAR"_s, 0);
        write.setParam(u"vBUSCAR"_s, 0);
        write.setParam(u"vCOMPUTADORA"_s, nombreComputadora);
        write.setParam(u"vNRO_CAJA"_s, 1);
        write.execute();
        // The printer row is read below through the read transaction: it must be committed first.
        m_datos.TGraba.commit();
    }

    DataSet& ports = m_datos.TPuertos;
    ports.close();
    ports.setSelectSql(u"select ID, TICKET, RECIBO, ORDENAR, BUSCAR, COMPUTADORA, NRO_CAJA from PUERTOS "
                       "where COMPUTADORA = :compu"_s);
    ports.setParam(u"compu"_s, nombreComputadora);
    ports.open();
}

void SessionSettings::cargarVariables()
{
    puertoTicket = m_datos.TPuertos.fieldByName(u"TICKET"_s).asString();
    ticketTimeout = TicketPort::timeoutFrom(IniFile(m_datos.settingsPath()));
    emiteTicket = m_datos.TConfig.fieldByName(u"EMITE_TICKET"_s).asString() != u"N"_s;
    abreCajon = DrawerPreference(m_datos.settingsPath()).abreCajon();
}

bool SessionSettings::chAbreCajonRedTevoClick(bool checked)
{
    try {
        DrawerPreference(m_datos.settingsPath()).chAbreCajonRedTevoClick(checked);
        abreCajon = checked;
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
    return abreCajon;
}

void SessionSettings::ObtenerVendedor()
{
    QueryRunner& read = m_datos.Query_Lee;
    read.close();
    read.setSql(u"select NOMBRE, FK_VENDEDOR from USUARIOS where NOMREAL = :usuario_logueado"_s);
    read.setParam(u"usuario_logueado"_s, usuarioLogueado);
    read.execute();
    nombreVendedor = read.fieldByName(u"NOMBRE"_s).asString();
    codigoVendedor = read.fieldByName(u"FK_VENDEDOR"_s).asInteger();
}

QString SessionSettings::CapturarConstruccion(const QString& fileVersion)
{
    const qsizetype lastDot = fileVersion.lastIndexOf(u'.');
    return lastDot < 0 ? fileVersion : fileVersion.mid(lastDot + 1);
}
