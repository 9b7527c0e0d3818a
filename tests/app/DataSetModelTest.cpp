#include "DataSetModel.h"
#include "DatabaseError.h"
#include "DatabaseSuite.h"
#include "LogCapture.h"
#include "frmRDatos.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

class DataSetModelTest : public DatabaseSuite {
protected:
    void SetUp() override { datos = database->connectDataModule(dialogs, WorkstationFormats {}); }

    // Asks for rows as a grid scrolling to the end does, until the model has no more to give.
    static void scrollToTheEnd(DataSetModel& model)
    {
        for (int asked = 0; model.canFetchMore({}) && asked < 1000; ++asked) {
            model.fetchMore({});
        }
    }

    // Qt 6.4's tester runs its checks on a reset before it marks the reset as finished, and those
    // checks ask for more rows: a model that has more to give right after reopening trips it.
    // So the tester watches from each open on, and through every close.
    static void watch(std::optional<QAbstractItemModelTester>& tester, DataSetModel& model)
    {
        tester.emplace(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // A filter run: the list closes, and from then on the grid is empty; it takes its new select
    // and reopens.
    static void refilter(
        DataSet& list, DataSetModel& model, std::optional<QAbstractItemModelTester>& tester, const QString& sql)
    {
        list.close();
        EXPECT_EQ(model.rowCount(), 0);
        tester.reset();
        list.setSelectSql(sql);
        list.open();
        watch(tester, model);
    }

    static QString cell(const DataSetModel& model, int row, int column)
    {
        return model.index(row, column).data().toString();
    }

    std::unique_ptr<TRDatos> datos;
};

} // namespace

TEST_F(DataSetModelTest, ARowWhoseCodeDoesNotConvertStaysListedWithThatColumnEmpty)
{
    // Far enough down that the grid meets them while scrolling, not when the list opens.
    database->execute(u"insert into SERVICIOS_REDTEVO(COD_SERVICIO, MES_COBRO, MONTO, NOMBRE) "
                      "select first 150 '25', '03', '100.5', 'Grid ' || lpad(row_number() over (), 3, '0') "
                      "from rdb$types a, rdb$types b"_s);
    database->execute(u"update SERVICIOS_REDTEVO set COD_SERVICIO = null where NOMBRE = 'Grid 120'"_s);
    database->execute(u"update SERVICIOS_REDTEVO set MES_COBRO = 'ABR' where NOMBRE = 'Grid 130'"_s);
    database->execute(u"update SERVICIOS_REDTEVO set MONTO = '12,345.50' where NOMBRE = 'Grid 140'"_s);
    const LogCapture log("redtevo.db");
    DataSet& journal = datos->TServicios_RedTevo;
    journal.setSelectSql(u"select * from SERVICIOS_REDTEVO where NOMBRE starting with 'Grid' order by NOMBRE"_s);
    journal.open();
    DataSetModel model(journal,
        {{u"NOMBRE"_s, u"A nombre de"_s}, {u"TipoServicio"_s, u"Servicio"_s}, {u"MesCobro"_s, u"Mes"_s},
            {u"MontRecibo"_s, u"Monto"_s, 70, Qt::AlignRight, GridColumn::Format::Money}},
        WorkstationFormats {}, dialogs);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    scrollToTheEnd(model);

    ASSERT_EQ(model.rowCount(), 150);
    const struct {
        int row;
        QStringList shown;
    } rows[] = {
        {0, {u"Grid 001"_s, u"ICE Telefonía"_s, u"Marzo"_s, u"100.50"_s}},
        {119, {u"Grid 120"_s, QString(), u"Marzo"_s, u"100.50"_s}},
        {129, {u"Grid 130"_s, u"ICE Telefonía"_s, QString(), u"100.50"_s}},
        {139, {u"Grid 140"_s, u"ICE Telefonía"_s, u"Marzo"_s, QString()}},
        {149, {u"Grid 150"_s, u"ICE Telefonía"_s, u"Marzo"_s, u"100.50"_s}},
    };
    for (const auto& expected : rows) {
        QStringList shown;
        for (int column = 0; column < model.columnCount(); ++column) {
            shown.append(cell(model, expected.row, column));
        }
        EXPECT_EQ(shown, expected.shown) << expected.row;
    }
    EXPECT_EQ(log.warnings.size(), 3) << log.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

TEST_F(DataSetModelTest, ADatabaseErrorWhileScrollingIsShownOnceAndTheGridKeepsItsRows)
{
    // The server reads the column as a number only when the cursor reaches each row, so the
    // list opens and the failure comes while the grid scrolls.
    database->execute(u"insert into SERVICIOS_REDTEVO(LLAVE, NOMBRE) select first 300 row_number() over (), 'Cast' "
                      "from rdb$types a, rdb$types b"_s);
    database->execute(u"update SERVICIOS_REDTEVO set LLAVE = 'no es número' where NOMBRE = 'Cast' and LLAVE = '250'"_s);
    DataSet& list = datos->TFiltraServiciosRedTevo;
    list.setSelectSql(u"select LLAVE, cast(LLAVE as integer) as NUMERO from SERVICIOS_REDTEVO where NOMBRE = 'Cast'"_s);
    list.open();
    DataSetModel model(list, {{u"LLAVE"_s, u"Llave"_s}, {u"NUMERO"_s, u"Número"_s}}, WorkstationFormats {}, dialogs);
    std::optional<QAbstractItemModelTester> tester;
    watch(tester, model);

    scrollToTheEnd(model);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(u"conversion error"_s)) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(model.canFetchMore({}));
    const int shown = model.rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 249);
    EXPECT_EQ(cell(model, shown - 1, 1), QString::number(shown));
    model.fetchMore({});
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(model.rowCount(), shown);

