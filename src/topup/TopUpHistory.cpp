/*
 * Builds the list behind "Recargas realizadas", plus the report and the reprints drawn from it.
 * Filtrar rebuilds the select on the shared TTransaccionesRedTevo dataset, and the report reads
 * that same dataset to its end. Reprints run a separate lookup on the shared Query_Lee. Every
 * database step runs inside showingErrors, so a RedTevoError becomes a message and the step stops
 * there.
 */
#include "TopUpHistory.h"

#include "Dialogs.h"
#include "RedTevoError.h"
#include "TopUpReports.h"
#include "TopUpTicket.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows asked for in each fetchMore call while the report reads the list to its end.
constexpr int kRowsPerRead = 1000;

// A "like" pattern for any text holding `typed`, with the pattern's own characters escaped.
QString containing(QString typed)
{
    typed.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    return u"%"_s + typed + u"%"_s;
}

} // namespace

TopUpHistory::TopUpHistory(TRDatos& datos, Dialogs& dialogs, const WorkstationFormats& formats)
    : m_datos(datos)
    , m_dialogs(dialogs)
    , m_formats(formats)
{
}

void TopUpHistory::Filtrar(const TopUpFilters& filters)
{
    showingErrors([&] {
        DataSet& list = m_datos.TTransaccionesRedTevo;
        list.close();
        QString sql = u"select * from TRANSACCIONES_RED_TEVO where FECHA >= :desde and fecha <= :hasta"_s;
        // The columns are numbers, compared as text: "88" finds every telephone holding 88. What
        // the cashier typed is looked for as it stands, so "%" or "_" are no wildcards.
        if (!filters.telefono.isEmpty()) {
            // The escape clause names the backslash that containing() adds, so \% and \_ match
            // literally.
            sql += u" and TELEFONO  like :telefono escape '\\'"_s;
        }
        if (!filters.comprobante.isEmpty()) {
            sql += u" and COMPROBANTE  like :comprobante escape '\\'"_s;
        }
        // Any other value, including -1 and kTodas, lists every state from '1' upwards, compared
        // as text.
        switch (filters.transaccion) {
        case TopUpFilters::kExitosa:
            sql += u" and RECARGA_ESTADO = '2'"_s;
            break;
        case TopUpFilters::kFallida:
            sql += u" and RECARGA_ESTADO = '5'"_s;
            break;
        case TopUpFilters::kSinVerificar:
            sql += u" and RECARGA_ESTADO = '99'"_s;
            break;
        default:
            sql += u" and RECARGA_ESTADO >= '1'"_s;
            break;
        }
        list.setSelectSql(sql);
        if (!filters.telefono.isEmpty()) {
            list.setParam(u"telefono"_s, containing(filters.telefono));
        }
        if (!filters.comprobante.isEmpty()) {
            list.setParam(u"comprobante"_s, containing(filters.comprobante));
        }
        // The range runs from the start of the first day to 23:59:59 of the last, so a top-up at
        // 18:00 on the end date is listed.
        list.setParam(u"desde"_s, QDateTime(filters.desde, QTime(0, 0)));
        list.setParam(u"hasta"_s, QDateTime(filters.hasta, QTime(23, 59, 59)));
        list.open();
    });
}

void TopUpHistory::btLimpiarClick()
{
    showingErrors([this] {
        DataSet& list = m_datos.TTransaccionesRedTevo;
        list.close();
        // No where clause, so rows with state 0 appear too.
        list.setSelectSql(u"select * from TRANSACCIONES_RED_TEVO"_s);
        list.open();
    });
}

QDate TopUpHistory::dtpHastaChange(TopUpFilters filters, const QDate& today)
{
    // filters is a copy, so the caller keeps its values. With desde on the 10th and hasta on the
    // 5th, the list uses today as its end.
    if (filters.hasta < filters.desde) {
        filters.hasta = today;
    }
    Filtrar(filters);
    return filters.hasta;
}

