/*
 * Builds the data module: one connection, a read and a write transaction, two statement runners
 * and the datasets, each dataset bound to its TableLayout and to both transactions. The
 * constructor hooks up the calculated fields and after-post actions. ConectarBaseDatos then reads
 * datos.ini, connects and starts both transactions. The calculated fields turn stored codes into
 * display names through CodeTables, and leave a field NULL when a code has no name.
 */
#include "frmRDatos.h"

#include "CodeTables.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "NumberText.h"
#include "RedTevoError.h"
#include "Station.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Width of PUERTOS.COMPUTADORA: two stations whose names differ only past it would share a row.
constexpr qsizetype kComputerNameWidth = 30;

// The host reads these codes from their text, so an empty one is no number either.
int wholeNumber(const FieldValue& field)
{
    // Parses the field's text, not a stored number.
    return NumberText::wholeNumber(field.asString());
}

// A code without a name leaves its field NULL.
FieldValue named(const QString& name)
{
    return name.isEmpty() ? FieldValue() : FieldValue(name);
}

} // namespace

// Members are initialised in declaration order, so dbPVentas exists before the transactions,
// runners and datasets that take it by reference.
TRDatos::TRDatos(Dialogs& dialogs, const WorkstationFormats& formats, QString settingsPath)
    : dbPVentas(u"dbPVentas"_s)
    , TLee(dbPVentas, u"TLee"_s)
    , TGraba(dbPVentas, u"TGraba"_s)
    , Query_Graba(u"Query_Graba"_s, dbPVentas, TGraba)
    , Query_Lee(u"Query_Lee"_s, dbPVentas, TLee)
    , TPuertos(u"TPuertos"_s, dbPVentas, TLee, TGraba, TableLayout::puertos())
    , TTransaccionesRedTevo(u"TTransaccionesRedTevo"_s, dbPVentas, TLee, TGraba, TableLayout::transaccionesRedTevo())
    , TConfig(u"TConfig"_s, dbPVentas, TLee, TGraba, TableLayout::config())
    , TLocalizacion(u"TLocalizacion"_s, dbPVentas, TLee, TGraba, TableLayout::localizacion())
    , TCaja_Diaria(u"TCaja_Diaria"_s, dbPVentas, TLee, TGraba, TableLayout::cajaDiaria())
    , TServicios_RedTevo(u"TServicios_RedTevo"_s, dbPVentas, TLee, TGraba, TableLayout::serviciosRedTevo())
    , TFiltraServiciosRedTevo(u"TFiltraServiciosRedTevo"_s, dbPVentas, TLee, TGraba, TableLayout::serviciosRedTevo())
    , m_dialogs(dialogs)
    , m_formats(formats)
    , m_settingsPath(std::move(settingsPath))
{
    TTransaccionesRedTevo.setCalculatedFields(
        {u"NombreServicio"_s}, [this](DataSet& d) { TTransaccionesRedTevoCalcFields(d); });
    TTransaccionesRedTevo.setCommitAfterPost(true);
    TCaja_Diaria.setCommitAfterPost(true);
    TServicios_RedTevo.setCalculatedFields(
        {u"TipoServicio"_s, u"TipoLlave"_s, u"MesCobro"_s, u"MontRecibo"_s, u"tipoTransaccion"_s},
        [this](DataSet& d) { TServicios_RedTevoCalcFields(d); });
    TServicios_RedTevo.setAfterPost([this](DataSet& d) { TServicios_RedTevoAfterPost(d); });
}

QString TRDatos::defaultSettingsPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"datos.ini"_s);
}

