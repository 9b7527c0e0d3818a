/*
 * Builds the two top-up reports. The graphic receipt binds the journal dataset and loads its
 * template. It then sets each template variable from the sale, from the configuration row and from
 * the station's formats, and stamps the sale's own moment as the print time. The list of top-ups
 * done is handed whole to `Report::listBetween`.
 */
#include "TopUpReports.h"

#include "DataSet.h"

using namespace Qt::Literals::StringLiterals;

QString TopUpReports::carrierName(int carrierIndex)
{
    // Indexes 0 and 1 reuse the ticket's names. Any other index gives the short name, so 2 prints
    // "Full Movil" where the ticket prints "Full Movil Prepago".
    return carrierIndex == 0 || carrierIndex == 1 ? TopUpTicket::carrierName(carrierIndex) : u"Full Movil"_s;
}

Report TopUpReports::EmitirFacturaGrafica(const TopUpTicket::Sale& sale, const DataSet& TConfig,
    DataSet& TTransaccionesRedTevo, const WorkstationFormats& formats)
{
    Report report;
    report.bindDataSet(&TTransaccionesRedTevo);
    report.loadTemplate(kFacturaGrafica);
    const auto config = [&TConfig](const QString& column) { return TConfig.fieldByName(column).asString(); };
    // Date, time and print time all come from `sale.moment`, so the receipt shows when the sale
    // was made, not when it was printed.
    const std::pair<QString, QString> values[] = {
        {u"Telefonica"_s, carrierName(sale.carrierIndex)},
        {u"Monto"_s, sale.amount},
        {u"Red_Tevo_Usuario"_s, config(u"RED_TEVO_USUARIO"_s)},
        {u"Red_Tevo_Entidad"_s, config(u"RED_TEVO_ENTIDAD"_s)},
        {u"Fecha"_s, formats.formatDate(sale.moment.date())},
        {u"Hora"_s, formats.formatTime(sale.moment.time())},
        {u"Usuario_Logueado"_s, sale.seller},
        {u"Comprobante"_s, QString::number(sale.voucher)},
        {u"Telefono"_s, sale.telephone},
        {u"vSignoMoneda"_s, config(u"SIGNO_MONEDA"_s)},
    };
    for (const auto& [name, value] : values) {
        report.setVariable(name, ReportVariables::literal(value));
    }
    report.setFormats(formats);
    report.setPrintedAt(sale.moment);
    return report;
}

Report TopUpReports::operacionesRealizadas(DataSet& list, const QDate& desde, const QDate& hasta,
    const QDateTime& printedAt, const WorkstationFormats& formats)
{
    return Report::listBetween(kOperRealizadas, list, desde, hasta, printedAt, formats);
}
