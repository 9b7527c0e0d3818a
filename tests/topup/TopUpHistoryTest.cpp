// The top-up history's filters and reprint against the local Firebird server.
#include "DatabaseSuite.h"
#include "TopUpHistory.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// kDay is both the start and the end of every filter that day() builds.
const QDate kDay(2026, 12, 10);

class TopUpHistoryTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        database = new TestDatabase(u"TopUpHistory"_s, /*withDemoData=*/true);
        // Each row is a 'Recarga' on service 1 for 1000, and `moment` goes verbatim into FECHA.
        const auto insert = [](int voucher, qint64 telephone, const char* moment, int state, const char* seller) {
            database->execute(
                u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COMPROBANTE, "
                "FECHA, RECARGA_ESTADO, USUARIO_LOGUEADO) values('Recarga', 1, %1, 1000, %2, '%3', %4, '%5')"_s
                    .arg(telephone)
                    .arg(voucher)
                    .arg(QString::fromUtf8(moment))
                    .arg(state)
                    .arg(QString::fromUtf8(seller)));
        };
        // The states 2, 5 and 99 are the ones the Exitosa, Fallida and Sin verificar cases each
        // pick out as a single row.
        insert(12, 88001234, "2026-12-10 08:00:00", 2, "ana");
        insert(112, 60008800, "2026-12-10 12:00:00", 5, "beto");
        insert(1203, 70001111, "2026-12-10 23:59:59", 99, "carla");
        // Answered without a state.
        insert(13, 88002222, "2026-12-10 09:00:00", 0, "dario");
        // Half a second after the end of the day's filter.
        insert(14, 88003333, "2026-12-10 23:59:59.500", 2, "eva");
        // This row lies on the day before kDay, so only the two-day filter lists it.
        insert(15, 88004444, "2026-12-09 23:59:59", 2, "fabio");
    }

    void SetUp() override
    {
        // Every data set is opened before the history is built on them.
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        for (DataSet* dataSet : datos->dataSets()) {
            dataSet->open();
        }
        history = std::make_unique<TopUpHistory>(*datos, dialogs, WorkstationFormats {});
    }

    // The vouchers listed, in voucher order.
    QList<int> listed() const
    {
        DataSet& list = datos->TTransaccionesRedTevo;
        QList<int> vouchers;
        // A closed list counts as listing nothing, and sorting removes the list's own order from
        // the comparison.
        if (!list.isOpen()) {
            return vouchers;
        }
        for (list.first(); !list.eof(); list.next()) {
            vouchers.append(list.fieldByName(u"COMPROBANTE"_s).asInteger());
        }
        std::sort(vouchers.begin(), vouchers.end());
        return vouchers;
    }

    // A transaccion of -1 means no state was picked, and it lists the same rows as kTodas.
    static TopUpFilters day(const QString& telefono = {}, const QString& comprobante = {}, int transaccion = -1)
    {
        return {kDay, kDay, telefono, comprobante, transaccion};
    }

    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<TopUpHistory> history;
};

TEST_F(TopUpHistoryTest, FiltersListTheRowsOfTheirDaysWithAState)
{
    const struct {
        const char* name;
        TopUpFilters filters;
        QList<int> vouchers;
    } cases[] = {
        // Neither the state-0 row (13) nor the one at 23:59:59.500 (14) is listed.
        {"nothing picked", day(), {12, 112, 1203}},
        {"Todas", day({}, {}, TopUpFilters::kTodas), {12, 112, 1203}},
        {"Exitosa", day({}, {}, TopUpFilters::kExitosa), {12}},
        {"Fallida", day({}, {}, TopUpFilters::kFallida), {112}},
        {"Sin verificar", day({}, {}, TopUpFilters::kSinVerificar), {1203}},
        {"telephone digits anywhere", day(u"88"_s), {12, 112}},
        {"voucher digits anywhere", day({}, u"12"_s), {12, 112, 1203}},
        {"a quote is data", day(u"88' or '1'='1"_s), {}},
        {"a percent sign is data", day({}, u"%"_s), {}},
        {"an underscore is data", day(u"8_0"_s), {}},
        {"two days", {kDay.addDays(-1), kDay, {}, {}, -1}, {12, 15, 112, 1203}},
    };
    for (const auto& c : cases) {
        history->Filtrar(c.filters);
        EXPECT_EQ(listed(), c.vouchers) << c.name;
    }
    // No filter raises a message.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
}

TEST_F(TopUpHistoryTest, ClearingListsEverythingUntilTheNextFilter)
{
    // Clearing drops every condition, including the state, so rows 13 and 14 appear as well.
    history->btLimpiarClick();
    EXPECT_EQ(listed(), (QList<int> {12, 13, 14, 15, 112, 1203}));
    history->Filtrar(day());
    EXPECT_EQ(listed(), (QList<int> {12, 112, 1203}));
}

