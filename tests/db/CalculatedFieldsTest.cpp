/*
 * Checks that the service and top-up journals show readable names and amounts worked out from the
 * coded columns another station wrote. Each case inserts a raw row with SQL, points the journal's
 * select at the newest row, opens it and reads the calculated fields. A stored text that does not
 * convert leaves only its own field empty and logs one warning naming the row. Setting such a text
 * on a new record throws at once instead.
 */
#include "DatabaseSuite.h"
#include "LogCapture.h"
#include "RedTevoError.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Text = std::optional<QString>;

// Wraps the text in single quotes as an SQL literal, or gives NULL when the value is absent, so a
// case can store a null column.
QString sqlLiteral(const Text& value)
{
    return value ? u'\'' + *value + u'\'' : QStringLiteral("NULL");
}

class CalculatedFields : public DatabaseSuite {
protected:
    // Opens the service journal on one row written by another station.
    DataSet& openServiceRow(TRDatos& datos, const Text& service, const Text& keyType, const Text& month,
        const Text& amount, const Text& kind)
    {
        // The insert goes through the suite's own connection, outside the data module, as another
        // station's write would.
        database->execute(QStringLiteral("insert into SERVICIOS_REDTEVO(COD_SERVICIO, TIPO_LLAVE, MES_COBRO, MONTO, "
                                         "TIPO_TRANSACCION) values(%1, %2, %3, %4, %5)")
                              .arg(sqlLiteral(service), sqlLiteral(keyType), sqlLiteral(month), sqlLiteral(amount),
                                  sqlLiteral(kind)));
        DataSet& journal = datos.TServicios_RedTevo;
        // The journal is closed before its select changes, and the caller opens it. Ordering by
        // the key descending with first 1 picks only the row just inserted.
        journal.close();
        journal.setSelectSql(
            QStringLiteral("select first 1 * from SERVICIOS_REDTEVO order by CONSECUTIVO_TRANSACCION desc"));
        return journal;
    }
};

} // namespace

TEST_F(CalculatedFields, ServiceJournalRowsShowNamesForTheirCodes)
{
    // Each case gives the stored texts, the workstation's decimal separator and the shown values
    // expected, where an empty expectation means the field reads empty. Amounts count 10000 units
    // per one: 1500.5 becomes 15005000, 12 becomes 120000 and -7 becomes -70000.
    const struct {
        Text service, keyType, month, amount, kind;
        char16_t decimalSeparator;
        QString serviceName, keyTypeName, monthName;
        std::optional<qint64> amountUnits;
        QString kindName;
    } cases[] = {
        {u"25"_s, u"7"_s, {}, u"1500.5"_s, u"CnsltPago"_s, u'.', u"ICE Telefonía"_s, u"Teléfono"_s, u"No Aplica"_s,
            15005000, u"Consulta"_s},
        {u"31"_s, u"Telefono"_s, u"05"_s, {}, u"Consulta"_s, u'.', {}, u"Teléfono"_s, u"Mayo"_s, {}, u"Consulta"_s},
        {u"26"_s, u"Cedula"_s, u"12"_s, u"1500,5"_s, u"Pago"_s, u',', {}, u"Cedula"_s, u"Diciembre"_s, 15005000,
            u"Pago"_s},
        {u"21"_s, u"telefono"_s, u"0"_s, u"12"_s, u"Reversion"_s, u'.', u"Agua ESPH"_s, {}, {}, 120000, u"Reversion"_s},
        {u"28"_s, u"9"_s, u"13"_s, u"-7"_s, u"Otro"_s, u'.', u"Acueductos y A."_s, {}, {}, -70000, {}},
        {u"22"_s, u"8"_s, u"1"_s, u"0"_s, u"Reconsulta"_s, u'.', u"Electricidad ESPH"_s, u"Red"_s, u"Enero"_s, 0,
            u"Reconsulta"_s},
        {u"23"_s, u"5"_s, {}, {}, {}, u'.', u"JASEC"_s, u"NISE"_s, u"No Aplica"_s, {}, {}},
        {u"24"_s, u"4"_s, {}, {}, {}, u'.', u"CNFL"_s, u"Localizacion"_s, u"No Aplica"_s, {}, {}},
        {u"27"_s, u"3"_s, {}, {}, {}, u'.', u"ICE Electricidad"_s, u"Factura"_s, u"No Aplica"_s, {}, {}},
        {u"1"_s, u"Contrato"_s, {}, {}, {}, u'.', {}, u"Contrato"_s, u"No Aplica"_s, {}, {}},
    };
    for (const auto& c : cases) {
        // Each case gets fresh formats and a fresh data module, so the amount is parsed with this
        // case's separator. With ',' the text 1500,5 gives the same 15005000 as 1500.5 does with
        // '.'.
        WorkstationFormats formats;
        formats.decimalSeparator = QChar(c.decimalSeparator);
        auto datos = database->connectDataModule(dialogs, formats);
        DataSet& row = openServiceRow(*datos, c.service, c.keyType, c.month, c.amount, c.kind);
        row.open();
        // The service code labels failures; an absent code labels them as empty text.
        const std::string label = c.service.value_or(QString()).toStdString();
        EXPECT_EQ(row.fieldByName(u"TipoServicio"_s).asString(), c.serviceName) << label;
        EXPECT_EQ(row.fieldByName(u"TipoLlave"_s).asString(), c.keyTypeName) << label;
        EXPECT_EQ(row.fieldByName(u"MesCobro"_s).asString(), c.monthName) << label;
        // A case with no expected amount wants a null field, not a zero.
        EXPECT_EQ(row.fieldByName(u"MontRecibo"_s).isNull(), !c.amountUnits) << label;
        if (c.amountUnits) {
            EXPECT_EQ(row.fieldByName(u"MontRecibo"_s).asCurrency().units(), *c.amountUnits) << label;
        }
        EXPECT_EQ(row.fieldByName(u"tipoTransaccion"_s).asString(), c.kindName) << label;
    }
}

