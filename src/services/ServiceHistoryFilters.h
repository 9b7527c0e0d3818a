#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// The filter controls of "Historial de servicios" as the cashier left them.
struct ServiceHistoryFilters {
    // The service list's entries in the order it offers them, each with the COD_SERVICIO it
    // selects; "Todos" selects every row. Spelt as the stations have always offered them:
    // "Telefonia" and the cut name stay.
    static inline const QList<QPair<QString, QString>> kServicios = {
        {QStringLiteral("Todos"), QString()},
        {QStringLiteral("ICE Telefonia"), QStringLiteral("25")},
        {QStringLiteral("ICE Electricidad"), QStringLiteral("27")},
        {QStringLiteral("Acueductos y Alcantarilla"), QStringLiteral("28")},
        {QStringLiteral("JASEC"), QStringLiteral("23")},
        {QStringLiteral("CNFL"), QStringLiteral("24")},
        {QStringLiteral("Serv Públicos Heredia electricidad"), QStringLiteral("22")},
        {QStringLiteral("Serv Públicos Heredia agua"), QStringLiteral("21")},
    };

    QDate desde;
    QDate hasta;
    QString llave;
    QString nombre;
    // Position in kServicios; a text typed that is no entry (-1) selects every row, as "Todos".
    int servicio = 0;

    friend bool operator==(const ServiceHistoryFilters&, const ServiceHistoryFilters&) = default;
};