    // The next filter run starts afresh.
    refilter(list, model, tester, u"select LLAVE, 1 as NUMERO from SERVICIOS_REDTEVO where NOMBRE = 'Cast'"_s);
    scrollToTheEnd(model);
    EXPECT_EQ(model.rowCount(), 300);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(DataSetModelTest, TheGridFollowsItsDatasetThroughEveryCloseAndOpen)
{
    database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COMPROBANTE, FECHA, MONTO) "
                      "values('Sigue', 41, '2024-03-15 11:00:00', 1500.5)"_s);
    database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COMPROBANTE, FECHA, MONTO) "
                      "values('Sigue', 42, '2024-03-15 12:30:05', 2000)"_s);
    WorkstationFormats formats;
    formats.shortDate = u"dd-MM-yyyy"_s;
    formats.decimalSeparator = u',';
    DataSet& list = datos->TTransaccionesRedTevo;
    list.setSelectSql(u"select * from TRANSACCIONES_RED_TEVO where TIPO_TRANSACCION = 'Sigue' order by COMPROBANTE"_s);
    list.open();
    DataSetModel model(list, {{u"COMPROBANTE"_s, u"Comprobante"_s}, {u"FECHA"_s, u"Fecha"_s}, {u"MONTO"_s, u"Monto"_s}},
        formats, dialogs);
    std::optional<QAbstractItemModelTester> tester;
    watch(tester, model);
    scrollToTheEnd(model);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cell(model, 0, 1), u"15-03-2024 11:00:00"_s);
    EXPECT_EQ(cell(model, 0, 2), u"1500,5"_s);

    // A filter closes the list before it reopens it; the grid never paints the rows that went.
    refilter(list, model, tester, u"select * from TRANSACCIONES_RED_TEVO where COMPROBANTE = 42"_s);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(model, 0, 0), u"42"_s);

    // A reopen that fails leaves the grid empty, not showing the old count.
    list.close();
    list.setSelectSql(u"select * from NO_EXISTE"_s);
    EXPECT_THROW(list.open(), DatabaseError);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.index(0, 0).data(), QVariant());
}
