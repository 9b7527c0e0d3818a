#pragma once

#include "OperationLog.h"
#include "ServiceFlowSuite.h"

#include <QStringList>

// A station's day of public services as the network and the service journal both know it: the
// station's clock on the network's own day, ICE Telefonía's bills paid and reversed through the
// tab, and rows written into the journal by hand.
class ServiceDaySuite : public ServiceFlowSuite {
protected:
    ServiceDaySuite();

    QDate today() const { return clock.now().date(); }

    // The bill of an ICE Telefonía telephone paid through the tab and the dialog; the reference
    // the network gave it.
    QString pay(const QString& telefono);
    // Its newest payment reversed through the tab and the dialog.
    void reverse(const QString& telefono);
    // A row of ICE Telefonía's key 22000000 written by hand into the journal.
    void store(const QString& kind, const QString& servicio, const QString& referencia, const QString& monto,
        const QString& codError = QStringLiteral("00"), const QDate& day = {}) const;

    struct LoggedLines : OperationLog {
        void appendLine(const QString& line) override { lines.append(line); }
        QStringList lines;
    };
    LoggedLines log;
};
