/*
 * Exercises CashJournal against a test database, checking what it stores in CAJA_DIARIA for
 * public-service payments, their reversals and top-up sales. SetUp builds the data module, a
 * PUERTOS row for this computer, a session for "cajero1" and the journal, in that order. Each test
 * then calls the journal and reads the stored rows back through a second connection with
 * entries(). The last tests add a second station, either as a data set observer or as its own
 * connection, to show that a reversal whose entry vanishes or is held fails without writing
 * anything.
 */
#include "CashJournal.h"
#include "DatabaseError.h"
#include "DatabaseSuite.h"
#include "SessionValues.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class CashJournalTest : public DatabaseSuite {
protected:
    // The database is created once for the whole suite and SetUp never clears CAJA_DIARIA, so rows
    // persist between tests; each test therefore keeps to vouchers no other test uses.
    static void SetUpTestSuite() { database = new TestDatabase(u"CashJournal"_s, /*withDemoData=*/true); }

    void SetUp() override
    {
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        // PUERTOS is reset to a single row for this computer with NRO_CAJA 3, which is the till
        // number the first test expects on stored entries.
        database->execute(u"delete from PUERTOS"_s);
        database->execute(u"insert into PUERTOS(TICKET, COMPUTADORA, NRO_CAJA) values('TICKET.TXT', '%1', 3)"_s.arg(
            datos->GetComputerName().value_or(QString())));
        for (DataSet* dataSet : datos->dataSets()) {
            dataSet->open();
        }
        session = std::make_unique<SessionValues>(*datos, u"cajero1"_s);
        // The session reads the PUERTOS row just inserted, so the delete and insert must come
        // before this call, and the journal is built only after the session is loaded.
        session->CargarConfiguracionPuertos();
        session->cargarVariables();
        journal = std::make_unique<CashJournal>(*datos, *session, dialogs);
    }

    struct Entry {
        int movement = 0;
        QString voucher;
        Currency amount;
        QString description;
        // Lets a test tell a NULL CONCEPTO apart from an empty one, since asString() alone would
        // not show the difference.
        bool descriptionIsNull = false;
        QString user;
        QString seller;
        int sellerCode = 0;
        int till = 0;
    };

    // The stored entries with that voucher, as another station reads them.
    QList<Entry> entries(const QString& voucher) const
    {
        // Reading through a separate connection and transaction shows only what the journal has
        // made visible to other stations, not its own pending state.
        DatabaseConnection other(u"dbOtraEstacion"_s);
        other.setDatabaseName(database->serverName());
        other.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
        other.connect();
        Transaction read(other, u"TOtra"_s);
        Statement select(other, read,
            u"select CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, CONCEPTO, USUARIO, NOMBRE_VENDEDOR, "
            "COD_VENDEDOR, NRO_CAJA from CAJA_DIARIA where COMPROBANTE = :voucher"_s);
        select.setParam(u"voucher"_s, voucher);
        auto cursor = select.openCursor(read);
        QList<Entry> found;
        FieldRow row;
        while (cursor->fetch(row)) {
            // The fields follow the select's column order; column 3 is read twice, once for its
            // text and once for whether it is NULL.
            found.append({row[0].asInteger(), row[1].asString(), row[2].asCurrency(), row[3].asString(),
                row[3].isNull(), row[4].asString(), row[5].asString(), row[6].asInteger(), row[7].asInteger()});
        }
        return found;
    }

    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<SessionValues> session;
    std::unique_ptr<CashJournal> journal;
};

} // namespace

