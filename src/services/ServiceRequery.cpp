/*
 * Re-asks the services network about an earlier payment and records the answer as a new journal
 * row. ask sends the question while a busy window is shown. record then appends the answer through
 * ServiceAnswerRow, writes each problem it reports and logs a JASEC transaction number when
 * present, returning the new row's consecutivo. The datos, binding, reader, clock, window and log
 * passed in are held by reference and must outlive this object.
 */
#include "ServiceRequery.h"

#include "BusyWindow.h"
#include "NetworkCredentials.h"
#include "NumberText.h"
#include "OperationLog.h"
#include "ResponseReader.h"
#include "ServiceAnswerRow.h"
#include "ServiceJournalRow.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

ServiceRequery::ServiceRequery(TRDatos& datos, SoapBinding& HTTPRIO1_Servicios, ResponseReader& reader,
    const Clock& clock, BusyHost& window, OperationLog& log)
    : m_datos(datos)
    , m_binding(HTTPRIO1_Servicios)
    , m_reader(reader)
    , m_clock(clock)
    , m_window(window)
    , m_log(log)
{
}

// Each line starts with the reader's time text, the same form as the other operation log lines.
void ServiceRequery::log(const QString& line)
{
    m_log.appendLine(m_reader.hora() + line);
}

KPZws_servicios_v3::ReconsultaServicioResult ServiceRequery::ask(const QString& servicio, const QString& referencia)
{
    // BusyWindow::during returns the lambda's result, so the network answer passes straight back
    // to the caller.
    return BusyWindow::during(m_window, [&] {
        return KPZws_servicios_v3::INTEGRACIONSP(m_binding).ReconsultaServicio(
            servicio, referencia, NetworkCredentials::security(m_datos.TConfig));
    });
}

qint64 ServiceRequery::record(
    const KPZws_servicios_v3::ReconsultaServicioResult& answer, const ServiceJournalRow& payment)
{
    QStringList problems;
    // appendRequery fills `problems` as it goes. Each problem becomes a separate log line, written
    // after the row is appended.
    const qint64 consecutivo
        = ServiceAnswerRow(m_datos.TServicios_RedTevo, m_reader, m_clock).appendRequery(answer, payment, problems);
    for (const QString& problem : problems) {
        log(problem);
    }
    // JASEC numbers its own transactions; the journal's key stays the journal's.
    const QString jasec = m_reader.valorNodoChild(u"Consecutivo Transaccion"_s);
    // A COD_SERVICIO that is not a whole number gives an empty optional, which never equals 23, so
    // such a row adds no line.
    if (NumberText::toInteger(payment.text(u"COD_SERVICIO"_s)) == 23 && !jasec.isEmpty()) {
        log(u"Consecutivo Transaccion de JASEC "_s + jasec + u", reconsulta "_s + QString::number(consecutivo));
    }
    return consecutivo;
}