TEST_F(TopUpHistoryTest, AnEndBeforeTheStartBecomesToday)
{
    // "Today" here is the day after kDay.
    const QDate today = kDay.addDays(1);
    // An end three days before the start is replaced by today, which widens the range to kDay
    // through today and brings in row 14 at 23:59:59.500.
    EXPECT_EQ(history->dtpHastaChange({kDay, kDay.addDays(-3), {}, {}, -1}, today), today);
    // Up to today: the top-up of the last half second of the start day is now inside.
    EXPECT_EQ(listed(), (QList<int> {12, 14, 112, 1203}));
    // An end equal to the start is kept as it is.
    EXPECT_EQ(history->dtpHastaChange({kDay.addDays(-1), kDay.addDays(-1), {}, {}, -1}, today), kDay.addDays(-1));
    EXPECT_EQ(listed(), (QList<int> {15}));
}

TEST_F(TopUpHistoryTest, AReprintCarriesTheRowsValuesAndNoTime)
{
    // Voucher 112 is beto's row.
    const std::optional<Ticket> ticket = history->reprintTicket(112);
    ASSERT_TRUE(ticket.has_value());
    const QList<QByteArray>& lines = ticket->lines();
    EXPECT_TRUE(lines.contains("Fecha: 10/12/2026"));
    EXPECT_TRUE(lines.contains("Por: beto"));
    EXPECT_TRUE(lines.contains("Correlativo: 112"));
    EXPECT_TRUE(lines.contains("Numero Recargado: (506) 60008800"));
    EXPECT_FALSE(
        std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) { return line.startsWith("Hora: "); }));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    EXPECT_FALSE(history->reprintTicket(999).has_value());
    EXPECT_EQ(dialogs.messages, QStringList {u"No hay una recarga con el comprobante 999."_s});
}

TEST_F(TopUpHistoryTest, AReprintFromTheListPrintsThatVeryRowAndNeverAnotherOne)
{
    // The voucher is spliced in unquoted, so "NULL" stores a null voucher.
    const auto insert = [](const char* operation, const char* voucher, const char* seller) {
        database->execute(
            u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COMPROBANTE, "
            "FECHA, RECARGA_ESTADO, USUARIO_LOGUEADO) values('%1', 1, 88005555, 1000, %2, '2026-12-10 10:00:00', 2, "
            "'%3')"_s.arg(QString::fromUtf8(operation), QString::fromUtf8(voucher), QString::fromUtf8(seller)));
    };
    insert("Reconsulta", "12", "iris");
    insert("Saldo", "0", "hugo");
    // An answer whose voucher could not be read.
    insert("Recarga", "NULL", "gina");
    history->btLimpiarClick();
    DataSet& list = datos->TTransaccionesRedTevo;
    // rowOf counts rows from the first one until it reaches the seller, leaves the cursor there,
    // and returns -1 when the seller is not listed.
    const auto rowOf = [&list](const QString& seller) {
        int row = 0;
        for (list.first(); !list.eof() && list.fieldByName(u"USUARIO_LOGUEADO"_s).asString() != seller; list.next()) {
            ++row;
        }
        return list.eof() ? -1 : row;
    };

    const struct {
        QString seller; // of the clicked row; empty for none
        QByteArray printed; // a line of the ticket, or nothing when refused
        QString told;
    } cases[] = {
        {u"beto"_s, "Por: beto", {}},
        // It shares voucher 12 with ana's sale, and its own values are printed.
        {u"iris"_s, "Por: iris", {}},
        {u"hugo"_s, "Correlativo: 0", {}},
        {u"gina"_s, {}, u"La recarga seleccionada no tiene comprobante; no se puede reimprimir."_s},
        {{}, {}, u"Seleccione en la lista la recarga que desea reimprimir."_s},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        const std::optional<Ticket> ticket
            = history->btnReimprimirTicketClick(c.seller.isEmpty() ? -1 : rowOf(c.seller));
        if (c.printed.isEmpty()) {
            EXPECT_FALSE(ticket.has_value()) << c.seller.toStdString();
            EXPECT_EQ(dialogs.messages, QStringList {c.told}) << c.seller.toStdString();
            // Every refusal appears as a warning box titled Atención.
            EXPECT_EQ(dialogs.boxes.last().title, u"Atención"_s);
            EXPECT_EQ(dialogs.boxes.last().icon, Dialogs::Icon::Warning);
        } else {
            ASSERT_TRUE(ticket.has_value()) << c.seller.toStdString();
            EXPECT_TRUE(ticket->lines().contains(c.printed)) << c.seller.toStdString();
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
        }
    }

    // Asked by number, 0 names no top-up: it is what balance queries and voucherless answers carry.
    dialogs.messages.clear();
    EXPECT_FALSE(history->reprintTicket(0).has_value());
    EXPECT_EQ(dialogs.messages, QStringList {u"No hay una recarga con el comprobante 0."_s});

    // Listed, then removed by someone else.
    const int removed = rowOf(u"iris"_s);
    database->execute(u"delete from TRANSACCIONES_RED_TEVO where USUARIO_LOGUEADO in ('iris', 'hugo', 'gina')"_s);
    dialogs.messages.clear();
    EXPECT_FALSE(history->btnReimprimirTicketClick(removed).has_value());
    EXPECT_EQ(dialogs.messages, QStringList {u"La recarga seleccionada ya no está en el historial."_s});
}

} // namespace
