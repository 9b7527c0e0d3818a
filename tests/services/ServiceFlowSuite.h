#pragma once

#include "ScriptedServicesWindow.h"
#include "ServiceOperations.h"
#include "SoapBinding.h"
#include "StationFlowSuite.h"

#include <QHash>

#include <memory>
#include <ostream>

// The public-service steps on the station, the confirmation dialog scripted.
class ServiceFlowSuite : public StationFlowSuite {
protected:
    // `now` is what the station's clock tells throughout.
    explicit ServiceFlowSuite(const QDateTime& now = kNow);

    // A request as the simulator received it: the operation and every value below its element,
    // by path ("InfoServicio/Llave"); an element sent empty has an empty value.
    struct SentRequest {
        QString operation;
        QHash<QString, QString> values;
    };

    static const QDateTime kNow;

    ConfirmationHost& dialogHost() override { return window; }
    void dropFlows() override;
    void makeFlows() override;

    ServicesForm& form() { return operations->form(); }
    // The cashier's entry: operation, service and key type by their list positions, and the key.
    void enter(int operation, int service, int keyType, const QString& key);
    void process(int operation, int service, int keyType, const QString& key);
    // ICE Telefonía's bill of the telephone `key` paid through the tab, confirmed in the dialog.
    void payIceTelephone(const QString& key);
    // The newest payment of `key` reversed through the tab, confirmed in the dialog.
    void reverseLastPayment(const QString& key);

    static QList<SentRequest> sent(const QString& operation);
    // The named columns of the newest journal row of that kind, as text (NULL as "<NULL>").
    QHash<QString, QString> row(const QString& kind, const QStringList& columns) const;

    // A whole answer of the services, for the simulator to give to the next call of `operation`.
    static void scriptAnswer(const QString& operation, const QString& outputs);
    static QString item(const QString& name, const QString& value);
    // A bill of ICE Telefonía as the network answers it, with the given outputs.
    static QString queryAnswer(
        const QString& servicio, const QString& codigo, const QString& monto = QStringLiteral("8412.85"));

    SoapBinding binding;
    ScriptedServicesWindow window;
    std::unique_ptr<ServiceOperations> operations;
};

// Failures show texts as texts.
void PrintTo(const QString& text, std::ostream* out);
