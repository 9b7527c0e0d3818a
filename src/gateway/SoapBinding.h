#pragma once

#include "XmlAnswer.h"

#include <QHash>
#include <QString>

#include <functional>

class HttpTransport;
class ResponseReader;

// One SOAP 1.1 document-style service: where its description is, which service and port of
// the description to call, its namespace. Every answer, fault or not, is read into the
// response tree before the call reports anything.
class SoapBinding {
public:
    struct Contract {
        QString serviceName;
        QString portName;
        QString targetNamespace;
    };

    SoapBinding(QString componentName, Contract contract, HttpTransport& transport, ResponseReader& reader);

    QString componentName() const { return m_componentName; }
    const Contract& contract() const { return m_contract; }
    // Where the service description is read from (the configuration row's column).
    void setWsdlLocation(const QString& location) { m_location = location; }

    // Queries may travel twice without harm; sales, payments and reversals must not.
    enum class Delivery { MayRepeat, AtMostOnce };

    // Sends the operation; `fill` writes the input parameters into the operation's element.
    // Returns the parsed answer; throws GatewayError for every failure of the call.
    XmlAnswer call(const QString& operation, const std::function<void(pugi::xml_node)>& fill,
        Delivery delivery = Delivery::MayRepeat);

private:
    QByteArray serviceAddress();
    XmlAnswer exchange(const QByteArray& address, const QString& operation,
        const std::function<void(pugi::xml_node)>& fill, Delivery delivery);
    QByteArray envelope(const QString& operation, const std::function<void(pugi::xml_node)>& fill) const;

    QString m_componentName;
    Contract m_contract;
    HttpTransport& m_transport;
    ResponseReader& m_reader;
    QString m_location;
    // The description is read once per location for the run, and again after any failed call.
    QHash<QString, QByteArray> m_addresses;
};
