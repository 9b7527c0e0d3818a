#pragma once

#include "CashJournal.h"
#include "ConfirmationLogic.h"
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "HttpTransport.h"
#include "ResponseReader.h"
#include "SandboxProcess.h"
#include "ScriptedServicesWindow.h"
#include "ServiceOperations.h"
#include "SessionValues.h"
#include "SoapBinding.h"
#include "frmRDatos.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// The public-service steps as the main window holds them, over a database with the demo
// configuration pointed at a simulator of the network on loopback, a ticket file as the port and
// the confirmation dialog scripted. Each test starts with an empty service journal and cash
// journal and a simulator as it starts.
class ServiceFlowSuite : public DatabaseSuite {
protected:
    ServiceFlowSuite();

    // A request as the simulator received it: the operation and every value below its element,
    // by path ("InfoServicio/Llave"); an element sent empty has an empty value.
    struct SentRequest {
        QString operation;
        QHash<QString, QString> values;
    };

    static const QDateTime kNow;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The window's parts as start-up makes them, over the database as it now stands.
    void start();

    ServicesForm& form() { return operations->form(); }
    // The cashier's entry: operation, service and key type by their list positions, and the key.
    void enter(int operation, int service, int keyType, const QString& key);
    void process(int operation, int service, int keyType, const QString& key);

    static QList<SentRequest> sent(const QString& operation);
    int count(const QString& sql) const;
    // The named columns of the newest journal row of that kind, as text (NULL as "<NULL>").
    QHash<QString, QString> row(const QString& kind, const QStringList& columns) const;
    QByteArray ticketBytes() const;

    // A whole answer of the services, for the simulator to give to the next call of `operation`.
    static void scriptAnswer(const QString& operation, const QString& outputs);
    static QString item(const QString& name, const QString& value);
    // A bill of ICE Telefonía as the network answers it, with the given outputs.
    static QString queryAnswer(
        const QString& servicio, const QString& codigo, const QString& monto = QStringLiteral("8412.85"));

    static inline SandboxProcess* sandbox = nullptr;
    WorkstationFormats formats;
    FixedClock clock {kNow};
    QTemporaryDir ticketDir;
    HttpTransport transport {[] {
        TransportSettings settings;
        settings.connectTimeoutSeconds = 2;
        settings.callTimeoutSeconds = 1;
        return settings;
    }()};
    ResponseReader reader {clock, formats};
    SoapBinding binding;
    ScriptedServicesWindow window;
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<SessionValues> session;
    std::unique_ptr<CashJournal> cashJournal;
    std::unique_ptr<ConfirmationLogic> confirmation;
    std::unique_ptr<ServiceOperations> operations;
};

// Failures show texts as texts.
void PrintTo(const QString& text, std::ostream* out);
