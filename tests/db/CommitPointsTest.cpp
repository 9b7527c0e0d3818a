/*
 * Checks when the data module's writes become visible to another connection. Journal posts of
 * top-ups, service rows and cash entries are seen at once, with their generated keys read back. A
 * statement write through Query_Graba, or a post to the printer table, waits for the next journal
 * post, an explicit commit of TGraba, or the module's destruction. It also covers a conflict with
 * another connection's uncommitted update, generator values after a rollback, and editing one of
 * two near-identical cash entries.
 */
#include "DatabaseSuite.h"
#include "DatabaseError.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

namespace {

class CommitPoints : public DatabaseSuite {
protected:
    void SetUp() override
    {
        // The connection must have raised no dialog before every dataset is opened, so a failed
        // connection stops the test and prints its messages.
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        for (DataSet* dataSet : datos->dataSets()) {
            dataSet->open();
        }
    }

    // Reads through the suite's own connection, which stands for another station. A count of zero
    // there means the write is not committed yet.
    qint64 countOnOtherStation(const QString& sql) const { return database->readOne(sql).at(0).asInt64(); }

    // Posts a top-up of service 1 for 10000000 units. Tests use it as a commit point, since a
    // journal post makes the write transaction's work visible.
    void postTopUp(const QString& kind)
    {
        DataSet& journal = datos->TTransaccionesRedTevo;
        journal.append();
        journal.setField(QStringLiteral("TIPO_TRANSACCION"), kind);
        journal.setField(QStringLiteral("COD_SERVICIO"), 1);
        journal.setField(QStringLiteral("MONTO"), Currency::fromUnits(10000000));
        journal.post();
    }

    // The description defaults to empty text.
    void postCashEntry(
        int movement, const QString& voucher, Currency amount, const QString& user, const QString& description = {})
    {
        DataSet& cash = datos->TCaja_Diaria;
        cash.append();
        cash.setField(QStringLiteral("CODIGO_MOVIMIENTO"), movement);
        cash.setField(QStringLiteral("COMPROBANTE"), voucher);
        cash.setField(QStringLiteral("IMPORTE_EFECTIVO"), amount);
        cash.setField(QStringLiteral("CONCEPTO"), description);
        cash.setField(QStringLiteral("USUARIO"), user);
        cash.post();
    }

    std::unique_ptr<TRDatos> datos;
};

} // namespace

TEST_F(CommitPoints, AStatementWriteWaitsForTheNextJournalPost)
{
    QueryRunner& write = datos->Query_Graba;
    write.close();
    write.setSql(QStringLiteral("insert into PUERTOS(TICKET, COMPUTADORA, NRO_CAJA) values(:t, :c, 1)"));
    write.setParam(QStringLiteral("t"), QStringLiteral("TICKET.TXT"));
    write.setParam(QStringLiteral("c"), QStringLiteral("caja-pendiente"));
    // The insert runs in the write transaction and stays uncommitted until the journal post below
    // carries it out.
    write.execute();
    const QString pending = QStringLiteral("select count(*) from PUERTOS where COMPUTADORA = 'caja-pendiente'");
    EXPECT_EQ(countOnOtherStation(pending), 0);

    postTopUp(QStringLiteral("Recarga"));

    EXPECT_EQ(countOnOtherStation(pending), 1);
}

TEST_F(CommitPoints, JournalPostsAreVisibleAtOnceWithTheirKeysReadBack)
{
    postTopUp(QStringLiteral("Saldo"));
    const qint64 topUpId = datos->TTransaccionesRedTevo.fieldByName(QStringLiteral("ID_TRANSACCION")).asInt64();
    EXPECT_GT(topUpId, 0);
    EXPECT_EQ(countOnOtherStation(
                  QStringLiteral("select count(*) from TRANSACCIONES_RED_TEVO where ID_TRANSACCION = %1").arg(topUpId)),
        1);

    DataSet& services = datos->TServicios_RedTevo;
    services.append();
    // Service code 25 reads back as ICE Telefonía through the calculated field.
    services.setField(QStringLiteral("COD_SERVICIO"), QStringLiteral("25"));
    services.setField(QStringLiteral("TIPO_TRANSACCION"), QStringLiteral("Consulta"));
    services.post();
    const qint64 serviceId = services.fieldByName(QStringLiteral("CONSECUTIVO_TRANSACCION")).asInt64();
    EXPECT_GT(serviceId, 0);
    EXPECT_EQ(
        countOnOtherStation(
            QStringLiteral("select count(*) from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = %1").arg(serviceId)),
        1);
    // Read back through the read transaction, calculated fields included.
    EXPECT_EQ(services.fieldByName(QStringLiteral("TipoServicio")).asString(), QStringLiteral("ICE Telefonía"));

    postCashEntry(8, QStringLiteral("RT-00000001"), Currency::fromUnits(10000000), QStringLiteral("cajero1"),
        QStringLiteral("Recarga Kolbi al teléfono 88889999"));
    // FECHA_HORA is never set here, yet it is filled by the post and read back with today's date.
    const QDateTime stamp = datos->TCaja_Diaria.fieldByName(QStringLiteral("FECHA_HORA")).asDateTime();
    EXPECT_EQ(stamp.date(), QDate::currentDate());
    const FieldRow stored = database->readOne(
        QStringLiteral("select CONCEPTO, IMPORTE_EFECTIVO from CAJA_DIARIA where COMPROBANTE = 'RT-00000001'"));
    EXPECT_EQ(stored.at(0).asString(), QStringLiteral("Recarga Kolbi al teléfono 88889999"));
    EXPECT_EQ(stored.at(1).asCurrency(), Currency::fromUnits(10000000));

    // The printer row is not a journal: its post waits for a commit, and its key comes back too.
    DataSet& ports = datos->TPuertos;
    ports.append();
    ports.setField(QStringLiteral("COMPUTADORA"), QStringLiteral("caja-nueva"));
    ports.post();
    EXPECT_GT(ports.fieldByName(QStringLiteral("ID")).asInt64(), 0);
    // NRO_CAJA is never set by this test, yet it comes back as 1, so values the database fills are
    // read back along with the key.
    EXPECT_EQ(ports.fieldByName(QStringLiteral("NRO_CAJA")).asInteger(), 1);
    const QString newPort = QStringLiteral("select count(*) from PUERTOS where COMPUTADORA = 'caja-nueva'");
    EXPECT_EQ(countOnOtherStation(newPort), 0);
    // Only this explicit commit makes the printer row visible to the other connection.
    datos->TGraba.commit();
    EXPECT_EQ(countOnOtherStation(newPort), 1);
}

