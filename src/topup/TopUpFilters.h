#pragma once

#include <QDate>
#include <QString>

// The filter controls of "Recargas realizadas" as the cashier left them.
struct TopUpFilters {
    // Positions in the result list; -1 when nothing is picked (listed as "Todas").
    static constexpr int kTodas = 0;
    static constexpr int kExitosa = 1;
    static constexpr int kFallida = 2;
    static constexpr int kSinVerificar = 3;

    QDate desde;
    QDate hasta;
    QString telefono;
    QString comprobante;
    int transaccion = -1;
};
