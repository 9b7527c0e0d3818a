#pragma once

#include <QString>

// The services answer dates as packed digits (YYYYMMDD, YYYYMM) or as DD/MM/YYYY; the screen,
// the journal and the receipts show them with slashes. Characters the text lacks are simply
// left out, so a short or empty text never fails.
class ServiceDates {
public:
    // YYYYMMDD or YYYYMM → MM/YYYY.
    static QString RetornaFechaPeriodoCS(const QString& fecha);
    // YYYYMMDD → DD/MM/YYYY.
    static QString RetornaFechaVenceCS(const QString& fecha);
    // DD/MM/YYYY, whatever the separators → MM/YYYY.
    static QString RetornaFechaFactura(const QString& fecha);
};