TEST_F(CommitPoints, ACashEntryIsEditedByTheExactMomentItWasStored)
{
    // Two entries of one user posted back to back: their moments must still tell them apart.
    for (const QString& voucher : {QStringLiteral("SP-1"), QStringLiteral("SP-2")}) {
        postCashEntry(9, voucher, Currency::fromUnits(25000000), QStringLiteral("cajero2"));
    }
    DataSet& cash = datos->TCaja_Diaria;
    // The two entries share movement, user and amount, and only the stored moment tells them
    // apart. The edit of SP-1 below must reach only that row, which the unchanged SP-2 amount
    // confirms.
    cash.close();
    cash.setSelectSql(
        QStringLiteral("select * from CAJA_DIARIA where (CODIGO_MOVIMIENTO = 9) and (COMPROBANTE = :comp)"));
    cash.setParam(QStringLiteral("comp"), QStringLiteral("SP-1"));
    cash.open();
    cash.edit();
    cash.setField(QStringLiteral("IMPORTE_EFECTIVO"), Currency());
    cash.post();

    EXPECT_EQ(database->readOne(QStringLiteral("select IMPORTE_EFECTIVO from CAJA_DIARIA where COMPROBANTE = 'SP-1'"))
                  .at(0)
                  .asCurrency(),
        Currency());
    EXPECT_EQ(database->readOne(QStringLiteral("select IMPORTE_EFECTIVO from CAJA_DIARIA where COMPROBANTE = 'SP-2'"))
                  .at(0)
                  .asCurrency(),
        Currency::fromUnits(25000000));
}

TEST_F(CommitPoints, AWriteMeetingAnotherStationsChangeFailsAtOnceAndWritesNothing)
{
    postCashEntry(9, QStringLiteral("LOCK-1"), Currency::fromUnits(10000000), QStringLiteral("cajero1"));
    DataSet& cash = datos->TCaja_Diaria;

    // A second connection with its own transaction updates the entry and holds the change
    // uncommitted, so the post below meets a locked row.
    DatabaseConnection other(QStringLiteral("dbOtraEstacion"));
    other.setDatabaseName(database->serverName());
    other.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
    other.connect();
    Transaction otherWrite(other, QStringLiteral("TOtra"));
    Statement(
        other, otherWrite, QStringLiteral("update CAJA_DIARIA set IMPORTE_EFECTIVO = 1 where COMPROBANTE = 'LOCK-1'"))
        .execute(otherWrite);

    cash.edit();
    cash.setField(QStringLiteral("IMPORTE_EFECTIVO"), Currency::fromUnits(5000000));
    // The post must fail with an update conflict instead of waiting for the other transaction to
    // end.
    try {
        cash.post();
        FAIL() << "the post should have met the other station's change";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isUpdateConflict());
        EXPECT_TRUE(error.text().contains(QStringLiteral("update conflicts with concurrent update")))
            << error.text().toStdString();
    }
    // After the failure the dataset stays in edit mode, so the caller has to cancel. The other
    // transaction is then rolled back, which leaves the first post's amount in place.
    EXPECT_EQ(cash.state(), DataSet::State::Edit);
    cash.cancel();
    otherWrite.rollback();

    EXPECT_EQ(database->readOne(QStringLiteral("select IMPORTE_EFECTIVO from CAJA_DIARIA where COMPROBANTE = 'LOCK-1'"))
                  .at(0)
                  .asCurrency(),
        Currency::fromUnits(10000000));
    // The write transaction is still good for the next operation.
    postTopUp(QStringLiteral("Recarga"));
    EXPECT_GT(datos->TTransaccionesRedTevo.fieldByName(QStringLiteral("ID_TRANSACCION")).asInt64(), 0);
}

TEST_F(CommitPoints, GeneratorValuesAreNeverGivenTwice)
{
    // The second argument is the step. Rolling back the write transaction does not hand the taken
    // value out again: the next call gives first + 1.
    const qint64 first = datos->NextGeneratorValue(QStringLiteral("CONSECUTIVO_RECARGAS"), 1);
    datos->TGraba.rollback();
    EXPECT_EQ(datos->NextGeneratorValue(QStringLiteral("CONSECUTIVO_RECARGAS"), 1), first + 1);
}

TEST_F(CommitPoints, ClosingTheModuleCommitsWhatIsStillOpen)
{
    QueryRunner& write = datos->Query_Graba;
    write.setSql(QStringLiteral("insert into PUERTOS(COMPUTADORA) values('caja-al-cerrar')"));
    write.execute();
    // Destroying the data module commits the statement write that was still pending.
    datos.reset();
    EXPECT_EQ(
        countOnOtherStation(QStringLiteral("select count(*) from PUERTOS where COMPUTADORA = 'caja-al-cerrar'")), 1);
}
