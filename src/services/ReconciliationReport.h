#pragma once

#include "DayReconciliation.h"
#include "Report.h"

// The reconciliation of a day with the network as a report: every difference found, of one
// service or of several, under a summary of the whole day.
class ReconciliationReport {
public:
    static inline const QString kConciliacion = QStringLiteral("Red_Tevo_Conciliacion.fr3");

    // Its variables "Fecha" (the day in the station's short date format) and "Resumen"; its rows
    // the differences, with the fields SERVICIO, TIPO, REFERENCIA, LLAVE, MONTO_RED, MONTO_CAJA
    // and DESCRIPCION.
    static Report of(const QList<DayReconciliation::Result>& results, const QDate& fecha, const QDateTime& printedAt,
        const WorkstationFormats& formats);

    // The day in one sentence: what each side holds and how many differences there are.
    static QString summary(const QList<DayReconciliation::Result>& results);
};
