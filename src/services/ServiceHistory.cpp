/*
 * Serves the "Historial de servicios" tab from the journal dataset TServicios_RedTevo. FiltrarCS
 * rebuilds that dataset's select from the filters and reopens it. The date handlers and the clear
 * button adjust the filters and then call FiltrarCS. The report filters again and reads every row
 * before handing the dataset over. The two reprint paths copy one journal row into a
 * ServiceJournalRow and both end in reprintOf. Each database step runs inside
 * Dialogs::showingErrors. The reprint of a listed row reads from whatever the last filter run left
 * open.
 */
#include "ServiceHistory.h"

#include "Dialogs.h"
#include "LikePattern.h"
#include "ServiceJournalRow.h"
#include "ServiceReceipts.h"
#include "ServiceReprint.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

ServiceHistory::ServiceHistory(TRDatos& datos, Dialogs& dialogs, const WorkstationFormats& formats, const Clock& clock)
    : m_datos(datos)
    , m_dialogs(dialogs)
    , m_formats(formats)
    , m_clock(clock)
{
}

void ServiceHistory::FiltrarCS(const ServiceHistoryFilters& filters)
{
    m_dialogs.showingErrors([&] {
        DataSet& list = m_datos.TServicios_RedTevo;
        // Closed before the select changes, so a failure further on leaves no rows from the old
        // filters listed under the new ones.
        list.close();
        // FECHA_TRANSACCION holds dates only, so both ends are whole days.
        QString sql = u"select * from SERVICIOS_REDTEVO where FECHA_TRANSACCION >= :desde and FECHA_TRANSACCION "
                      "<= :hasta"_s;
        if (!filters.llave.isEmpty()) {
            // The key is matched through LikePattern: containing() wraps the typed text and
            // kEscape adds the escape clause, so a % or _ the cashier types is looked for as a
            // character.
            sql += u" and LLAVE like :llave"_s + LikePattern::kEscape;
        }
        // "containing" has no wildcards and ignores case.
        if (!filters.nombre.isEmpty()) {
            sql += u" and NOMBRE containing :nombre"_s;
        }
        const QString codigo = ServiceHistoryFilters::kServicios.value(filters.servicio).second;
        if (!codigo.isEmpty()) {
            sql += u" and COD_SERVICIO = '"_s + codigo + u"'"_s;
        }
        list.setSelectSql(sql);
        // Parameters are set only for the clauses added above, after setSelectSql, so each :name
        // in the final text gets exactly one value.
        if (!filters.llave.isEmpty()) {
            list.setParam(u"llave"_s, LikePattern::containing(filters.llave));
        }
        if (!filters.nombre.isEmpty()) {
            list.setParam(u"nombre"_s, filters.nombre);
        }
        list.setParam(u"desde"_s, filters.desde);
        list.setParam(u"hasta"_s, filters.hasta);
        list.open();
    });
}

ServiceHistoryFilters ServiceHistory::dtpDesdeCSChange(ServiceHistoryFilters filters)
{
    // An unset end date is first ruled out, so it leaves the start date as chosen. With desde on
    // the 10th and hasta on the 5th, desde becomes the 5th and a single day is listed.
    if (filters.hasta.isValid() && filters.hasta < filters.desde) {
        filters.desde = filters.hasta;
    }
    FiltrarCS(filters);
    return filters;
}

ServiceHistoryFilters ServiceHistory::dtpHastaCSChange(ServiceHistoryFilters filters)
{
    // With desde on the 10th and hasta set to the 5th, hasta becomes the 10th, so the list still
    // covers one whole day.
    if (filters.desde > filters.hasta) {
        filters.hasta = filters.desde;
    }
    FiltrarCS(filters);
    return filters;
}

ServiceHistoryFilters ServiceHistory::btnLimpiaFiltroCSClick(const QDate& today)
{
    // Once, whatever was changed: the service list alone may have been set, and no control's
    // change would then list again.
    ServiceHistoryFilters cleared;
    cleared.desde = today;
    cleared.hasta = today;
    FiltrarCS(cleared);
    return cleared;
}

std::optional<Report> ServiceHistory::btnReporteCSClick(
    const ServiceHistoryFilters& filters, const QDateTime& printedAt)
{
    // Filters again, so the report matches the filters passed in even if the list on screen was
    // left by an earlier run.
    FiltrarCS(filters);
    DataSet& list = m_datos.TServicios_RedTevo;
    // fetchAll reads every row now, inside showingErrors. Its false result, or a list that did not
    // open, ends the report with nothing.
    if (!m_dialogs.showingErrors([&list] { list.fetchAll(); }) || !list.isOpen()) {
        return std::nullopt;
    }
    if (list.isEmpty()) {
        m_dialogs.showMessageBox(u"Reporte Vacío."_s, u"No hay datos para mostrar."_s, Dialogs::Icon::Warning);
        return std::nullopt;
    }
    // Rewound to the first row so the report starts from the top of what is listed.
    list.first();
    return Report::listBetween(kServPublicos, list, filters.desde, filters.hasta, printedAt, m_formats);
}

std::optional<Ticket> ServiceHistory::btnReimprimeTicketClick(int row)
{
    DataSet& list = m_datos.TServicios_RedTevo;
    // -1 means no row is selected. A list closed by a failed filter run has no rows to reprint
    // either.
    if (row < 0 || !list.isOpen()) {
        return std::nullopt;
    }
    std::optional<ServiceJournalRow> selected;
    m_dialogs.showingErrors([&] {
        list.setCurrentRow(row);
        // setCurrentRow may not land on the row asked for. The row is copied only when the dataset
        // really stands on it; otherwise selected stays empty and no ticket is given.
        if (list.currentRow() == row) {
            selected = ServiceJournalRow::from(list);
        }
    });
    return selected ? reprintOf(*selected) : std::nullopt;
}

std::optional<Ticket> ServiceHistory::reprintTicket(int consecutivo)
{
    std::optional<ServiceJournalRow> found;
    m_dialogs.showingErrors([&] {
        QueryRunner& query = m_datos.Query_Lee;
        query.close();
        query.setSql(u"select * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :consecutivo"_s);
        query.setParam(u"consecutivo"_s, consecutivo);
        query.execute();
        // A NULL key column means the select returned no row. The cashier is told, and found stays
        // empty.
        if (query.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).isNull()) {
            m_dialogs.showMessage(u"No hay una operación de servicios con el consecutivo %1."_s.arg(consecutivo));
            return;
        }
        // Copied out, so the ticket does not depend on Query_Lee being run again elsewhere.
        found = ServiceJournalRow::from(query);
    });
    return found ? reprintOf(*found) : std::nullopt;
}

std::optional<Ticket> ServiceHistory::reprintOf(const ServiceJournalRow& row)
{
    const ServiceReprint reprint(row);
    // A non-empty refusal is shown as an error, and no receipt is built.
    if (!reprint.refusal().isEmpty()) {
        m_dialogs.showMessageBox(ServiceReprint::kTitle, reprint.refusal(), Dialogs::Icon::Error);
        return std::nullopt;
    }
    std::optional<Ticket> ticket;
    m_dialogs.showingErrors([&] {
        // The receipt builder takes the entity name from TConfig. An error there leaves ticket
        // empty, and the caller gets nothing.
        const ServiceReceipts receipts(
            m_datos.TConfig.fieldByName(u"RED_TEVO_ENTIDAD"_s).asString(), m_formats, m_clock);
        ticket = reprint.receipt(receipts);
    });
    return ticket;
}
