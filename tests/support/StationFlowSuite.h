#pragma once

#include "CashJournal.h"
#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "HttpTransport.h"
#include "PendingOperations.h"
#include "ResponseReader.h"
#include "SandboxProcess.h"
#include "SessionValues.h"
#include "WorkstationFormats.h"
#include "frmRDatos.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// The station's flows as the main window holds them, over a database with the demo
// configuration whose top-up and public-service addresses both point at one simulator of the
// network on loopback, a ticket file as the port and the cashier's answers scripted. Each test
// starts with empty journals of top-ups, services and cash, tickets printed, and the simulator
// as it starts. A derived suite gives the window around its flows and makes the flows over the
// station's parts; a suite that makes both can sell and pay on the same station.
class StationFlowSuite : public DatabaseSuite {
protected:
    // `now` is what the station's clock tells throughout.
    explicit StationFlowSuite(const QDateTime& now);

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The window's parts as start-up makes them, over the database as it now stands.
    void start();

    int count(const QString& table) const;
    QByteArray ticketBytes() const;

    // The window the confirmation dialog belongs to.
    virtual ConfirmationHost& dialogHost() = 0;
    // The flows hold the station's parts: they go before the parts are made again.
    virtual void dropFlows() = 0;
    // The flows over the parts just made, and the window pointed at them.
    virtual void makeFlows() = 0;

    static inline SandboxProcess* sandbox = nullptr;
    WorkstationFormats formats;
    FixedClock clock;
    QTemporaryDir ticketDir;
    // Short time-outs: the suites make the simulator delay or drop an answer on purpose.
    HttpTransport transport {[] {
        TransportSettings settings;
        settings.connectTimeoutSeconds = 2;
        settings.callTimeoutSeconds = 1;
        return settings;
    }()};
    ResponseReader reader {clock, formats};
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<SessionValues> session;
    std::unique_ptr<CashJournal> cashJournal;
    std::unique_ptr<PendingOperations> pending;
    std::unique_ptr<ConfirmationLogic> confirmation;
};
