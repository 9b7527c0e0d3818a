/*
 * Builds the console host for verifying pending operations. It serves as its own busy host,
 * operation log and dialogs, and wires both SOAP bindings, the cash journal and PendingOperations
 * into one PendingVerification. Messages are passed on to the station's dialogs, and log lines go
 * to standard output.
 */
#include "PendingStation.h"

#include "IniFile.h"
#include "KPZws_recargas.h"
#include "KPZws_servicios_v3.h"
#include "StationSetup.h"

#include <iostream>

using namespace Qt::Literals::StringLiterals;

// The initialisers follow the member order: the transport and reader come before the bindings that
// take them, and the cash journal and pending operations before the verification that receives
// them along with *this.
PendingStation::PendingStation(StationSetup& station)
    : m_console(station.dialogs())
    , m_transport(TransportSettings::fromIni(IniFile(station.settingsPath())))
    , m_reader(station.clock(), station.workstationFormats())
    , m_topUps(u"HTTPRIO1"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), m_transport, m_reader)
    , m_services(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), m_transport, m_reader)
    , m_cashJournal(station.datos(), station.session(), *this)
    , m_pending(station.datos(), station.session(), station.clock())
    , m_verification(*this,
          {station.datos(), station.session(), m_cashJournal, m_pending, m_topUps, m_services, m_reader, *this, *this,
              station.clock(), station.workstationFormats()})
{
}

void PendingStation::appendLine(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

void PendingStation::showMessage(const QString& text)
{
    m_console.showMessage(text);
}

void PendingStation::showMessageBox(const QString& title, const QString& text, Icon icon)
{
    m_console.showMessageBox(title, text, icon);
}

bool PendingStation::askQuestion(const QString& title, const QString& text)
{
    showMessage(title + u": "_s + text + u" (Sí)"_s);
    return true;
}