std::optional<Report> TopUpHistory::btnReporteClick(const TopUpFilters& filters, const QDateTime& printedAt)
{
    // Filtrar reports its own errors and may leave the list closed, which is why both the loop and
    // the result check isOpen.
    Filtrar(filters);
    DataSet& list = m_datos.TTransaccionesRedTevo;
    bool read = false;
    showingErrors([&] {
        while (list.isOpen() && list.canFetchMore()) {
            list.fetchMore(kRowsPerRead);
        }
        // Stays false when a fetch threw, because this assignment is skipped.
        read = list.isOpen();
    });
    if (!read) {
        return std::nullopt;
    }
    return TopUpReports::operacionesRealizadas(list, filters.desde, filters.hasta, printedAt, m_formats);
}

std::optional<Ticket> TopUpHistory::reprintTicket(int comprobante)
{
    const QString none = u"No hay una recarga con el comprobante %1."_s.arg(comprobante);
    // Checked before any query, so the database is not read for 0.
    if (comprobante == 0) {
        m_dialogs.showMessage(none);
        return std::nullopt;
    }
    std::optional<Ticket> ticket;
    showingErrors([&] {
        QueryRunner& found = m_datos.Query_Lee;
        // Query_Lee is shared, so it is closed before its SQL is replaced.
        found.close();
        found.setSql(u"select * from TRANSACCIONES_RED_TEVO where COMPROBANTE = :comprobante"_s);
        found.setParam(u"comprobante"_s, comprobante);
        found.execute();
        // A null key means the select returned no row.
        if (found.fieldByName(u"ID_TRANSACCION"_s).isNull()) {
            m_dialogs.showMessage(none);
            return;
        }
        ticket = reprintOf(found);
    });
    return ticket;
}

std::optional<Ticket> TopUpHistory::btnReimprimirTicketClick(int row)
{
    DataSet& list = m_datos.TTransaccionesRedTevo;
    // Without an open list there is no row to position on, so this gets the same warning as no
    // selection.
    if (row < 0 || !list.isOpen()) {
        m_dialogs.showMessageBox(
            u"Atención"_s, u"Seleccione en la lista la recarga que desea reimprimir."_s, Dialogs::Icon::Warning);
        return std::nullopt;
    }
    std::optional<Ticket> ticket;
    showingErrors([&] {
        // Moves the dataset to the chosen row, so its ID_TRANSACCION is the key looked up.
        list.setCurrentRow(row);
        // By its key: the voucher number is shared by a sale and its re-queries, and missing from
        // rows whose answer had none, so it would find another customer's top-up.
        QueryRunner& found = m_datos.Query_Lee;
        found.close();
        found.setSql(u"select * from TRANSACCIONES_RED_TEVO where ID_TRANSACCION = :id"_s);
        found.setParam(u"id"_s, list.fieldByName(u"ID_TRANSACCION"_s));
        found.execute();
        if (found.fieldByName(u"ID_TRANSACCION"_s).isNull()) {
            m_dialogs.showMessage(u"La recarga seleccionada ya no está en el historial."_s);
            return;
        }
        if (found.fieldByName(u"COMPROBANTE"_s).isNull()) {
            m_dialogs.showMessageBox(u"Atención"_s,
                u"La recarga seleccionada no tiene comprobante; no se puede reimprimir."_s, Dialogs::Icon::Warning);
            return;
        }
        ticket = reprintOf(found);
    });
    return ticket;
}

Ticket TopUpHistory::reprintOf(const QueryRunner& found) const
{
    // The lambda reads columns of found's current row while reprint runs; the header comes from
    // the configuration row.
    return TopUpTicket::reprint([&found](const QString& column) { return found.fieldByName(column); },
        TopUpTicket::Header::from(m_datos.TConfig), m_formats);
}

template <typename Step> void TopUpHistory::showingErrors(Step step)
{
    try {
        // Only RedTevoError becomes a message; any other exception still reaches the caller.
        step();
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
}