TEST_F(CashJournalTest, APaymentAndItsReversalLeaveOneEntry)
{
    // The reference "123" is left-padded with zeros to the twelve-digit voucher "000000000123",
    // which is why the lookup below uses the padded form.
    journal->GuardaServPublicosCajaDiaria(25, u"123"_s, Currency::fromUnits(125000000), u"22223333"_s);
    auto stored = entries(u"000000000123"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].movement, 9);
    EXPECT_EQ(stored[0].amount, Currency::fromUnits(125000000));
    EXPECT_EQ(stored[0].description, u"Servicio Publico Red Tevo, Telefonia: 22223333, Referencia: 000000000123"_s);
    EXPECT_EQ(stored[0].user, u"cajero1"_s);
    EXPECT_EQ(stored[0].seller, u"María Solano"_s);
    EXPECT_EQ(stored[0].sellerCode, 11);
    EXPECT_EQ(stored[0].till, 3);

    ASSERT_TRUE(journal->ExisteReciboEnCajaDiaria(u"123"_s));
    // The reversal edits the same row rather than adding one, so there is still one entry, with
    // amount zero and the description prefixed by "Reversión - ".
    journal->ModificaRegistroEnCajaDiaria(25, u"123"_s, u"22223333"_s);
    stored = entries(u"000000000123"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].movement, 9);
    EXPECT_EQ(stored[0].amount, Currency());
    EXPECT_EQ(stored[0].description,
        u"Reversión - Servicio Público Red Tevo, Telefonía: 22223333, Referencia: 000000000123"_s);
    EXPECT_EQ(stored[0].user, u"cajero1"_s);
    EXPECT_EQ(stored[0].seller, u"María Solano"_s);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CashJournalTest, EntriesCarryTheirVoucherAndDescription)
{
    const struct {
        int service;
        QString reference;
        QString voucher;
        std::optional<QString> description;
    } cases[] = {
        {21, u"987654321098"_s, u"987654321098"_s,
            u"Servicio Publico Red Tevo, Agua ESPH: K, Referencia: 987654321098"_s},
        {28, u"45"_s, u"000000000045"_s, u"Servicio Publico Red Tevo, Agua: K, Referencia: 000000000045"_s},
        {26, u"77"_s, u"000000000077"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        journal->GuardaServPublicosCajaDiaria(c.service, c.reference, Currency::fromUnits(10000), u"K"_s);
        const auto stored = entries(c.voucher);
        ASSERT_EQ(stored.size(), 1) << c.voucher.toStdString();
        // Service 26 stores a NULL description, while services 21 and 28 each store a text with
        // their own service name.
        EXPECT_EQ(stored[0].descriptionIsNull, !c.description) << c.voucher.toStdString();
        EXPECT_EQ(stored[0].description, c.description.value_or(QString())) << c.voucher.toStdString();
    }
}

TEST_F(CashJournalTest, ATopUpSaleIsMovementEight)
{
    // Unlike payments, the voucher is the number 1523 as written, with no padding; the amount
    // "2000" is stored as Currency::fromUnits(20000000).
    journal->GuardarMovimientoCajaDiaria(u"2000"_s, u"88887777"_s, 1523);
    const auto stored = entries(u"1523"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].movement, 8);
    EXPECT_EQ(stored[0].amount, Currency::fromUnits(20000000));
    EXPECT_EQ(stored[0].description, u"Recarga Red Tevo, telefono: 88887777, Nº Comprobante: 1523"_s);
    // One byte per character for the host's programs: "º" is a single Windows-1252 byte.
    EXPECT_EQ(database->readOne(u"select octet_length(CONCEPTO) from CAJA_DIARIA where COMPROBANTE = '1523'"_s)
                  .at(0)
                  .asInteger(),
        stored[0].description.size());

    // A non-numeric amount throws before anything is written, so voucher 1524 has no row.
    EXPECT_THROW(journal->GuardarMovimientoCajaDiaria(u"20a"_s, u"88887777"_s, 1524), ConversionError);
    EXPECT_TRUE(entries(u"1524"_s).isEmpty());
}

TEST_F(CashJournalTest, ThePresenceCheckLooksOnlyAtPayments)
{
    // A movement-8 row under a payment-style padded voucher checks that the lookup filters by
    // movement code and does not match on voucher alone.
    database->execute(u"insert into CAJA_DIARIA(CODIGO_MOVIMIENTO, COMPROBANTE, USUARIO) "
                      "values(8, '000000000555', 'cajero1')"_s);
    EXPECT_FALSE(journal->ExisteReciboEnCajaDiaria(u"555"_s));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Registro No Disponible"_s);
    EXPECT_EQ(dialogs.boxes[0].text,
        u"El recibo seleccionado no se encuentra en caja diaria, la transacción no puede ser realizada."_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Error);
}

