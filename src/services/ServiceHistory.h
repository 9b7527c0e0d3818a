#pragma once

#include "Report.h"
#include "ServiceHistoryFilters.h"
#include "Ticket.h"
#include "WorkstationFormats.h"

#include <optional>

class Clock;
class Dialogs;
class ServiceJournalRow;
class TRDatos;

// The service journal as "Historial de servicios" lists it: the filters, the report of what is
// listed and the reprint of a listed payment or reversal. redtevo-tool's render-report and
// reprint-service choose their rows through it too. It reads the journal and writes nothing.
// Database errors reach the cashier as the data layer words them; the list then stays closed
// until the next filter run.
class ServiceHistory {
public:
    static inline const QString kServPublicos = QStringLiteral("Red_Tevo_ServPublicos.fr3");

    ServiceHistory(TRDatos& datos, Dialogs& dialogs, const WorkstationFormats& formats, const Clock& clock);

    // Lists the rows of the two dates, both included, that the filters select. Typed texts
    // travel as parameters and are looked for as they stand.
    void FiltrarCS(const ServiceHistoryFilters& filters);
    // A start date after the end date moves back to it; the list is then filtered. Each returns
    // the filters the controls must show.
    ServiceHistoryFilters dtpDesdeCSChange(ServiceHistoryFilters filters);
    // An end date before the start date moves forward to it; the list is then filtered.
    ServiceHistoryFilters dtpHastaCSChange(ServiceHistoryFilters filters);
    // "Limpiar filtros": both dates `today`, no texts, "Todos"; the list is filtered once with them.
    ServiceHistoryFilters btnLimpiaFiltroCSClick(const QDate& today);

    // Filters again and gives the report of exactly what is listed, every row read beforehand:
    // the preview draws its pages from inside the window's paint events, where a database
    // error could not be told. Nothing when the filters list no row (the cashier is warned) or
    // the list cannot be read (the cashier is told).
    std::optional<Report> btnReporteCSClick(const ServiceHistoryFilters& filters, const QDateTime& printedAt);

    // "Reimprimir Ticket" on the listed row at `row` (-1: none is selected): that very row's
    // receipt, as it is listed. Nothing when no row is selected, nor when the row gets no
    // receipt (the cashier is told why).
    std::optional<Ticket> btnReimprimeTicketClick(int row);
    // The receipt of the journal row with this key. Nothing, after telling why, when no row
    // has it or the row gets no receipt.
    std::optional<Ticket> reprintTicket(int consecutivo);

private:
    std::optional<Ticket> reprintOf(const ServiceJournalRow& row);

    TRDatos& m_datos;
    Dialogs& m_dialogs;
    WorkstationFormats m_formats;
    const Clock& m_clock;
};
