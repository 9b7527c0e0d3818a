/*
 * Loads this station's session values from the database: its row of PUERTOS, ticket settings, and
 * the logged-in user's seller. CargarConfiguracionPuertos must run before cargarVariables, which
 * reads TICKET from the row TPuertos opens. TConfig is read as already open.
 */
#include "SessionValues.h"

#include "IniFile.h"
#include "TicketPort.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

SessionValues::SessionValues(TRDatos& datos, QString usuario)
    : usuarioLogueado(std::move(usuario))
    , ticketTimeout(TicketPort::kDefaultTimeout)
    , m_datos(datos)
{
}

void SessionValues::CargarConfiguracionPuertos()
{
    // A station whose name cannot be told works under the empty name.
    nombreComputadora = m_datos.GetComputerName().value_or(nombreComputadora);

    QueryRunner& read = m_datos.Query_Lee;
    read.close();
    // Counting returns one row even when the station has none, so EXISTE can be read without
    // checking for an empty result.
    read.setSql(u"select COUNT(COMPUTADORA) as EXISTE from PUERTOS where COMPUTADORA = :compu"_s);
    read.setParam(u"compu"_s, nombreComputadora);
    read.execute();
    if (read.fieldByName(u"EXISTE"_s).asInteger() < 1) {
        QueryRunner& write = m_datos.Query_Graba;
        write.close();
        // A first start creates the station's row with ticket file TICKET.TXT for both printers,
        // drawer number 1, and both flags zero.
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

void SessionValues::cargarVariables()
{
    puertoTicket = m_datos.TPuertos.fieldByName(u"TICKET"_s).asString();
    ticketTimeout = TicketPort::timeoutFrom(IniFile(m_datos.settingsPath()));
    // Only exactly "N" turns tickets off: an empty, lowercase or other value still emits them.
    emiteTicket = m_datos.TConfig.fieldByName(u"EMITE_TICKET"_s).asString() != u"N"_s;
}

void SessionValues::ObtenerVendedor()
{
    // Query_Lee is shared, so it is closed and re-prepared each time; the previous query's result
    // is dropped.
    QueryRunner& read = m_datos.Query_Lee;
    read.close();
    read.setSql(u"select NOMBRE, FK_VENDEDOR from USUARIOS where NOMREAL = :usuario_logueado"_s);
    read.setParam(u"usuario_logueado"_s, usuarioLogueado);
    read.execute();
    nombreVendedor = read.fieldByName(u"NOMBRE"_s).asString();
    codigoVendedor = read.fieldByName(u"FK_VENDEDOR"_s).asInteger();
}
