#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TRDatos;

// One service's day as the service journal tells it: the payments the network accepted, each
// with whether the network then accepted its reversal. A reversal row carries its payment's
// date, reference and amount, so the day of a payment holds its reversal too.
class DayJournal {
public:
    struct Payment {
        QString referencia;
        QString llave;
        // As stored: the network's own texts.
        QString monto;
        QString comision;
        // An accepted "Pago" row holds the reference.
        bool pagado = false;
        // An accepted "Reversion" row holds it.
        bool reversado = false;
    };

    // One entry per reference, in the order the references were first recorded. A row the
    // network refused (its error code not zero) is no payment or reversal and is left out.
    static QList<Payment> of(TRDatos& datos, const QDate& fecha, const QString& servicio);

    // The day as the network's date fields take it.
    static QString networkDate(const QDate& day);
};
