#pragma once

#include "BusyHost.h"
#include "CashJournal.h"
#include "Dialogs.h"
#include "HttpTransport.h"
#include "OperationLog.h"
#include "PendingOperations.h"
#include "PendingVerification.h"
#include "ResponseReader.h"
#include "SoapBinding.h"

class StationSetup;

// The station's operations in doubt as redtevo-tool sees to them: its database, configuration
// and both services, and no window. The steps' log is printed on standard output and the
// cashier's messages on standard error; whoever runs the tool to complete an operation has
// already said Yes, so the confirmation is printed and answered Yes.
class PendingStation : public BusyHost, public OperationLog, public Dialogs {
public:
    explicit PendingStation(StationSetup& station);

    PendingOperations& pending() { return m_pending; }
    PendingVerification& verification() { return m_verification; }

    // BusyHost: nothing to paint.
    void setBusy(bool) override { }
    // OperationLog
    void appendLine(const QString& line) override;
    // Dialogs
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text, Icon icon) override;
    bool askQuestion(const QString& title, const QString& text) override;

private:
    Dialogs& m_console;
    HttpTransport m_transport;
    ResponseReader m_reader;
    SoapBinding m_topUps;
    SoapBinding m_services;
    CashJournal m_cashJournal;
    PendingOperations m_pending;
    PendingVerification m_verification;
};