TEST_F(CalculatedFields, AStoredValueThatIsNotANumberLeavesItsColumnEmptyAndIsLogged)
{
    // Each case stores one text that is not a number in a column whose calculated field needs one.
    // The case names the field that must read empty and the reason the warning gives.
    const struct {
        Text service, month, amount;
        QString emptyField;
        QString error;
    } cases[] = {
        {u"25"_s, u"ABR"_s, {}, u"MesCobro"_s, u"'ABR' no es un valor entero válido"_s},
        {u"Z9"_s, {}, {}, u"TipoServicio"_s, u"'Z9' no es un valor entero válido"_s},
        {{}, {}, {}, u"TipoServicio"_s, u"'' no es un valor entero válido"_s},
        {u"25"_s, {}, u"12,345.50"_s, u"MontRecibo"_s, u"'12,345.50' no es un valor de moneda válido"_s},
    };
    for (const auto& c : cases) {
        auto datos = database->connectDataModule(dialogs, WorkstationFormats {});
        DataSet& row = openServiceRow(*datos, c.service, u"7"_s, c.month, c.amount, u"Consulta"_s);
        // The capture starts before open, because the conversion and its warning happen as the row
        // is read.
        const LogCapture log("redtevo.db");
        row.open();
        const std::string label = c.error.toStdString();
        ASSERT_FALSE(row.isEmpty()) << label;
        EXPECT_TRUE(row.fieldByName(c.emptyField).isNull()) << label;
        // The fields that do convert are still shown.
        EXPECT_EQ(row.fieldByName(u"TipoLlave"_s).asString(), u"Teléfono"_s) << label;
        EXPECT_EQ(row.fieldByName(u"tipoTransaccion"_s).asString(), u"Consulta"_s) << label;
        // The warning names the row by its key, so the key is read back from the opened row.
        const QString key = row.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asString();
        EXPECT_EQ(log.warnings,
            QStringList {u"TServicios_RedTevo, CONSECUTIVO_TRANSACCION = %1: %2 queda vacío porque %3"_s.arg(
                key, c.emptyField, c.error)})
            << label;
    }
}

TEST_F(CalculatedFields, FillingARecordFailsAtTheFieldThatDoesNotConvert)
{
    auto datos = database->connectDataModule(dialogs, WorkstationFormats {});
    DataSet& journal = datos->TServicios_RedTevo;
    journal.open();
    journal.append();
    journal.setField(u"COD_SERVICIO"_s, u"25"_s);
    // The calculated month is worked out as soon as the service code is set, and a null month
    // shows No Aplica.
    EXPECT_EQ(journal.fieldByName(u"MesCobro"_s).asString(), u"No Aplica"_s);
    // The bad month is rejected at setField, before any post. The cancel then drops the record, so
    // nothing is written.
    EXPECT_THROW(journal.setField(u"MES_COBRO"_s, u"ABR"_s), ConversionError);
    journal.cancel();
}

TEST_F(CalculatedFields, TopUpRowsShowTheCarrierName)
{
    auto datos = database->connectDataModule(dialogs, WorkstationFormats {});
    const struct {
        QString code;
        QString name;
    } cases[] = {{u"1"_s, u"Kolbi"_s}, {u"2"_s, u"Tuyo"_s}, {u"3"_s, u"Fullmovil"_s}, {u"7"_s, {}}, {u"NULL"_s, {}}};
    for (const auto& c : cases) {
        // The code goes into the SQL unquoted, so the text NULL stores a null code.
        database->execute(
            u"insert into TRANSACCIONES_RED_TEVO(COD_SERVICIO, TIPO_TRANSACCION) values(%1, 'Recarga')"_s.arg(c.code));
        DataSet& journal = datos->TTransaccionesRedTevo;
        journal.close();
        journal.setSelectSql(u"select first 1 * from TRANSACCIONES_RED_TEVO order by ID_TRANSACCION desc"_s);
        journal.open();
        EXPECT_EQ(journal.fieldByName(u"NombreServicio"_s).asString(), c.name) << c.code.toStdString();
    }
}
