#include "Report.h"

#include "DataSetRows.h"

using namespace Qt::Literals::StringLiterals;

Report Report::listBetween(const QString& fileName, DataSet& list, const QDate& desde, const QDate& hasta,
    const QDateTime& printedAt, const WorkstationFormats& formats)
{
    Report report;
    report.loadTemplate(fileName);
    // The dataset is bound by address, so `list` must outlive the report.
    report.bindDataSet(&list);
    report.setVariable(u"FechaInicial"_s, ReportVariables::literal(formats.formatDate(desde)));
    report.setVariable(u"FechaFinal"_s, ReportVariables::literal(formats.formatDate(hasta)));
    report.setFormats(formats);
    report.setPrintedAt(printedAt);
    return report;
}

void Report::loadTemplate(const QString& fileName)
{
    setTemplate(ReportTemplate::fromFile(ReportTemplate::pathFor(fileName)));
}

void Report::setTemplate(ReportTemplate layout)
{
    m_layout = std::move(layout);
    // Replaces any variables set earlier with the template's own, so setVariable has to come after
    // the template is loaded; listBetween keeps that order.
    m_variables = m_layout.variables;
}

void Report::bindDataSet(DataSet* dbReporte)
{
    m_dbReporte = dbReporte;
    // A null dataset clears the rows as well.
    m_rows = dbReporte != nullptr ? std::make_shared<DataSetRows>(*dbReporte) : nullptr;
}

void Report::bindRows(std::shared_ptr<ReportRows> rows)
{
    // Rows and dataset exclude each other: binding rows forgets any dataset, so dbReporte() then
    // returns nullptr.
    m_dbReporte = nullptr;
    m_rows = std::move(rows);
}
