#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class BusyHost;
class Dialogs;
class OperationLog;
class ResponseReader;
class SoapBinding;
class TRDatos;

// One service's day set against the network: the transactions the network lists for the day
// (confirmed or not) against the payments and reversals the service journal holds, matched by
// reference, each side's final charge compared. It reads the journal and writes nothing.
class DayReconciliation {
public:
    struct Parts {
        TRDatos& datos;
        SoapBinding& HTTPRIO1_Servicios;
        ResponseReader& reader;
        Dialogs& dialogs;
        // The connection check's lines.
        OperationLog& log;
        // Looks busy while the network is asked; none without a window.
        BusyHost* window = nullptr;
    };

    enum class Kind { OnlyInNetwork, OnlyInJournal, AmountDiffers };

    struct Difference {
        Kind kind = Kind::OnlyInNetwork;
        QString referencia;
        QString llave;
        // What each side says was finally charged, with two decimals (a reversed payment
        // charged nothing); empty on the side that lacks the payment.
        QString montoRed;
        QString montoCaja;
        QString descripcion;
    };

    struct Result {
        QDate fecha;
        QString servicio;
        // Transactions the network listed, payments the journal holds, and those of both that agree.
        int transaccionesRed = 0;
        int pagosCaja = 0;
        int coincidentes = 0;
        // In the network's order, then the journal's payments the network lacks.
        QList<Difference> differences;

        bool matches() const { return differences.isEmpty(); }
    };

    explicit DayReconciliation(Parts parts);

    // Nothing when the connection check fails (it told why), or when the network refuses or
    // cannot be read, or the journal cannot be read: the cashier is told why.
    std::optional<Result> reconcile(const QDate& fecha, const QString& servicio);

    // How a difference is listed.
    static QString kindName(Kind kind);

private:
    Result compare(const QDate& fecha, const QString& servicio);

    Parts m_parts;
};
