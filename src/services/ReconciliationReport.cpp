/*
 * Turns the day's reconciliation results into a printable Report. Every difference of every
 * service becomes one row of a shared ReportTable, which is bound to the conciliation template.
 * The formatted day and a one-sentence summary are set as report variables. summary adds up the
 * network transactions, journal payments and differences across all results.
 */
#include "ReconciliationReport.h"

#include "ReportTable.h"
#include "ServiceCatalogue.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "1 pago", "3 pagos": the counts read as sentences.
QString counted(qsizetype count, const QString& one, const QString& many)
{
    // Only a count of exactly 1 takes the singular: 0 gives "0 pagos".
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

Report ReconciliationReport::of(const QList<DayReconciliation::Result>& results, const QDate& fecha,
    const QDateTime& printedAt, const WorkstationFormats& formats)
{
    // The column order must match the order of the values each append below supplies.
    auto rows = std::make_shared<ReportTable>(QStringList {
        u"SERVICIO"_s, u"TIPO"_s, u"REFERENCIA"_s, u"LLAVE"_s, u"MONTO_RED"_s, u"MONTO_CAJA"_s, u"DESCRIPCION"_s});
    for (const DayReconciliation::Result& result : results) {
        for (const DayReconciliation::Difference& difference : result.differences) {
            rows->append({ServiceCatalogue::captionOf(result.servicio), DayReconciliation::kindName(difference.kind),
                difference.referencia, difference.llave, difference.montoRed, difference.montoCaja,
                difference.descripcion});
        }
    }
    Report report;
    report.loadTemplate(kConciliacion);
    report.bindRows(rows);
    report.setVariable(u"Fecha"_s, ReportVariables::literal(formats.formatDate(fecha)));
    report.setVariable(u"Resumen"_s, ReportVariables::literal(summary(results)));
    report.setFormats(formats);
    report.setPrintedAt(printedAt);
    return report;
}

QString ReconciliationReport::summary(const QList<DayReconciliation::Result>& results)
{
    int network = 0;
    int journal = 0;
    qsizetype differences = 0;
    for (const DayReconciliation::Result& result : results) {
        network += result.transaccionesRed;
        journal += result.pagosCaja;
        differences += result.differences.size();
    }
    // results.front() is read only when there is exactly one result. No results give "0
    // servicios".
    const QString services = results.size() == 1 ? ServiceCatalogue::captionOf(results.front().servicio)
                                                 : counted(results.size(), u"servicio"_s, u"servicios"_s);
    const QString verdict = differences == 0 ? u"El día coincide con la red."_s
                                             : counted(differences, u"diferencia"_s, u"diferencias"_s) + u'.';
    // Example: two services with 5 network transactions, 4 journal payments and 1 difference give
    // "2 servicios: 5 transacciones en la red, 4 pagos en la caja. 1 diferencia.".
    return u"%1: %2 en la red, %3 en la caja. %4"_s.arg(services,
        counted(network, u"transacción"_s, u"transacciones"_s), counted(journal, u"pago"_s, u"pagos"_s), verdict);
}
