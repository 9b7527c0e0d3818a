/*
 * Checks how the data module's datasets store, read and fetch rows. It covers text encoding, empty
 * text stored as null, text cut to the column's width, fetching in batches, refresh, empty
 * selects, edits of rows another station removed, and a dataset reused with a new select and
 * parameters. The fixture connects, opens the service and cash journals and posts service rows,
 * reading the generated key back. Checks on what was stored go through the suite's own connection.
 */
#include "DatabaseSuite.h"
#include "DatabaseError.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

namespace {

class DataSetTest : public DatabaseSuite {
protected:
    void SetUp() override
    {
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        datos->TServicios_RedTevo.open();
        datos->TCaja_Diaria.open();
    }

    // Sets each named field as text, in the given order, and returns the key the post read back.
    qint64 postServiceRow(const QList<QPair<QString, QString>>& fields)
    {
        DataSet& services = datos->TServicios_RedTevo;
        services.append();
        for (const auto& [name, value] : fields) {
            services.setField(name, value);
        }
        services.post();
        return services.fieldByName(QStringLiteral("CONSECUTIVO_TRANSACCION")).asInt64();
    }

    std::unique_ptr<TRDatos> datos;
};

} // namespace

TEST_F(DataSetTest, AccentedTextIsStoredAsTheHostsWindowsBytes)
{
    const QString text = QStringLiteral("Reversión - Servicio Público");
    const qint64 id = postServiceRow(
        {{QStringLiteral("COD_SERVICIO"), QStringLiteral("25")}, {QStringLiteral("ERROR_DESCRIPCION"), text}});
    EXPECT_EQ(datos->TServicios_RedTevo.fieldByName(QStringLiteral("ERROR_DESCRIPCION")).asString(), text);

    // What another program reading the raw column finds: one byte per character, ó = F3, ú = FA.
    const FieldRow raw = database->readOne(
        QStringLiteral("select octet_length(ERROR_DESCRIPCION), ascii_val(substring(ERROR_DESCRIPCION from 8 for 1)), "
                       "ascii_val(substring(ERROR_DESCRIPCION from 23 for 1)) from SERVICIOS_REDTEVO "
                       "where CONSECUTIVO_TRANSACCION = %1")
            .arg(id));
    // The 28 characters take 28 bytes, with character 8 (ó) stored as the single byte F3 and
    // character 23 (ú) as FA.
    EXPECT_EQ(raw.at(0).asInteger(), 28);
    EXPECT_EQ(raw.at(1).asInteger(), 0xF3);
    EXPECT_EQ(raw.at(2).asInteger(), 0xFA);

    // And a parameter with the same text finds it.
    QueryRunner& read = datos->Query_Lee;
    read.setSql(QStringLiteral("select count(*) as CUANTOS from SERVICIOS_REDTEVO where ERROR_DESCRIPCION = :texto"));
    // The parameter is converted the same way, so the comparison matches the stored bytes.
    read.setParam(QStringLiteral("texto"), text);
    read.execute();
    EXPECT_EQ(read.fieldByName(QStringLiteral("CUANTOS")).asInteger(), 1);
}

TEST_F(DataSetTest, EmptyTextIsStoredAsNullAndAmountsKeepTheServicesText)
{
    // Null QString values for NOMBRE and ERROR_DESCRIPCION store nulls. The amount is stored as
    // the given text, comma and point included, without being parsed.
    const qint64 id = postServiceRow({{QStringLiteral("COD_SERVICIO"), QStringLiteral("27")},
        {QStringLiteral("NOMBRE"), QString()}, {QStringLiteral("ERROR_DESCRIPCION"), QString()},
        {QStringLiteral("MONTO_FACTURADO"), QStringLiteral("12,345.50")}});
    const FieldRow raw = database->readOne(
        QStringLiteral("select NOMBRE is null, ERROR_DESCRIPCION is null, MONTO_FACTURADO from SERVICIOS_REDTEVO "
                       "where CONSECUTIVO_TRANSACCION = %1")
            .arg(id));
    EXPECT_TRUE(raw.at(0).asBoolean());
    EXPECT_TRUE(raw.at(1).asBoolean());
    EXPECT_EQ(raw.at(2).asString(), QStringLiteral("12,345.50"));
}

