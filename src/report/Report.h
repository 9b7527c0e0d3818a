#pragma once

#include "ReportRows.h"
#include "ReportTemplate.h"
#include "WorkstationFormats.h"

#include <QDateTime>

#include <memory>

class DataSet;

// A report ready to print: its template, its variables and the rows `dbReporte` it lists.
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

    // A dataset of the journal, read as it stands when the report is drawn.
    void bindDataSet(DataSet* dbReporte);
    DataSet* dbReporte() const { return m_dbReporte; }
    // Rows a flow computed, kept with the report.
    void bindRows(std::shared_ptr<ReportRows> rows);
    // What the report lists, whichever way it was bound; nullptr for none.
    ReportRows* rows() const { return m_rows.get(); }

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
    std::shared_ptr<ReportRows> m_rows;
    QDateTime m_printedAt;
    WorkstationFormats m_formats;
};
