/*
 * Wires the service operations for console use. The constructor builds the HTTP transport from the
 * station's ini file and the SOAP binding for the services contract. It then builds the cash
 * journal, pending and confirmation parts and hands them, with this object as host, to
 * ServiceOperations. Members are initialised in declaration order, which matches the list here, so
 * each part exists before the parts that take it. showForm prints only log lines not yet printed,
 * and the key getters read the operations' form.
 */
#include "ServiceStation.h"

#include "IniFile.h"
#include "KPZws_servicios_v3.h"
#include "StationSetup.h"

#include <iostream>

using namespace Qt::Literals::StringLiterals;

ServiceStation::ServiceStation(StationSetup& station)
    : m_datos(station.datos())
    , m_transport(TransportSettings::fromIni(IniFile(station.settingsPath())))
    , m_reader(station.clock(), station.workstationFormats())
    , m_binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), m_transport, m_reader)
    , m_cashJournal(station.datos(), station.session(), station.dialogs())
    , m_pending(station.datos(), station.session(), station.clock())
    , m_confirmation(*this, station.datos().TFiltraServiciosRedTevo, station.dialogs(), station.workstationFormats())
    , m_operations(*this,
          {station.datos(), station.session(), m_cashJournal, m_pending, m_confirmation, m_binding, m_reader,
              station.dialogs(), station.clock(), station.workstationFormats()})
{
    // Every answer the tool reads is the public services'.
    m_reader.lecturaServicios = true;
}

void ServiceStation::showForm(const ServicesForm& form)
{
    // A query empties the log at its end; what was printed stays printed.
    m_printedLines = std::min(m_printedLines, form.meDetallesCS.size());
    for (; m_printedLines < form.meDetallesCS.size(); ++m_printedLines) {
        std::cout << form.meDetallesCS[m_printedLines].toStdString() << std::endl;
    }
}

QString ServiceStation::keyLabelCaption() const
{
    // The caption and key text come from the operations' form, since no dialog exists to read them
    // from.
    return m_operations.form().Label7;
}

QString ServiceStation::keyText() const
{
    return m_operations.form().edLlaveCS;
}
