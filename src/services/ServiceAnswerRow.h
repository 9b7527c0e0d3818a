#pragma once

#include "JournalRow.h"
#include "KPZws_servicios_v3.h"
#include "ServiceColumns.h"
#include "ServiceJournalRow.h"

#include <QStringList>

class Clock;
class DataSet;
class ResponseReader;

// One answered public-service operation as a row of SERVICIOS_REDTEVO: the values every answer
// gives, then the service's own columns (ServiceColumns). Each value is stored on its own: one
// that the journal cannot read is stored as NULL and named in `problems`, and an answer whose
// Servicio is no whole number is stored, and read, under the code that was sent. So every
// answered operation keeps its row.
class ServiceAnswerRow {
public:
    // The query row a payment pays.
    struct Query {
        QString LLAVE_PAGO;
        QString NOMBRE;
        QString PERIODO;
    };

    ServiceAnswerRow(DataSet& TServicios_RedTevo, const ResponseReader& reader, const Clock& clock);

    // A "Consulta" or "CnsltPago" row; returns its CONSECUTIVO_TRANSACCION.
    qint64 appendQuery(const KPZws_servicios_v3::ConsultarServicioResult& answer, const QString& sentServicio,
        const QString& kind, QStringList& problems);
    // A "Pago" row; returns its CONSECUTIVO_TRANSACCION.
    qint64 appendPayment(const KPZws_servicios_v3::PagarServicioResult& answer, const QString& sentServicio,
        const Query& query, QStringList& problems);

    // A "Reversion" row of `payment`: the payment's values with the answer's outcome, on the
    // payment's date. Returns its CONSECUTIVO_TRANSACCION.
    qint64 appendReversal(const KPZws_servicios_v3::ReversarServicioResult& answer, const ServiceJournalRow& payment,
        QStringList& problems);
    // A "Reconsulta" row of `payment`: what the network says of it now, on today's date. Returns
    // its CONSECUTIVO_TRANSACCION.
    qint64 appendRequery(const KPZws_servicios_v3::ReconsultaServicioResult& answer, const ServiceJournalRow& payment,
        QStringList& problems);

    // The code an answer is stored and read under: its own when it is a whole number, else the
    // one sent (named in `problems`).
    static int serviceCode(const QString& answered, const QString& sent, QStringList* problems = nullptr);

private:
    // The service's own columns after the given ones, then the row appended and posted.
    qint64 append(
        QList<JournalRow::Value> values, int servicio, ServiceColumns::Operation operation, QStringList& problems);

    DataSet& m_journal;
    const ResponseReader& m_reader;
    const Clock& m_clock;
};
