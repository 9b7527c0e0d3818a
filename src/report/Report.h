#pragma once

#include "ReportTemplate.h"
#include "WorkstationFormats.h"

#include <QDateTime>

class DataSet;

// A report ready to print: its template, its variables and the data set `dbReporte` it lists.
class Report {
public:
    // A history's report: the template `fileName` over the rows `list` holds, its variables
    // "FechaInicial" and "FechaFinal" the two dates of the history's filter in the station's
    // short date format.
    static Report listBetween(const QString& fileName, DataSet& list, const QDate& desde, const QDate& hasta,
        const QDateTime& printedAt, const WorkstationFormats& formats);

    // "PathReportes" + the file name; a missing or unreadable file leaves an empty report and
    // says nothing, as the host's report engine does.
    void loadTemplate(const QString& fileName);
    void setTemplate(ReportTemplate layout);
    const ReportTemplate& layout() const { return m_layout; }

    // Each value is an expression of the report engine: give text through ReportVariables::literal.
    void setVariable(const QString& name, const QString& expression) { m_variables.set(name, expression); }
    const ReportVariables& variables() const { return m_variables; }

    void bindDataSet(DataSet* dbReporte) { m_dbReporte = dbReporte; }
    DataSet* dbReporte() const { return m_dbReporte; }

    // The footer's print date and time: handed in, so that no report reads the clock itself.
    void setPrintedAt(const QDateTime& moment) { m_printedAt = moment; }
    QDateTime printedAt() const { return m_printedAt; }
    // The station's formats, for that footer and for the dates, times and amounts listed.
    void setFormats(const WorkstationFormats& formats) { m_formats = formats; }
    const WorkstationFormats& formats() const { return m_formats; }

private:
    ReportTemplate m_layout;
    ReportVariables m_variables;
    DataSet* m_dbReporte = nullptr;
    QDateTime m_printedAt;
    WorkstationFormats m_formats;
};