TEST_F(DataSetTest, ATextLongerThanItsColumnIsCutAndTheRowIsStillRecorded)
{
    const QString reference = QStringLiteral("123456789012345678");
    DataSet& cash = datos->TCaja_Diaria;
    cash.append();
    cash.setField(QStringLiteral("CODIGO_MOVIMIENTO"), 9);
    cash.setField(QStringLiteral("COMPROBANTE"), reference);
    cash.setField(QStringLiteral("USUARIO"), QStringLiteral("usuario-de-nombre-largo"));
    cash.post();

    const FieldRow stored
        = database->readOne(QStringLiteral("select COMPROBANTE, USUARIO from CAJA_DIARIA where CODIGO_MOVIMIENTO = 9"));
    // COMPROBANTE keeps 12 characters and USUARIO keeps 15, and the post still succeeds.
    EXPECT_EQ(stored.at(0).asString(), QStringLiteral("123456789012"));
    EXPECT_EQ(stored.at(1).asString(), QStringLiteral("usuario-de-nomb"));
    // The key read back is the stored one, so the entry can be found again for an edit.
    EXPECT_EQ(cash.fieldByName(QStringLiteral("USUARIO")).asString(), QStringLiteral("usuario-de-nomb"));
}

TEST_F(DataSetTest, ListsAreReadOnlyAsFarAsSomeoneLooks)
{
    database->execute(QStringLiteral("insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COMPROBANTE) "
                                     "select first 300 'Masivo', row_number() over () from rdb$types a, rdb$types b"));
    DataSet& list = datos->TTransaccionesRedTevo;
    list.setSelectSql(QStringLiteral("select * from TRANSACCIONES_RED_TEVO where TIPO_TRANSACCION = :tipo"));
    list.setParam(QStringLiteral("tipo"), QStringLiteral("Masivo"));
    list.open();
    // Open fetches only one row, and fetchMore(49) brings the fetched count to 50.
    EXPECT_EQ(list.fetchedCount(), 1);
    EXPECT_TRUE(list.canFetchMore());
    EXPECT_EQ(list.fetchMore(49), 49);
    EXPECT_EQ(list.fetchedCount(), 50);

    int rows = 0;
    QSet<int> vouchers;
    // Stepping to eof fetches the remaining 250 rows.
    for (list.first(); !list.eof(); list.next()) {
        ++rows;
        vouchers.insert(list.fieldByName(QStringLiteral("COMPROBANTE")).asInteger());
    }
    EXPECT_EQ(rows, 300);
    // 300 distinct vouchers show that no row was repeated or skipped across fetch batches.
    EXPECT_EQ(vouchers.size(), 300);
    EXPECT_FALSE(list.canFetchMore());
}

