/*
 * Maps the codes the journals store to the names the grids and reports show. Each function keeps a
 * function-local static table that is built on its first call. A code missing from a table gives
 * an empty QString instead of an error.
 */
#include "CodeTables.h"

#include <QHash>

#include <array>

using namespace Qt::Literals::StringLiterals;

QString CodeTables::carrierName(int code)
{
    static const std::array<QString, 3> names = {u"Kolbi"_s, u"Tuyo"_s, u"Fullmovil"_s};
    // Carrier codes count from 1, so code 2 reads names[1], "Tuyo". A code of 0, 4 or below zero
    // fails the range check and gives empty text.
    return code >= 1 && code <= 3 ? names[code - 1] : QString();
}

QString CodeTables::serviceName(int code)
{
    static const QHash<int, QString> names = {
        {21, u"Agua ESPH"_s},
        {22, u"Electricidad ESPH"_s},
        {23, u"JASEC"_s},
        {24, u"CNFL"_s},
        {25, u"ICE Telefonía"_s},
        {27, u"ICE Electricidad"_s},
        {28, u"Acueductos y A."_s},
    };
    // QHash::value returns a default QString for a key it lacks, so a code between the listed
    // ones, such as 26, gives empty text.
    return names.value(code);
}

QString CodeTables::keyTypeName(const QString& stored)
{
    // The numeric code and the type's own name both map to one label, so "7" and "Telefono" both
    // give "Teléfono".
    static const QHash<QString, QString> names = {
        {u"7"_s, u"Teléfono"_s},
        {u"Telefono"_s, u"Teléfono"_s},
        {u"8"_s, u"Red"_s},
        {u"Red"_s, u"Red"_s},
        {u"5"_s, u"NISE"_s},
        {u"NISE"_s, u"NISE"_s},
        {u"4"_s, u"Localizacion"_s},
        {u"Localizacion"_s, u"Localizacion"_s},
        {u"3"_s, u"Factura"_s},
        {u"Factura"_s, u"Factura"_s},
        {u"2"_s, u"Contrato"_s},
        {u"Contrato"_s, u"Contrato"_s},
        {u"1"_s, u"Cedula"_s},
        {u"Cedula"_s, u"Cedula"_s},
    };
    return names.value(stored);
}

QString CodeTables::monthName(int month)
{
    static const std::array<QString, 12> names = {
        u"Enero"_s,
        u"Febrero"_s,
        u"Marzo"_s,
        u"Abril"_s,
        u"Mayo"_s,
        u"Junio"_s,
        u"Julio"_s,
        u"Agosto"_s,
        u"Septiembre"_s,
        u"Octubre"_s,
        u"Noviembre"_s,
        u"Diciembre"_s,
    };
    // Month 1 gives names[0], "Enero", and 12 gives "Diciembre". Any month outside 1 to 12 gives
    // empty text.
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

QString CodeTables::transactionKindName(const QString& stored)
{
    // "CnsltPago" shows as "Consulta", so both kinds read the same in a grid.
    static const QHash<QString, QString> names = {
        {u"Consulta"_s, u"Consulta"_s},
        {u"CnsltPago"_s, u"Consulta"_s},
        {u"Reconsulta"_s, u"Reconsulta"_s},
        {u"Pago"_s, u"Pago"_s},
        {u"Reversion"_s, u"Reversion"_s},
    };
    return names.value(stored);
}
