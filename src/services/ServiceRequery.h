#pragma once

#include "KPZws_servicios_v3.h"

class BusyHost;
class Clock;
class OperationLog;
class ResponseReader;
class ServiceJournalRow;
class SoapBinding;
class TRDatos;

// What the public-services network says now of one payment (ReconsultaServicio), recorded as a
// "Reconsulta" row of that payment whatever it says. The values the journal could not read, and
// the number JASEC gives its own transactions, are written to the operation log.
class ServiceRequery {
public:
    ServiceRequery(TRDatos& datos, SoapBinding& HTTPRIO1_Servicios, ResponseReader& reader, const Clock& clock,
        BusyHost& window, OperationLog& log);

    // The question for the payment with this service code and reference, the window busy meanwhile.
    KPZws_servicios_v3::ReconsultaServicioResult ask(const QString& servicio, const QString& referencia);
    // The answer as a "Reconsulta" row of `payment`; the row's CONSECUTIVO_TRANSACCION.
    qint64 record(const KPZws_servicios_v3::ReconsultaServicioResult& answer, const ServiceJournalRow& payment);

private:
    void log(const QString& line);

    TRDatos& m_datos;
    SoapBinding& m_binding;
    ResponseReader& m_reader;
    const Clock& m_clock;
    BusyHost& m_window;
    OperationLog& m_log;
};