bool TRDatos::ConectarBaseDatos(DatabaseConnection& database, Transaction& readTransaction,
    Transaction& writeTransaction, const QString& user, const QString& password, const QString& pathKey)
{
    const IniFile settings(m_settingsPath);
    const QString server = settings.readString(u"BaseDatos"_s, u"Servidor"_s);
    const QString path = settings.readString(u"BaseDatos"_s, pathKey);
    try {
        // Disconnecting comes first, so even a missing settings file leaves the connection closed
        // before the message is shown.
        database.disconnect();
        if (!settings.exists()) {
            throw RedTevoError(u"No se encontró el archivo de configuración %1"_s.arg(m_settingsPath));
        }
        // Without a server the path is opened on this machine (embedded engine, or the local
        // server when it holds the file); ":path" is a name no Firebird client can open.
        database.setDatabaseName(server.isEmpty() ? path.trimmed() : server + u':' + path.trimmed());
        database.setCredentials(user, password);
        database.connect();
        // The write transaction starts before the read one. A RedTevoError from any step is shown
        // through Dialogs and becomes false; other exceptions pass to the caller.
        writeTransaction.start();
        readTransaction.start();
        return true;
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(u"No se Pudo Conectar la base de Datos de "_s + database.componentName() + u".\r\n"_s
            + u"Informe:\r\n"_s + error.text());
        return false;
    }
}

qint64 TRDatos::NextGeneratorValue(const QString& generator, qint64 step)
{
    // The generator name goes into the SQL text as an identifier. With step 1 each call draws the
    // next value; with step 0 gen_id returns the current value without advancing it. A fetch with
    // no row gives 0.
    Statement draw(
        dbPVentas, TLee, u"select gen_id("_s + generator + u", "_s + QString::number(step) + u") from RDB$DATABASE"_s);
    FieldRow row;
    draw.openCursor(TLee)->fetch(row);
    return row.empty() ? 0 : row.front().asInt64();
}

std::optional<QString> TRDatos::GetComputerName() const
{
    const auto name = Station::computerName();
    // A 40-character name keeps its first 30 characters; a shorter one is kept whole.
    return name ? std::optional(name->left(kComputerNameWidth)) : std::nullopt;
}

QString TRDatos::VerVariable(const QString& name) const
{
    return Station::environmentVariable(name);
}

void TRDatos::TTransaccionesRedTevoCalcFields(DataSet& dataSet)
{
    // Only the three carriers have names; any other code shows nothing.
    dataSet.calculateField(u"NombreServicio"_s,
        [&] { return named(CodeTables::carrierName(dataSet.fieldByName(u"COD_SERVICIO"_s).asInteger())); });
}

void TRDatos::TServicios_RedTevoCalcFields(DataSet& dataSet)
{
    dataSet.calculateField(u"TipoServicio"_s,
        [&] { return named(CodeTables::serviceName(wholeNumber(dataSet.fieldByName(u"COD_SERVICIO"_s)))); });
    dataSet.calculateField(u"TipoLlave"_s,
        [&] { return named(CodeTables::keyTypeName(dataSet.fieldByName(u"TIPO_LLAVE"_s).asString())); });
    dataSet.calculateField(u"MesCobro"_s, [&] {
        const FieldValue& month = dataSet.fieldByName(u"MES_COBRO"_s);
        // An empty MES_COBRO shows "No Aplica". Otherwise its text is read as a whole number and
        // named, so "3" gives monthName(3).
        return named(month.asString().isEmpty() ? u"No Aplica"_s : CodeTables::monthName(wholeNumber(month)));
    });
    dataSet.calculateField(u"MontRecibo"_s, [&] {
        const FieldValue& amount = dataSet.fieldByName(u"MONTO"_s);
        // A NULL MONTO stays NULL; any other value is parsed from its text with the station's
        // decimal separator.
        return amount.isNull() ? FieldValue()
                               : FieldValue(Currency::fromText(amount.asString(), m_formats.decimalSeparator));
    });
    dataSet.calculateField(u"tipoTransaccion"_s,
        [&] { return named(CodeTables::transactionKindName(dataSet.fieldByName(u"TIPO_TRANSACCION"_s).asString())); });
}

void TRDatos::TServicios_RedTevoAfterPost(DataSet& dataSet)
{
    // The post is committed on TGraba first, and then the dataset is read again so that it shows
    // the row as stored.
    TGraba.commit();
    dataSet.refresh();
}

std::array<DataSet*, 7> TRDatos::dataSets()
{
    return {&TPuertos, &TTransaccionesRedTevo, &TConfig, &TLocalizacion, &TCaja_Diaria, &TServicios_RedTevo,
        &TFiltraServiciosRedTevo};
}
