#pragma once

#include "ConsoleDialogs.h"
#include "SessionValues.h"
#include "SystemClock.h"
#include "WorkstationFormats.h"
#include "frmRDatos.h"

#include <QStringList>

// The station as the module sees it at start-up: its database, configuration row and printer
// row (created with the module's defaults when the station has none yet).
class StationSetup {
public:
    // Reads datos.ini from "--ini FILE" among the arguments, or beside the executable.
    explicit StationSetup(const QStringList& arguments);

    // Connects as the module does; false (after the module's message) when it cannot.
    bool connect();
    // Connects, then reads the configuration row and the station's printer row.
    bool load();

    QString settingsPath() const { return m_settingsPath; }
    QString puertoTicket() const { return m_session.puertoTicket; }
    std::chrono::milliseconds ticketTimeout() const { return m_session.ticketTimeout; }
    QString nombreComputadora() const { return m_session.nombreComputadora; }
    QString config(const QString& column) const { return m_datos.TConfig.fieldByName(column).asString(); }
    QDateTime now() const { return m_clock.now(); }
    const Clock& clock() const { return m_clock; }
    const WorkstationFormats& workstationFormats() const { return m_formats; }
    TRDatos& datos() { return m_datos; }
    SessionValues& session() { return m_session; }
    Dialogs& dialogs() { return m_dialogs; }
    void setQuestionAnswers(ConsoleDialogs::Answers answers) { m_dialogs.setAnswers(answers); }

private:
    ConsoleDialogs m_dialogs;
    SystemClock m_clock;
    QString m_settingsPath;
    WorkstationFormats m_formats;
    TRDatos m_datos;
    SessionValues m_session;
};