TEST_F(CashJournalTest, AReversalWhoseEntryVanishedIsAnErrorAndWritesNothing)
{
    // No entry exists for "999", so the reversal throws RedTevoError and adds no row.
    EXPECT_THROW(journal->ModificaRegistroEnCajaDiaria(25, u"999"_s, u"K"_s), RedTevoError);
    EXPECT_TRUE(entries(u"000000000999"_s).isEmpty());
}

namespace {

// Another station that deletes an entry the moment the journal has read it.
class DeletesOnceRead : public DataSetObserver {
public:
    DeletesOnceRead(const TestDatabase& database, QString voucher)
        : m_database(database)
        , m_voucher(std::move(voucher))
    {
    }
    void rowsReplaced(const DataSet& dataSet) override
    {
        // Deleting only when the data set is open and holds rows means the journal's lookup has
        // already found the entry, so the deletion lands between that lookup and the edit.
        if (dataSet.isOpen() && !dataSet.isEmpty()) {
            m_database.execute(u"delete from CAJA_DIARIA where COMPROBANTE = '%1'"_s.arg(m_voucher));
        }
    }

private:
    const TestDatabase& m_database;
    QString m_voucher;
};

} // namespace

TEST_F(CashJournalTest, AReversalWhoseEntryIsDeletedAfterTheLookupIsTheSameErrorAndWritesNothing)
{
    journal->GuardaServPublicosCajaDiaria(24, u"271"_s, Currency::fromUnits(30000000), u"K"_s);
    DeletesOnceRead otherStation(*database, u"000000000271"_s);
    // otherStation is registered by address and lives in this stack frame, so it is removed again
    // after the call.
    datos->TCaja_Diaria.addObserver(&otherStation);
    try {
        journal->ModificaRegistroEnCajaDiaria(24, u"271"_s, u"K"_s);
        ADD_FAILURE() << "the reversal passed for done";
    } catch (const RedTevoError& error) {
        EXPECT_EQ(error.text(),
            u"El movimiento del recibo 000000000271 ya no está en caja diaria; la reversión no se registró en caja."_s);
    }
    datos->TCaja_Diaria.removeObserver(&otherStation);
    // Browse state shows the failed edit was cancelled rather than left pending in the data set.
    EXPECT_EQ(datos->TCaja_Diaria.state(), DataSet::State::Browse);
    EXPECT_TRUE(entries(u"000000000271"_s).isEmpty());
}

TEST_F(CashJournalTest, AnEntryHeldByAnotherStationFailsAtOnceAndIsLeftAlone)
{
    journal->GuardaServPublicosCajaDiaria(27, u"314"_s, Currency::fromUnits(50000000), u"K"_s);
    DatabaseConnection other(u"dbOtraEstacion"_s);
    other.setDatabaseName(database->serverName());
    other.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
    other.connect();
    Transaction held(other, u"TOtra"_s);
    // This uncommitted update in the other station's transaction keeps the row busy while the
    // journal tries its reversal.
    Statement(other, held, u"update CAJA_DIARIA set TURNO = 2 where COMPROBANTE = '000000000314'"_s).execute(held);

    EXPECT_THROW(journal->ModificaRegistroEnCajaDiaria(27, u"314"_s, u"K"_s), DatabaseError);
    EXPECT_EQ(datos->TCaja_Diaria.state(), DataSet::State::Browse);
    // Rolling back releases the row, so entries() can read it and show the original amount and
    // description unchanged.
    held.rollback();
    const auto stored = entries(u"000000000314"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].amount, Currency::fromUnits(50000000));
    EXPECT_TRUE(stored[0].description.startsWith(u"Servicio Publico"_s));
}
