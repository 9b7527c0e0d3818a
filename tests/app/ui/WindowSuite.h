#pragma once

#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "WorkstationFormats.h"

#include <QByteArray>
#include <QDateTime>

#include <memory>

class SessionSettings;
class TRDatos;
class TfrmPrincipal;

// A suite of tests on the module's window over the suite's database, started as start-up starts
// it: the data module connected with every dataset open, the session read, the window shown.
class WindowSuite : public DatabaseSuite {
protected:
    explicit WindowSuite(const QDateTime& startup);
    ~WindowSuite() override;

    // `settings` is added to the station's datos.ini before anything reads it.
    void startWindow(const QByteArray& settings = {});

    WorkstationFormats formats;
    FixedClock clock;
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<SessionSettings> session;
    std::unique_ptr<TfrmPrincipal> window;
};
