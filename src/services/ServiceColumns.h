#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The columns of SERVICIOS_REDTEVO that each service's answer fills beyond the ones every answer
// fills: one table per operation, each line a column and the additional item its value comes
// from, with the conversion the item needs. Read top to bottom, a column listed twice is set
// twice and the later value stays. A reversal answers no detail: its row copies the payment's.
class ServiceColumns {
public:
    enum class Operation { Consulta, Pago, Reconsulta };

    // How an item's text becomes the column's.
    enum class Conversion {
        AsAnswered,
        Period, // YYYYMMDD → MM/YYYY
        DueDate, // YYYYMMDD → DD/MM/YYYY
        InvoiceMonth, // DD/MM/YYYY → MM/YYYY
    };

    struct Rule {
        QString column;
        QString item;
        Conversion conversion = Conversion::AsAnswered;
    };

    // The rules of a service code; none for a code without its own columns ("26", "31", ...).
    static const QList<Rule>& of(Operation operation, int servicio);
    // The payment's columns a reversal row of that service copies beyond the common ones; none for
    // a code without its own ("26", "31", ...).
    static const QStringList& copiedOnReversal(int servicio);
    static QString convert(Conversion conversion, const QString& text);
};
