#pragma once

#include "Report.h"
#include "TopUpTicket.h"

class DataSet;

// The two reports of the top-ups: the graphic receipt of a sale and the list of top-ups done.
class TopUpReports {
public:
    static inline const QString kFacturaGrafica = QStringLiteral("Red_Tevo_Factura_Grafica.fr3");
    static inline const QString kOperRealizadas = QStringLiteral("Red_Tevo_OperRealizadas.fr3");

    // The receipt of the sale just written, over the journal positioned on its row. `TConfig`
    // gives the service user, the entity and the currency sign.
    static Report EmitirFacturaGrafica(const TopUpTicket::Sale& sale, const DataSet& TConfig,
        DataSet& TTransaccionesRedTevo, const WorkstationFormats& formats);
    // The listed top-ups between the two dates shown on the history tab.
    static Report operacionesRealizadas(DataSet& list, const QDate& desde, const QDate& hasta,
        const QDateTime& printedAt, const WorkstationFormats& formats);

    // The carrier as the graphic receipt names it: shorter than the ticket's for FULLMOVIL.
    static QString carrierName(int carrierIndex);
};
