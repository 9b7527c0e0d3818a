#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <string>
#include <sys/types.h>

// The real redtevo-sandbox program, started on a free port of 127.0.0.1 with a seed (the demo
// seed unless told otherwise) and stopped when the fixture goes. Its admin endpoint scripts
// the next answers, sets the shape of the answers, lists the requests it received, shows what
// the network recorded and charged, and resets the simulated network.
class SandboxProcess {
public:
    struct Request {
        QString method;
        QString path;
        // The path with its query, as sent ("/kpzIntegraSP/KPZws?wsdl").
        QString target;
        QList<QPair<QString, QString>> headers;
        QByteArray body;

        // The value of a header, whatever the case of its name; empty when it was not sent.
        QString header(const QString& name) const;
    };

    explicit SandboxProcess(const QString& seedFile = defaultSeed());
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    static QString defaultSeed();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // The service-description locations as the configuration row stores them.
    QString topUpWsdlLocation() const;
    QString servicesWsdlLocation() const;

    // Queues an answer for the next matching request, for example
    // {"operation": "Ping", "service": "servicios", "fault": {"code": "SOAP-ENV:Server", "string": "..."}},
    // or {"operation": "PagarServicio", "dropAfterApplying": true} for a payment the network
    // takes while its answer is lost. Throws std::runtime_error when the simulator refuses it.
    void scriptNext(const QJsonObject& script);
    void scriptNext(const std::string& json);
    // Replaces the shape of every later answer until the next reset, for example
    // {"prefijo": "ns1"} or {"saldos": "sinSaldos"} (sandbox/seed/README.md lists them).
    void setAnswerShape(const QJsonObject& shape);
    QList<Request> requests() const;
    // What the network recorded and charged in this run:
    // {"recargas": {"saldo", "recargas": [{"documento", "telefono", "monto", "recibo", "recargaEstado"}]},
    //  "servicios": {"saldo", "pagos": [{"referencia", "referenciaCaja", "servicio", "llave",
    //  "llavePago", "monto", "numeroRecibo", "fechaPago", "estado"}]}}
    QJsonObject ledger() const;
    // Drops the scripts and the recorded requests, and brings the network back to its seed.
    void reset();
    // The same, but the network keeps its balances, bills and the records of what it took.
    void resetKeepingLedger();

private:
    QByteArray admin(const char* method, const std::string& path, const std::string& body = {}) const;

    pid_t m_pid = -1;
    int m_output = -1;
    int m_port = 0;
};
