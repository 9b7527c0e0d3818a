/*
 * Rebuilds date texts by cutting fixed character positions with mid and joining them with slashes;
 * no digit is checked or converted.
 */
#include "ServiceDates.h"

using namespace Qt::Literals::StringLiterals;

QString ServiceDates::RetornaFechaPeriodoCS(const QString& fecha)
{
    return fecha.mid(4, 2) + u"/"_s + fecha.mid(0, 4);
}

QString ServiceDates::RetornaFechaVenceCS(const QString& fecha)
{
    return fecha.mid(6, 2) + u"/"_s + fecha.mid(4, 2) + u"/"_s + fecha.mid(0, 4);
}

QString ServiceDates::RetornaFechaFactura(const QString& fecha)
{
    return fecha.mid(3, 2) + u"/"_s + fecha.mid(6, 4);
}
