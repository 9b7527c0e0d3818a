#pragma once

#include "KPZws_servicios_v3.h"
#include "WorkstationFormats.h"

#include <QDate>
#include <QString>

class BusyHost;
class Dialogs;
class OperationLog;
class PendingOperations;
class ResponseReader;
class SoapBinding;
class TRDatos;

// The close of one service's day with the network: the journal's figures, confirmed by the
// cashier or supervisor, sent as CierreServicio and the network's answer shown. Each close is
// remembered in the pending operations before it leaves and resolved with the answer, so a close
// whose answer is lost stays in doubt and a second close of the same day is asked about first.
class DayClose {
public:
    struct Parts {
        TRDatos& datos;
        PendingOperations& pending;
        SoapBinding& HTTPRIO1_Servicios;
        ResponseReader& reader;
        Dialogs& dialogs;
        // The connection check's lines and the answer.
        OperationLog& log;
        WorkstationFormats formats;
        // Looks busy while the network is asked; none without a window.
        BusyHost* window = nullptr;
    };

    // What CierreServicio takes, as the network reads it: counts in digits, amounts with two
    // decimals after a point, the day as dd/mm/yyyy.
    struct Figures {
        QString TransaccionesExitosas;
        QString TransaccionesReversadas;
        QString NotaCredito;
        QString TotalRecaudado;
        QString ComisionGanada;
        QString FechaCierre;
    };

    enum class Outcome { Accepted, Refused, NotConfirmed, Failed };

    static inline const QString kTitle = QStringLiteral("Cierre de servicios");

    explicit DayClose(Parts parts);

    // The day's figures from the journal: its accepted payments not reversed (their count, the
    // amounts collected and the commission earned) and its reversed payments; no credit notes.
    // A RedTevoError when the journal cannot be read or holds an amount that is no number.
    static Figures figures(TRDatos& datos, const QDate& fecha, const QString& servicio);

    // Asks, sends and tells. Nothing is sent unless the figures were confirmed (and, for a day
    // already closed, the close again), the network answers its connection check and the close
    // could be remembered first.
    Outcome close(const QDate& fecha, const QString& servicio);
    // The network's answer to the last close that got one.
    const KPZws_servicios_v3::CierreServicioResult& answer() const { return m_answer; }

private:
    bool confirmedAgain(const QDate& fecha, const QString& servicio);
    bool confirmed(const Figures& sent, const QDate& fecha, const QString& servicio);
    Outcome send(const Figures& sent, const QDate& fecha, const QString& servicio);
    QString money(const QString& amount) const;
    void log(const QString& message);

    Parts m_parts;
    KPZws_servicios_v3::CierreServicioResult m_answer;
};