TEST_F(DataSetTest, RefreshReadsTheCurrentRowAgain)
{
    const qint64 id = postServiceRow(
        {{QStringLiteral("COD_SERVICIO"), QStringLiteral("23")}, {QStringLiteral("NOMBRE"), QStringLiteral("Ana")}});
    database->execute(
        QStringLiteral("update SERVICIOS_REDTEVO set NOMBRE = 'Ana María' where CONSECUTIVO_TRANSACCION = %1").arg(id));
    DataSet& services = datos->TServicios_RedTevo;
    // The update from the other connection is not seen until refresh reads the current row again.
    EXPECT_EQ(services.fieldByName(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Ana"));
    services.refresh();
    EXPECT_EQ(services.fieldByName(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Ana María"));
}

TEST_F(DataSetTest, AnEmptySelectHasEveryColumnAndNoRow)
{
    DataSet& found = datos->TFiltraServiciosRedTevo;
    found.setSelectSql(QStringLiteral("select * from SERVICIOS_REDTEVO where 1 <> 1"));
    found.open();
    EXPECT_TRUE(found.isEmpty());
    EXPECT_TRUE(found.eof());
    // With no row, every column of the table is still present, 68 here, and reads null. An unknown
    // name throws DatabaseError.
    EXPECT_EQ(found.fieldNames().size(), 68);
    EXPECT_TRUE(found.fieldByName(QStringLiteral("NOMBRE")).isNull());
    EXPECT_THROW(found.fieldByName(QStringLiteral("NO_EXISTE")), DatabaseError);
}

TEST_F(DataSetTest, APostedRowIsListedOnceWhileTheCursorIsStillOpen)
{
    // Enough rows that the cursor is far from its end when the row is posted.
    database->execute(
        QStringLiteral("insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COMPROBANTE) "
                       "select first 3000 'Abierta', row_number() over () from rdb$types a, rdb$types b"));
    DataSet& list = datos->TTransaccionesRedTevo;
    list.setSelectSql(QStringLiteral("select * from TRANSACCIONES_RED_TEVO where TIPO_TRANSACCION = 'Abierta'"));
    list.open();
    // With 3000 matching rows the cursor is still open when the row is posted. The walk must list
    // the posted row once, not once from the post and again when the cursor reaches it: 3001 rows
    // in all.
    ASSERT_TRUE(list.canFetchMore());
    list.append();
    list.setField(QStringLiteral("TIPO_TRANSACCION"), QStringLiteral("Abierta"));
    list.setField(QStringLiteral("COMPROBANTE"), 9999);
    list.post();
    const qint64 posted = list.fieldByName(QStringLiteral("ID_TRANSACCION")).asInt64();

    int rows = 0;
    int listedPosted = 0;
    for (list.first(); !list.eof(); list.next()) {
        ++rows;
        listedPosted += list.fieldByName(QStringLiteral("ID_TRANSACCION")).asInt64() == posted ? 1 : 0;
    }
    EXPECT_EQ(listedPosted, 1);
    EXPECT_EQ(rows, 3001);
}

TEST_F(DataSetTest, AnEditWhoseRowAnotherStationRemovedIsAnErrorAndWritesNothing)
{
    const struct {
        const char* name;
        // Deleting leaves no row. Changing USUARIO leaves the row, but no longer as the entry that
        // was read.
        QString otherStation; // what the other station does to the entry once it was read
        qint64 rowsLeft;
    } cases[] = {
        {"deleted", QStringLiteral("delete from CAJA_DIARIA where COMPROBANTE = '%1'"), 0},
        {"key changed", QStringLiteral("update CAJA_DIARIA set USUARIO = 'otro' where COMPROBANTE = '%1'"), 1},
    };
    int voucher = 700;
    for (const auto& c : cases) {
        const QString comprobante = QString::number(++voucher);
        DataSet& cash = datos->TCaja_Diaria;
        cash.append();
        cash.setField(QStringLiteral("CODIGO_MOVIMIENTO"), 9);
        cash.setField(QStringLiteral("COMPROBANTE"), comprobante);
        cash.setField(QStringLiteral("USUARIO"), QStringLiteral("cajero1"));
        cash.setField(QStringLiteral("IMPORTE_EFECTIVO"), Currency::fromScaled(5000, 0));
        cash.post();

        // The edit starts before the other station's change, so the post looks for the row as it
        // was read.
        cash.edit();
        database->execute(c.otherStation.arg(comprobante));
        cash.setField(QStringLiteral("IMPORTE_EFECTIVO"), Currency());
        // The post throws MissingRowError, and after cancel the stored count and amount are
        // unchanged.
        EXPECT_THROW(cash.post(), MissingRowError) << c.name;
        cash.cancel();

        const FieldRow stored = database->readOne(
            QStringLiteral("select count(*), max(IMPORTE_EFECTIVO) from CAJA_DIARIA where COMPROBANTE = '%1'")
                .arg(comprobante));
        EXPECT_EQ(stored.at(0).asInt64(), c.rowsLeft) << c.name;
        if (c.rowsLeft > 0) {
            EXPECT_EQ(stored.at(1).asCurrency(), Currency::fromScaled(5000, 0)) << c.name;
        }
    }
}

TEST_F(DataSetTest, ASelectUsedAgainAfterAnotherReadsItsOwnRowsWithItsNewParameters)
{
    const qint64 first = postServiceRow({{QStringLiteral("COD_SERVICIO"), QStringLiteral("25")},
        {QStringLiteral("LLAVE"), QStringLiteral("11110001")}});
    const qint64 second = postServiceRow({{QStringLiteral("COD_SERVICIO"), QStringLiteral("27")},
        {QStringLiteral("LLAVE"), QStringLiteral("11110002")}});
    const QString byKey
        = QStringLiteral("select * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :consecutivo");
    const QString none = QStringLiteral("select * from SERVICIOS_REDTEVO where 1 <> 1");

    // The grid of the services tab goes back and forth between these, as its flows do.
    DataSet& grid = datos->TFiltraServiciosRedTevo;
    // Going from a keyed select to an empty one and back checks that each open runs the new text
    // with the new parameter. The third pass must find the first row again.
    for (const qint64 key : {first, second, first}) {
        grid.close();
        grid.setSelectSql(byKey);
        grid.setParam(QStringLiteral("consecutivo"), key);
        grid.open();
        EXPECT_EQ(grid.fieldByName(QStringLiteral("CONSECUTIVO_TRANSACCION")).asInt64(), key);
        EXPECT_EQ(grid.fieldByName(QStringLiteral("LLAVE")).asString(),
            key == first ? QStringLiteral("11110001") : QStringLiteral("11110002"));

        grid.setSelectSql(none);
        // No close comes before this open, yet the empty result and selectSql show that the new
        // text took effect.
        grid.open();
        EXPECT_TRUE(grid.isEmpty());
        EXPECT_EQ(grid.selectSql(), none);
    }
}
