#pragma once

#include "Report.h"
#include "Ticket.h"
#include "WorkstationFormats.h"
#include "TopUpFilters.h"

#include <optional>

class Dialogs;
class QueryRunner;
class TRDatos;

// The top-up journal as "Recargas realizadas" lists it: the filters, the report of what is
// listed and the reprint of a listed top-up. It reads the journal and writes nothing.
// Database errors reach the cashier as the data layer words them; the list then stays closed
// until the next filter run.
class TopUpHistory {
public:
    TopUpHistory(TRDatos& datos, Dialogs& dialogs, const WorkstationFormats& formats);

    // Top-ups without a state (0) are never listed. Typed texts travel as parameters.
    void Filtrar(const TopUpFilters& filters);
    // Every row of the journal, without conditions, until a filter changes.
    void btLimpiarClick();
    // An end date before the start date becomes `today`; the list is then filtered. Returns
    // the end date the picker must show.
    QDate dtpHastaChange(TopUpFilters filters, const QDate& today);
    // Filters again and gives the report of exactly what is listed, every row read beforehand:
    // the preview draws its pages from inside the window's paint events, where a database
    // error could not be told. Nothing, after telling the cashier, when the list cannot be read.
    std::optional<Report> btnReporteClick(const TopUpFilters& filters, const QDateTime& printedAt);
    // The reprint ticket of the top-up with this voucher number; the first one the database
    // returns when several share it (a sale and its re-query). Nothing, after telling the
    // cashier, when none has it or the journal cannot be read. 0 is no voucher: it marks the
    // balance queries and the answers that came without one.
    std::optional<Ticket> reprintTicket(int comprobante);
    // "Reimprimir Ticket" on the listed row at `row` (-1: none is selected): the ticket of that
    // very row, read again by its key. Nothing, after telling the cashier, when no row is
    // selected, the row has no voucher or is no longer stored, or the journal cannot be read.
    std::optional<Ticket> btnReimprimirTicketClick(int row);

private:
    template <typename Step> void showingErrors(Step step);
    // The ticket of the first row `found` returned, after it was executed.
    Ticket reprintOf(const QueryRunner& found) const;

    TRDatos& m_datos;
    Dialogs& m_dialogs;
    WorkstationFormats m_formats;
};
