// The public-service steps against the simulated network over HTTP, the local Firebird server and
// a real ticket file, with the cashier's answers and the confirmation dialog scripted.
#include "CashDrawer.h"
#include "KPZws_servicios_v3.h"
#include "RedTevoConnection.h"
#include "ServiceFlowSuite.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the public-service operations through ServiceFlowSuite's helpers. process chooses an
// operation, a service index, a key-type index and a key, with the cashier's answer to the
// confirmation window scripted. The sandbox network records each request, readable through sent,
// and answers can be scripted per operation through scriptAnswer or scriptNext. Rows written to
// SERVICIOS_REDTEVO and CAJA_DIARIA are read back from the database, and what the window showed
// and logged comes from window. The tests cover queries, payments, balance, re-query and the
// reversal lookup, plus every failure the network, the stored data or the printer can cause, and
// check that Procesar is enabled again after each.
const QString kQueryFailed = u"La operación de consulta no finalizó exitosamente, \r\nverifique la consulta en el "
                             "historial de servicios. \r\nSi este error persiste comuniquese con el departamento de "
                             "soporte de Red Tevo al 2000-0000.\r\n"_s;
// kPaymentFailed starts the message of a failed payment, and kBalanceFailed that of a failed
// balance query. The tests append the error's own text after these prefixes.
const QString kPaymentFailed = u"La operación no finalizo exitosamente, \r\nVerifique el pago en el Historial de "
                               "Servicios \r\nSi este error persiste comuniquese con el departamento de soporte de Red "
                               "Tevo al 2000-0000\r\n"_s;
const QString kBalanceFailed = u"La operación no finalizo exitosamente, \r\nVerifique la reconsulta en el Historial "
                               "de Servicios \r\nSi este error persiste comuniquese con el departamento de soporte de "
                               "Red Tevo al 2000-0000\r\n"_s;
// Shown when the Ping answers with something other than its expected reply, as the lowercase pong
// case checks.
const QString kNoConnection
    = u"No se puede realizar la conexión con Red Tevo. \r\n"_s + RedTevoConnection::kSupportMessage;

// Adds nothing to ServiceFlowSuite; it only names the suite.
class ServiceOperationsTest : public ServiceFlowSuite { };

// One query per case. The service and key-type indexes are the form's choices, and each pair maps
// to the codes sent. For example, service 1 with key type 2 sends Servicio 27 and TipoLlave 5,
// while service 4 with key type 0 sends 24 and 1.
TEST_F(ServiceOperationsTest, AQueryOfEachKeyTypeOfEachServiceSendsItsCodesAndTheKeyAsTyped)
{
    const struct {
        int service;
        int keyType;
        QString servicio;
        QString tipoLlave;
    } cases[] = {
        {0, 0, u"25"_s, u"7"_s},
        {1, 0, u"27"_s, u"3"_s},
        {1, 1, u"27"_s, u"4"_s},
        {1, 2, u"27"_s, u"5"_s},
        {2, 0, u"28"_s, u"5"_s},
        {3, 0, u"23"_s, u"2"_s},
        {4, 0, u"24"_s, u"1"_s},
        {4, 1, u"24"_s, u"2"_s},
        {4, 2, u"24"_s, u"3"_s},
        {5, 0, u"22"_s, u"1"_s},
        {5, 1, u"22"_s, u"2"_s},
        {6, 0, u"21"_s, u"1"_s},
        {6, 1, u"21"_s, u"2"_s},
    };
    QStringList keys;
    for (const auto& c : cases) {
        // Blanks and all: only the network judges a key.
        keys.append(u" 12-%1 "_s.arg(keys.size()));
        process(ServicesForm::kConsultarSaldoFactura, c.service, c.keyType, keys.last());
    }
    const QList<SentRequest> requests = sent(u"ConsultarServicio"_s);
    // Requests are compared in order, so the queries must have been sent in the order of the
    // cases.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QHash<QString, QString>& values = requests[i].values;
        EXPECT_EQ(values.value(u"InfoServicio/Servicio"_s), cases[i].servicio) << i;
        EXPECT_EQ(values.value(u"InfoServicio/TipoLlave"_s), cases[i].tipoLlave) << i;
        EXPECT_EQ(values.value(u"InfoServicio/Llave"_s), keys[i]) << i;
        // A query sends no additional items, and it sends kpzRef present but empty, not absent.
        EXPECT_FALSE(values.contains(u"InfoServicio/Adicionales"_s)) << i;
        EXPECT_TRUE(values.contains(u"kpzRef"_s)) << i;
        EXPECT_EQ(values.value(u"kpzRef"_s), QString()) << i;
        // The security block carries the entity, user and password configured for the station; the
        // balance test changes the user through CONFIG.
        EXPECT_EQ(values.value(u"InfoSeguridad/Entidad"_s), u"1001"_s) << i;
        EXPECT_EQ(values.value(u"InfoSeguridad/Usuario"_s), u"demo.cajero"_s) << i;
        EXPECT_EQ(values.value(u"InfoSeguridad/Clave"_s), u"Tevo2026"_s) << i;
    }
    // Each query was preceded by its connection check.
    EXPECT_EQ(sent(u"Ping"_s).size(), std::size(cases));
}

// Pays one bill per service and checks every column of the two rows each payment leaves: the
// CnsltPago row written by its query and the Pago row written by the payment. A column the case
// does not name must be NULL, which row reads back as "<NULL>". The Pago row copies its shared
// columns from the query's values.
TEST_F(ServiceOperationsTest, APaidBillOfEachServiceLeavesItsQueryAndPaymentRows)
{
    // Columns the query and the payment rows share. detail holds the service-specific ones, and a
    // case names only the ones its service fills.
    const QStringList common = {u"COD_SERVICIO"_s, u"TIPO_LLAVE"_s, u"LLAVE"_s, u"COD_ERROR"_s, u"ERROR_DESCRIPCION"_s,
        u"LLAVE_PAGO"_s, u"NOMBRE"_s, u"NUMERO"_s, u"MONEDA"_s, u"MONTO"_s, u"PERIODO"_s, u"FECHA_TRANSACCION"_s};
    const QStringList detail = {u"FECHA_VENCIMIENTO"_s, u"MES_COBRO"_s, u"NUMERO_RED"_s, u"CEDULA"_s, u"FACTURA"_s,
        u"IDENTIFICADOR"_s, u"FECHA_LECTURA"_s, u"CONSUMO"_s, u"IMPUESTO"_s, u"IMPUESTO_BOMBEROS"_s, u"TRAMITE"_s,
        u"CAJA"_s, u"TARIFA_BASICA"_s, u"EXCEDENTE"_s, u"INTERNACIONAL"_s, u"INTERURBANO"_s, u"CARGOS_FIJOS"_s,
        u"NUEVE_ONCE"_s, u"OTROS_CARGOS"_s, u"CELULAR_PLENO"_s, u"CELULAR_REDUCIDO"_s, u"MONTO_CREDITO"_s,
        u"MONTO_RETENCION_RENTA"_s, u"LECTURA_ACTUAL"_s, u"LECTURA_ANTERIOR"_s, u"IMPULSOS"_s, u"VALOR_SERVICIO"_s,
        u"NISE"_s, u"LOCALIZADOR"_s, u"CLIENTE_REDTEVO"_s, u"FECHA_DESDE"_s, u"FECHA_HASTA"_s, u"MEDIDOR"_s,
        u"MONTO_FACTURADO"_s, u"USUARIO"_s, u"NIR"_s, u"CONSUMO_AGUA"_s, u"HIDRANTES"_s, u"CARGO_FIJO_AGUA"_s,
        u"RECAUDADOR"_s, u"ESTABLECIMIENTO"_s, u"NOMBRE_USUARIO"_s, u"CONSUMO_ALCANTARILLADO"_s,
        u"CARGO_FIJO_ALCANTARILLA"_s, u"ALUMBRADO_PUBLICO"_s, u"ENERGIA_ELECTRICA"_s, u"ACUEDUCTOS"_s,
        u"COBRO_FIJO_ACUEDUCTOS"_s, u"TARIFA_HIDRICA_MEDIDA"_s};
    using Columns = QHash<QString, QString>;
    const struct {
        int service;
        int keyType;
        QString key;
        QString tipoLlaveSent; // the payment's TipoLlave
        Columns query; // columns of the "CnsltPago" row beyond those the payment also has
        Columns payment; // columns of the "Pago" row
    } cases[] = {
        {0, 0, u"22801234"_s, u"Telefono"_s,
            {{u"COD_SERVICIO"_s, u"25"_s}, {u"TIPO_LLAVE"_s, u"7"_s}, {u"NOMBRE"_s, u"María Fernanda Solís Rojas"_s},
                {u"LLAVE_PAGO"_s, u"ICE-22801234-202602"_s}, {u"NUMERO"_s, u"25202602001"_s},
                {u"MONTO"_s, u"12424.35"_s}, {u"PERIODO"_s, u"02/2026"_s}, {u"FECHA_VENCIMIENTO"_s, u"15/03/2026"_s},
                {u"MES_COBRO"_s, u"02"_s}, {u"NUMERO_RED"_s, u"22801234"_s}, {u"CEDULA"_s, u"1-0876-0543"_s}},
            {{u"FECHA_VENCIMIENTO"_s, u"15/03/2026"_s}, {u"NUMERO_RED"_s, u"22801234"_s},
                {u"CEDULA"_s, u"1-0876-0543"_s}, {u"IMPUESTO"_s, u"1429.35"_s}, {u"CAJA"_s, u"382"_s},
                {u"TARIFA_BASICA"_s, u"5000.00"_s}, {u"EXCEDENTE"_s, u"1200.00"_s}, {u"INTERNACIONAL"_s, u"0.00"_s},
                {u"INTERURBANO"_s, u"300.00"_s}, {u"CARGOS_FIJOS"_s, u"1500.00"_s}, {u"NUEVE_ONCE"_s, u"45.00"_s},
                {u"OTROS_CARGOS"_s, u"250.00"_s}, {u"CELULAR_PLENO"_s, u"2100.00"_s},
                {u"CELULAR_REDUCIDO"_s, u"600.00"_s}, {u"MONTO_CREDITO"_s, u"0.00"_s},
                {u"MONTO_RETENCION_RENTA"_s, u"0.00"_s}, {u"FECHA_LECTURA"_s, u"31/01/2026"_s},
                {u"LECTURA_ACTUAL"_s, u"15432"_s}, {u"LECTURA_ANTERIOR"_s, u"15210"_s}, {u"IMPULSOS"_s, u"222"_s},
                // The payment's "periodo" is the billed month.
                {u"MES_COBRO"_s, u"02"_s}}},
        {1, 2, u"1234567"_s, u"NISE"_s,
            {{u"COD_SERVICIO"_s, u"27"_s}, {u"TIPO_LLAVE"_s, u"5"_s}, {u"NOMBRE"_s, u"José Pablo Quesada Campos"_s},
                {u"LLAVE_PAGO"_s, u"ICE-E-1234567-202603"_s}, {u"NUMERO"_s, u"40012345678"_s},
                {u"MONTO"_s, u"26239.15"_s}, {u"PERIODO"_s, u"03/2026"_s}, {u"FECHA_VENCIMIENTO"_s, u"20/04/2026"_s},
                {u"FACTURA"_s, u"40012345678"_s}, {u"TRAMITE"_s, u"T-2026-0318"_s}},
            {{u"TRAMITE"_s, u"T-2026-0318"_s}, {u"VALOR_SERVICIO"_s, u"24580.00"_s}, {u"IMPUESTO"_s, u"1229.00"_s},
                {u"NISE"_s, u"1234567"_s}, {u"LOCALIZADOR"_s, u"0101234567890123456789"_s},
                {u"CLIENTE_REDTEVO"_s, u"CL-778812"_s}, {u"FACTURA"_s, u"40012345678"_s},
                {u"FECHA_VENCIMIENTO"_s, u"20/04/2026"_s}, {u"CONSUMO"_s, u"245"_s},
                {u"FECHA_DESDE"_s, u"15/02/2026"_s}, {u"FECHA_HASTA"_s, u"16/03/2026"_s},
                {u"LECTURA_ANTERIOR"_s, u"10230"_s}, {u"LECTURA_ACTUAL"_s, u"10475"_s}, {u"MEDIDOR"_s, u"M-884411"_s},
                {u"MONTO_FACTURADO"_s, u"24580.00"_s}, {u"IMPUESTO_BOMBEROS"_s, u"430.15"_s}}},
        {2, 0, u"3005678"_s, u"NISE"_s,
            {{u"COD_SERVICIO"_s, u"28"_s}, {u"TIPO_LLAVE"_s, u"5"_s}, {u"NOMBRE"_s, u"Ana Victoria Brenes Castro"_s},
                {u"LLAVE_PAGO"_s, u"AYA-3005678-202603"_s}, {u"NUMERO"_s, u"AYA2026030155"_s},
                {u"MONTO"_s, u"13430.00"_s},
                // From "fechafactura" (05/03/2026), not from the answered "03/2026".
                {u"PERIODO"_s, u"03/2026"_s}, {u"FECHA_VENCIMIENTO"_s, u"20/04/2026"_s}},
            {{u"TRAMITE"_s, u"AYA-TR-55120"_s}, {u"USUARIO"_s, u"3005678"_s}, {u"CAJA"_s, u"391"_s},
                {u"NIR"_s, u"NIR-0045521"_s}, {u"FECHA_VENCIMIENTO"_s, u"20/04/2026"_s},
                {u"CONSUMO_AGUA"_s, u"6850.00"_s}, {u"HIDRANTES"_s, u"180.00"_s}, {u"CARGO_FIJO_AGUA"_s, u"2100.00"_s},
                {u"MONTO_FACTURADO"_s, u"13430.00"_s}, {u"IMPUESTO"_s, u"0.00"_s}, {u"RECAUDADOR"_s, u"Red Tevo"_s},
                {u"CEDULA"_s, u"4-000-042138"_s}, {u"ESTABLECIMIENTO"_s, u"Punto de cobro 1001"_s},
                {u"NOMBRE_USUARIO"_s, u"Ana Victoria Brenes Castro"_s}, {u"CONSUMO_ALCANTARILLADO"_s, u"3100.00"_s},
                {u"CARGO_FIJO_ALCANTARILLA"_s, u"1200.00"_s}}},
        {3, 0, u"102938"_s, u"2"_s,
            {{u"COD_SERVICIO"_s, u"23"_s}, {u"TIPO_LLAVE"_s, u"2"_s},
                {u"NOMBRE"_s, u"Rodrigo Esteban Navarro Sánchez"_s}, {u"LLAVE_PAGO"_s, u"JASEC-102938-202603"_s},
                {u"NUMERO"_s, u"JS-2026-03-0091"_s}, {u"MONTO"_s, u"17040.00"_s}, {u"PERIODO"_s, u"03/2026"_s},
                {u"IDENTIFICADOR"_s, u"ID-102938"_s}, {u"FECHA_VENCIMIENTO"_s, u"18/04/2026"_s}},
            {{u"FACTURA"_s, u"JS-2026-03-0091"_s}, {u"IMPUESTO"_s, u"1040.00"_s},
                {u"FECHA_VENCIMIENTO"_s, u"18/04/2026"_s}, {u"CLIENTE_REDTEVO"_s, u"102938"_s}}},
        {4, 1, u"2004567"_s, u"2"_s,
            {{u"COD_SERVICIO"_s, u"24"_s}, {u"TIPO_LLAVE"_s, u"2"_s},
                {u"NOMBRE"_s, u"Gabriela Sofía Alvarado Méndez"_s}, {u"LLAVE_PAGO"_s, u"CNFL-2004567-202603"_s},
                {u"NUMERO"_s, u"9081726"_s}, {u"MONTO"_s, u"22775.70"_s},
                // The answered dates are YYYYMMDD; the period is the reading's month.
                {u"PERIODO"_s, u"03/2026"_s}, {u"FECHA_LECTURA"_s, u"05/03/2026"_s},
                {u"FECHA_VENCIMIENTO"_s, u"25/03/2026"_s}, {u"CONSUMO"_s, u"312"_s}, {u"IMPUESTO"_s, u"1375.40"_s},
                {u"IMPUESTO_BOMBEROS"_s, u"240.30"_s}},
            {{u"TRAMITE"_s, u"CN-556677"_s}, {u"IMPUESTO"_s, u"1375.40"_s}, {u"LOCALIZADOR"_s, u"0203040506070809"_s},
                {u"CLIENTE_REDTEVO"_s, u"CNFL-CL-44120"_s}, {u"FECHA_VENCIMIENTO"_s, u"25/03/2026"_s},
                {u"CONSUMO"_s, u"312"_s}, {u"IMPUESTO_BOMBEROS"_s, u"240.30"_s}, {u"NISE"_s, u"2004567"_s},
                {u"FACTURA"_s, u"9081726"_s}}},
        {5, 1, u"556677"_s, u"2"_s,
            {{u"COD_SERVICIO"_s, u"22"_s}, {u"TIPO_LLAVE"_s, u"2"_s},
                {u"NOMBRE"_s, u"Esteban Andrés Villalobos Rojas"_s}, {u"LLAVE_PAGO"_s, u"ESPH-E-556677-202603"_s},
                {u"NUMERO"_s, u"FE-00778899"_s}, {u"MONTO"_s, u"20818.75"_s}, {u"PERIODO"_s, u"03/2026"_s},
                {u"FACTURA"_s, u"FE-00778899"_s}, {u"IDENTIFICADOR"_s, u"556677-01"_s},
                {u"FECHA_VENCIMIENTO"_s, u"22/04/2026"_s}},
            {{u"FACTURA"_s, u"FE-00778899"_s},
                // "IMPUESTO DE VENTAS" replaces the answer's "impuesto" (1518.75).
                {u"IMPUESTO"_s, u"1199.25"_s}, {u"CLIENTE_REDTEVO"_s, u"556677"_s},
                {u"FECHA_VENCIMIENTO"_s, u"22/04/2026"_s}, {u"MEDIDOR"_s, u"ESPH-M-3321"_s},
                {u"TARIFA_BASICA"_s, u"T-RE Residencial"_s}, {u"CONSUMO"_s, u"280"_s},
                {u"ALUMBRADO_PUBLICO"_s, u"850.00"_s}, {u"ENERGIA_ELECTRICA"_s, u"18450.00"_s},
                {u"IMPUESTO_BOMBEROS"_s, u"319.50"_s}}},
        {6, 0, u"4-0188-0999"_s, u"Cedula"_s,
            {{u"COD_SERVICIO"_s, u"21"_s}, {u"TIPO_LLAVE"_s, u"1"_s}, {u"NOMBRE"_s, u"Paola Andrea Chaves Ulate"_s},
                {u"LLAVE_PAGO"_s, u"ESPH-A-334455-202603"_s}, {u"NUMERO"_s, u"FA-00445566"_s},
                {u"MONTO"_s, u"10076.00"_s}, {u"PERIODO"_s, u"03/2026"_s}, {u"FACTURA"_s, u"FA-00445566"_s},
                {u"IDENTIFICADOR"_s, u"334455-01"_s}, {u"FECHA_VENCIMIENTO"_s, u"22/04/2026"_s}},
            {{u"NUMERO"_s, u"FA-00445566"_s}, {u"IMPUESTO"_s, u"0.00"_s}, {u"CLIENTE_REDTEVO"_s, u"334455"_s},
                {u"FECHA_VENCIMIENTO"_s, u"22/04/2026"_s}, {u"MEDIDOR"_s, u"ESPH-A-7788"_s},
                {u"TARIFA_BASICA"_s, u"T03 Domiciliar"_s}, {u"CONSUMO_AGUA"_s, u"18"_s},
                {u"ACUEDUCTOS"_s, u"7420.00"_s}, {u"HIDRANTES"_s, u"210.00"_s},
                {u"COBRO_FIJO_ACUEDUCTOS"_s, u"2350.00"_s}, {u"TARIFA_HIDRICA_MEDIDA"_s, u"96.00"_s}}},
    };
    const QStringList all = common + detail;
    for (const auto& c : cases) {
        const QString label = c.key;
        process(ServicesForm::kPagarFactura, c.service, c.keyType, c.key);

        // The query row also takes the typed key, success code and text, currency, and today's
        // date, none of which a case repeats.
        Columns query = c.query;
        query.insert(u"LLAVE"_s, c.key);
        query.insert(u"COD_ERROR"_s, u"00"_s);
        query.insert(u"ERROR_DESCRIPCION"_s, u"Consulta realizada con éxito"_s);
        query.insert(u"MONEDA"_s, u"CRC"_s);
        query.insert(u"FECHA_TRANSACCION"_s, kNow.date().toString(Qt::ISODate));
        const QHash<QString, QString> queried = row(u"CnsltPago"_s, all);
        for (const QString& column : all) {
            EXPECT_EQ(queried.value(column), query.value(column, u"<NULL>"_s))
                << label.toStdString() << " CnsltPago " << column.toStdString();
        }
        // Taken as the number of the query just made, since each case adds one CnsltPago row. The
        // payment must send it as its reference with an "s" in front, for example "s42".
        const qint64 queryNumber = database
                                       ->readOne(u"select max(CONSECUTIVO_TRANSACCION) from SERVICIOS_REDTEVO where "
                                                 "TIPO_TRANSACCION = 'CnsltPago'"_s)
                                       .at(0)
                                       .asInt64();

        // The sandbox's ledger holds every payment it accepted; the last one is this case's, with
        // the reference and receipt number it issued.
        const QJsonObject payment = sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray().last().toObject();
        const QString referencia = payment[u"referencia"_s].toString();
        Columns paid = c.payment;
        for (const QString& column : {u"COD_SERVICIO"_s, u"TIPO_LLAVE"_s, u"LLAVE"_s, u"MONEDA"_s, u"MONTO"_s,
                 u"COD_ERROR"_s, u"LLAVE_PAGO"_s, u"NOMBRE"_s, u"PERIODO"_s, u"FECHA_TRANSACCION"_s}) {
            paid.insert(column, query.value(column));
        }
        paid.insert(u"ERROR_DESCRIPCION"_s, u"Pago aplicado con éxito"_s);
        // NUMERO comes from the case's payment columns when they name it, and otherwise it is the
        // key. For example, the first case stores the key 22801234 here, although its query row
        // holds a different NUMERO.
        paid.insert(u"NUMERO"_s, c.payment.value(u"NUMERO"_s, c.key));
        // Columns only the Pago row has, read alongside the others.
        const QStringList paymentOnly = {u"REFERENCIA"_s, u"COMISION"_s, u"CONFIRMACION"_s, u"NUMERO_RECIBO"_s};
        const QHash<QString, QString> stored = row(u"Pago"_s, all + paymentOnly);
        for (const QString& column : all) {
            EXPECT_EQ(stored.value(column), paid.value(column, u"<NULL>"_s))
                << label.toStdString() << " Pago " << column.toStdString();
        }
        EXPECT_EQ(stored.value(u"REFERENCIA"_s), referencia) << label.toStdString();
        EXPECT_EQ(stored.value(u"COMISION"_s), u"150.00"_s) << label.toStdString();
        // Only the confirmation's length is fixed; its characters are not checked.
        EXPECT_EQ(stored.value(u"CONFIRMACION"_s).size(), 6) << label.toStdString();
        EXPECT_EQ(stored.value(u"NUMERO_RECIBO"_s), payment[u"numeroRecibo"_s].toString()) << label.toStdString();

        const SentRequest request = sent(u"PagarServicio"_s).last();
        EXPECT_EQ(request.values.value(u"InfoServicio/Servicio"_s), query.value(u"COD_SERVICIO"_s));
        // The payment's TipoLlave can differ from the query's. The first case queried with 7 and
        // pays with "Telefono".
        EXPECT_EQ(request.values.value(u"InfoServicio/TipoLlave"_s), c.tipoLlaveSent) << label.toStdString();
        EXPECT_EQ(request.values.value(u"InfoServicio/Llave"_s), c.key);
        EXPECT_EQ(request.values.value(u"InfoServicio/LlavePago"_s), query.value(u"LLAVE_PAGO"_s));
        EXPECT_EQ(request.values.value(u"InfoServicio/TotalPago"_s), query.value(u"MONTO"_s));
        EXPECT_EQ(request.values.value(u"InfoServicio/Referencia"_s), u"s"_s + QString::number(queryNumber));
        EXPECT_FALSE(request.values.contains(u"InfoServicio/Adicional"_s)) << label.toStdString();

        // The cash journal row is found by the ledger's reference padded by CashJournal. It must
        // carry movement code 9 and the queried amount as cash.
        const FieldRow cash = database->readOne(
            u"select CODIGO_MOVIMIENTO, IMPORTE_EFECTIVO from CAJA_DIARIA where COMPROBANTE = '%1'"_s.arg(
                CashJournal::paddedReference(referencia)));
        EXPECT_EQ(cash.at(0).asInteger(), 9) << label.toStdString();
        EXPECT_EQ(cash.at(1).asCurrency(), Currency::fromText(query.value(u"MONTO"_s), u'.')) << label.toStdString();
    }
    // No case may raise a message.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
}

// Codes that read as the integer zero ("0", "00", "000") show the customer. Another integer, or no
// code at all, is refused, and the refusal shows as "Respuesta <code>" where no receipt is listed.
// A code that is no integer fails with kQueryFailed followed by the conversion's message.
TEST_F(ServiceOperationsTest, TheErrorCodeDecidesWhetherTheQueryIsShown)
{
    enum Outcome { Shown, Refused, Failed };
    const struct {
        QString code;
        Outcome outcome;
    } cases[] = {
        {u"0"_s, Shown},
        {u"00"_s, Shown},
        {u"000"_s, Shown},
        {u"1"_s, Refused},
        {QString(), Refused},
        {u"E1"_s, Failed},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        window.logged.clear();
        // queryAnswer builds the answer for service 25 with this error code. The query then goes
        // through the normal flow.
        scriptAnswer(u"ConsultarServicio"_s, queryAnswer(u"25"_s, c.code));
        process(ServicesForm::kConsultarSaldoFactura, 0, 0, u"24451010"_s);
        const std::string label = c.code.toStdString();

        // Every answer is recorded, the refused and the unreadable too.
        const QHash<QString, QString> stored = row(u"Consulta"_s, {u"COD_ERROR"_s, u"ERROR_DESCRIPCION"_s});
        // A missing code is stored as NULL, not as an empty text.
        EXPECT_EQ(stored.value(u"COD_ERROR"_s), c.code.isEmpty() ? u"<NULL>"_s : c.code) << label;
        const ServicesForm& shown = window.lastShown;
        EXPECT_TRUE(shown.btnProcesarCSEnabled) << label;
        // Whatever the outcome, Procesar is enabled again and the reader flag lecturaServicios is
        // cleared.
        EXPECT_FALSE(reader.lecturaServicios) << label;
        // The log's lines were there while the boxes were; the query empties it at its end.
        EXPECT_TRUE(shown.meDetallesCS.isEmpty()) << label;
        switch (c.outcome) {
        case Shown:
            EXPECT_TRUE(dialogs.messages.isEmpty()) << label;
            EXPECT_TRUE(shown.customerDataVisible) << label;
            EXPECT_EQ(shown.lblANombreDe, u"Carlos Alberto Mora Vargas"_s) << label;
            EXPECT_EQ(shown.lblTel_Doc, u"24451010"_s) << label;
            EXPECT_EQ(shown.lblPeriodo, u"03/2026"_s) << label;
            EXPECT_EQ(shown.lblMonto, u"¢8,412.85"_s) << label;
            EXPECT_EQ(shown.lblEstadoTransaccion, u"Respuesta "_s + c.code) << label;
            EXPECT_TRUE(window.logged.last().endsWith(u" - Respuesta "_s + c.code)) << label;
            EXPECT_EQ(
                datos->TFiltraServiciosRedTevo.fieldByName(u"NOMBRE"_s).asString(), u"Carlos Alberto Mora Vargas"_s)
                << label;
            break;
        case Refused:
            EXPECT_TRUE(dialogs.messages.isEmpty()) << label;
            EXPECT_FALSE(shown.customerDataVisible) << label;
            EXPECT_EQ(shown.lblSinRecibos, u"Respuesta "_s + c.code) << label;
            EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty()) << label;
            break;
        case Failed:
            EXPECT_EQ(dialogs.messages, QStringList {kQueryFailed + u"'E1' no es un valor entero válido"_s});
            EXPECT_TRUE(window.logged.last().endsWith(u" - Operacion no concluyo exitosamente."_s));
            break;
        }
    }
    // One row per case shows that every outcome recorded its answer, the failing "E1" included.
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO"_s), std::size(cases));
    // A balance-or-bill query never opens the confirmation window.
    EXPECT_EQ(window.modals, 0);
}

TEST_F(ServiceOperationsTest, TheCustomersNameIsNeverAnAdditionalItems)
{
    // This customer's answer carries an item "periodo" before the customer's name.
    process(ServicesForm::kPagarFactura, 0, 0, u"22806060"_s);
    // The same name must reach the confirmation window, both stored rows and the main window.
    const QString name = u"Marco Antonio Segura Brenes"_s;
    EXPECT_EQ(confirmation->state().lblANombreDe, name);
    EXPECT_EQ(row(u"CnsltPago"_s, {u"NOMBRE"_s}).value(u"NOMBRE"_s), name);
    EXPECT_EQ(row(u"Pago"_s, {u"NOMBRE"_s}).value(u"NOMBRE"_s), name);
    EXPECT_EQ(window.lastShown.lblANombreDe, name);
}

TEST_F(ServiceOperationsTest, AnAnswerWithUnreadableValuesIsStillRecorded)
{
    // The network's own Servicio is unusable and its amount is no number: the row keeps the code
    // that was sent, leaves the amount empty and says why in the log.
    scriptAnswer(u"ConsultarServicio"_s, queryAnswer(QString(), u"00"_s, u"doce mil"_s));
    process(ServicesForm::kPagarFactura, 0, 0, u"24451010"_s);

    const QHash<QString, QString> stored
        = row(u"CnsltPago"_s, {u"COD_SERVICIO"_s, u"MONTO"_s, u"NOMBRE"_s, u"MES_COBRO"_s, u"PERIODO"_s});
    // Service index 0 sent code 25, and that code is stored in place of the answer's empty one.
    EXPECT_EQ(stored.value(u"COD_SERVICIO"_s), u"25"_s);
    EXPECT_EQ(stored.value(u"MONTO"_s), u"<NULL>"_s);
    EXPECT_EQ(stored.value(u"NOMBRE"_s), u"Carlos Alberto Mora Vargas"_s);
    // The month and period are still stored from the readable rest of the answer.
    EXPECT_EQ(stored.value(u"MES_COBRO"_s), u"03"_s);
    EXPECT_EQ(stored.value(u"PERIODO"_s), u"03/2026"_s);
    const QStringList& log = window.logged;
    // any_of because the log holds other lines, in an order the test does not fix.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& line) {
        return line.endsWith(
            u"El valor \"\" de Servicio no es válido; COD_SERVICIO se guarda con el código enviado, 25"_s);
    })) << log.join(u" | "_s).toStdString();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& line) {
        return line.endsWith(u"El valor \"doce mil\" de Monto no es válido; MONTO se guarda vacío"_s);
    })) << log.join(u" | "_s).toStdString();
    // An amount that cannot be shown cannot be paid either.
    EXPECT_EQ(dialogs.messages, QStringList {kQueryFailed + u"'doce mil' no es un valor de moneda válido"_s});
    // No confirmation opens, so nothing can be paid.
    EXPECT_EQ(window.modals, 0);
}

// One payment of service 0. It checks the cash journal entry, the printed receipt, the history
// list, the state the window returns to, and the busy changes around each network call.
TEST_F(ServiceOperationsTest, APaidBillIsChargedAndPrinted)
{
    process(ServicesForm::kPagarFactura, 0, 0, u"24451010"_s);

    const QString referencia
        = sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray().last().toObject()[u"referencia"_s].toString();
    const FieldRow cash = database->readOne(u"select CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, CONCEPTO, "
                                            "USUARIO, NRO_CAJA from CAJA_DIARIA"_s);
    EXPECT_EQ(cash.at(0).asInteger(), 9);
    EXPECT_EQ(cash.at(1).asString(), CashJournal::paddedReference(referencia));
    // 841285 scaled by 10^-2 is 8412.85, the amount the query showed.
    EXPECT_EQ(cash.at(2).asCurrency(), Currency::fromScaled(841285, -2));
    EXPECT_EQ(cash.at(3).asString(),
        u"Servicio Publico Red Tevo, Telefonia: 24451010, Referencia: "_s + CashJournal::paddedReference(referencia));
    EXPECT_EQ(cash.at(4).asString(), u"cajero1"_s);

    // ICE Telefonía's receipt, printed from the payment's row.
    const QByteArray ticket = ticketBytes();
    EXPECT_TRUE(ticket.contains("Nombre del Cliente: Carlos Alberto Mora Vargas\r\n")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Telefono:     24451010\r\n")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Mes al Cobro: Marzo\r\n")) << ticket.toStdString();
    // The receipt prints the amount with a thousands separator, while the window's box below shows
    // it without one.
    EXPECT_TRUE(ticket.contains("8,412.85\r\n")) << ticket.toStdString();

    // The history lists the payment's rows: the payment alone, not its query.
    DataSet& journal = datos->TServicios_RedTevo;
    // Fetching all rows makes fetchedCount the whole list, not just the rows read so far.
    journal.fetchAll();
    ASSERT_EQ(journal.fetchedCount(), 1);
    EXPECT_EQ(journal.fieldByName(u"TIPO_TRANSACCION"_s).asString(), u"Pago"_s);
    EXPECT_EQ(journal.fieldByName(u"REFERENCIA"_s).asString(), referencia);

    // The box shows the payment as answered; the tab is back at its start.
    const ServicesForm& shown = window.lastShown;
    EXPECT_EQ(shown.lblMonto, u"¢8412.85"_s);
    EXPECT_EQ(shown.lblTel_Doc, u"24451010"_s);
    EXPECT_EQ(shown.lblANombreDe, u"Carlos Alberto Mora Vargas"_s);
    EXPECT_EQ(shown.lblPeriodo, u"03/2026"_s);
    EXPECT_EQ(shown.lblEstadoTransaccion, u"Pago aplicado con éxito"_s);
    EXPECT_TRUE(shown.lblEstadoTransaccionVisible);
    // The operation falls back to the query, the key is emptied and the grid is cleared, ready for
    // the next customer.
    EXPECT_EQ(shown.cmbOperacionCS, ServicesForm::kConsultarSaldoFactura);
    EXPECT_EQ(shown.edLlaveCS, QString());
    EXPECT_TRUE(shown.btnProcesarCSEnabled);
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
    // Ping, query, Ping, payment: each call of the network looked busy.
    EXPECT_EQ(window.busyChanges, (QList<bool> {true, false, true, false, true, false, true, false}));
}

TEST_F(ServiceOperationsTest, ThePaymentsAnswerDecidesWhatFollows)
{
    // The payment's answer: %1 Servicio, %2 Monto, %3 Referencia and %4 the code, which also ends
    // ErrorDesc as "Pago <code>".
    const QString paymentAnswer = u"<Servicio>%1</Servicio><TipoLlave>7</TipoLlave><Llave>24451010</Llave>"
                                  "<Moneda>CRC</Moneda><Monto>%2</Monto><Referencia>%3</Referencia>"
                                  "<ErrorCodigo>%4</ErrorCodigo><ErrorDesc>Pago %4</ErrorDesc><FechaPago/>"
                                  "<Comision>150.00</Comision><Adicional/>"_s;
    const struct {
        const char* name;
        QString servicio, monto, referencia, code;
        bool charged;
        QString cashAmount;
        QString message;
        QString logged; // the end of a line the log showed
    } cases[] = {
        {"refused", u"25"_s, QString(), QString(), u"14"_s, false, {}, {}, {}},
        // The network took the money; its amount is unusable, so the amount sent is entered.
        {"paid, amount unreadable", u"25"_s, u"8.412,85"_s, u"R-77"_s, u"0"_s, true, u"8412.85"_s, {},
            u"El monto \"8.412,85\" del pago no es válido; la caja diaria recibe el monto enviado, 8412.85"_s},
        {"paid, service unreadable", u"ICE"_s, u"8412.85"_s, u"R-78"_s, u"00"_s, true, u"8412.85"_s, {},
            u"El valor \"ICE\" de Servicio no es válido; COD_SERVICIO se guarda con el código enviado, 25"_s},
        {"letters", u"25"_s, u"8412.85"_s, u"R-79"_s, u"OK"_s, false, {},
            kPaymentFailed + u"'OK' no es un valor entero válido"_s, u"Operacion no concluyo exitosamente."_s},
    };
    // With the drawer on, a payment that ends without error writes the drawer command to the
    // ticket port.
    window.drawer = true;
    for (const auto& c : cases) {
        // Each case starts with no cash rows, no messages, an empty log and no ticket file, so
        // what follows is its own.
        database->execute(u"delete from CAJA_DIARIA"_s);
        dialogs.messages.clear();
        window.logged.clear();
        QFile::remove(session->puertoTicket);
        scriptAnswer(u"PagarServicio"_s, paymentAnswer.arg(c.servicio, c.monto, c.referencia, c.code));
        process(ServicesForm::kPagarFactura, 0, 0, u"24451010"_s);

        const QHash<QString, QString> stored
            = row(u"Pago"_s, {u"COD_SERVICIO"_s, u"COD_ERROR"_s, u"ERROR_DESCRIPCION"_s, u"REFERENCIA"_s, u"MONTO"_s});
        // The stored code stays the one sent, 25, even when the answer's Servicio cannot be read.
        EXPECT_EQ(stored.value(u"COD_SERVICIO"_s), u"25"_s) << c.name;
        EXPECT_EQ(stored.value(u"COD_ERROR"_s), c.code) << c.name;
        EXPECT_EQ(stored.value(u"ERROR_DESCRIPCION"_s), u"Pago "_s + c.code) << c.name;
        // Cash is entered only for codes that read as success. The refused 14 and the unreadable
        // "OK" enter none.
        EXPECT_EQ(count(u"CAJA_DIARIA"_s), c.charged ? 1 : 0) << c.name;
        if (c.charged) {
            const FieldRow cash = database->readOne(u"select IMPORTE_EFECTIVO, COMPROBANTE from CAJA_DIARIA"_s);
            // An unreadable amount falls back to the amount sent: "8.412,85" enters 8412.85.
            EXPECT_EQ(cash.at(0).asCurrency(), Currency::fromText(c.cashAmount, u'.')) << c.name;
            EXPECT_EQ(cash.at(1).asString(), CashJournal::paddedReference(c.referencia)) << c.name;
        }
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.name;
        // A refusal hides the customer data and shows the answer's description where no receipt is
        // listed.
        if (c.code == u"14"_s) {
            EXPECT_FALSE(window.lastShown.customerDataVisible);
            EXPECT_EQ(window.lastShown.lblSinRecibos, u"Pago 14"_s);
        }
        // A refused payment opens the drawer too; one that ended in an error does not.
        EXPECT_EQ(ticketBytes(), c.message.isEmpty() ? CashDrawer::command(u"TM-T88"_s) + "\r\n" : QByteArray())
            << c.name;
        EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled) << c.name;
        EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty()) << c.name;
        if (!c.logged.isEmpty()) {
            const QStringList& log = window.logged;
            // The log line naming the unreadable value must be present somewhere in the log.
            EXPECT_TRUE(
                std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.endsWith(c.logged); }))
                << c.name << ": " << log.join(u" | "_s).toStdString();
        }
    }
}

// Each case makes a single step fail, either the query's part or the payment's, and expects one
// message that starts with the case's text. Procesar must be enabled again, and no cash may be
// entered. A failed query leaves no row. A failed payment leaves only its query's row.
TEST_F(ServiceOperationsTest, EachFailureOfTheServiceIsToldAndProcesarComesBack)
{
    // A pong in lowercase is not accepted as the Ping's answer, so the failure is reported as no
    // connection.
    const QString pongInLowerCase = u"<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                                    "<pong>Pong</pong></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s;
    enum Step { Query, Payment };
    const struct {
        const char* name;
        Step step;
        QJsonObject script; // for the step's own operation when it names none
        QString message; // the start of it
        int rows; // journal rows left
        int times = 1; // the script is queued so many times
    } cases[] = {
        {"ping answers pong", Query, {{u"operation"_s, u"Ping"_s}, {u"raw"_s, pongInLowerCase}}, kNoConnection, 0},
        {"ping fault", Query, {{u"operation"_s, u"Ping"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"caído"_s}}}},
            RedTevoConnection::kSupportMessage, 0},
        {"ping HTTP error", Query, {{u"operation"_s, u"Ping"_s}, {u"httpStatus"_s, 503}},
            RedTevoConnection::kSupportMessage, 0},
        {"query fault", Query, {{u"fault"_s, QJsonObject {{u"string"_s, u"Error interno"_s}}}},
            kQueryFailed + u"Error interno"_s, 0},
        {"query HTTP error", Query, {{u"httpStatus"_s, 500}}, kQueryFailed, 0},
        {"query time-out", Query, {{u"delayMs"_s, 2500}}, kQueryFailed, 0},
        // A query whose connection drops is sent once more, and dropped again.
        {"query dropped", Query, {{u"drop"_s, true}}, kQueryFailed, 0, 2},
        {"query malformed", Query, {{u"malformed"_s, true}}, kQueryFailed, 0},
        {"payment's ping fault", Payment,
            {{u"operation"_s, u"Ping"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"caído"_s}}}},
            RedTevoConnection::kSupportMessage, 1},
        {"payment fault", Payment, {{u"fault"_s, QJsonObject {{u"string"_s, u"Error interno"_s}}}},
            kPaymentFailed + u"Error interno"_s, 1},
        {"payment HTTP error", Payment, {{u"httpStatus"_s, 500}}, kPaymentFailed, 1},
        {"payment time-out", Payment, {{u"delayMs"_s, 2500}}, kPaymentFailed, 1},
        {"payment dropped", Payment, {{u"drop"_s, true}}, kPaymentFailed, 1},
        {"payment malformed", Payment, {{u"malformed"_s, true}}, kPaymentFailed, 1},
    };
    // The sandbox, the service rows, the messages and the log are reset for every case.
    for (const auto& c : cases) {
        sandbox->reset();
        database->execute(u"delete from SERVICIOS_REDTEVO"_s);
        dialogs.messages.clear();
        window.logged.clear();
        QJsonObject script = c.script;
        // A script that names no operation applies to the failing step's own call.
        if (!script.contains(u"operation"_s)) {
            script.insert(u"operation"_s, c.step == Query ? u"ConsultarServicio"_s : u"PagarServicio"_s);
        }
        script.insert(u"service"_s, u"servicios"_s);
        if (c.step == Payment) {
            // The query's own Ping first, then the payment's.
            window.onModal = [&] { sandbox->scriptNext(script); };
        } else {
            window.onModal = nullptr;
            // Queued times over because a dropped query is sent again, and both sends must be
            // dropped.
            for (int time = 0; time < c.times; ++time) {
                sandbox->scriptNext(script);
            }
        }
        process(ServicesForm::kPagarFactura, 0, 0, u"24451010"_s);

        ASSERT_EQ(dialogs.messages.size(), 1) << c.name << ": " << dialogs.messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << c.name << ": " << dialogs.messages[0].toStdString();
        // Failures of the Ping log "Sistema no disponible"; every other failure logs the generic
        // line.
        const bool pinged = c.message.startsWith(RedTevoConnection::kSupportMessage) || c.message == kNoConnection;
        EXPECT_TRUE(window.logged.last().endsWith(
            pinged ? u"Sistema no disponible"_s : u"Operacion no concluyo exitosamente."_s))
            << c.name;
        EXPECT_EQ(count(u"SERVICIOS_REDTEVO"_s), c.rows) << c.name;
        EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0) << c.name;
        EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled) << c.name;
        EXPECT_FALSE(reader.lecturaServicios) << c.name;
    }
}

TEST_F(ServiceOperationsTest, AnUnreachableServiceIsToldAndLeavesNoRow)
{
    // A URL where nothing answers is configured only while start() builds the session, then the
    // sandbox's URL is restored. Only that session holds the unreachable one.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = 'http://127.0.0.1:1/kpzIntegraSP/KPZws?wsdl'"_s);
    start();
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = '%1'"_s.arg(sandbox->servicesWsdlLocation()));
    // A payment and a balance query both stop at the connection check with the support message
    // alone, and they leave no row.
    for (int operation : {ServicesForm::kPagarFactura, ServicesForm::kConsultarMiSaldo}) {
        dialogs.messages.clear();
        process(operation, 0, 0, u"24451010"_s);
        EXPECT_EQ(dialogs.messages, QStringList {RedTevoConnection::kSupportMessage}) << operation;
        EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled) << operation;
    }
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO"_s), 0);
    EXPECT_EQ(window.modals, 0);
}

TEST_F(ServiceOperationsTest, LeavingTheBillSendsNoPayment)
{
    // The cashier closes the confirmation without paying.
    window.answer = ScriptedServicesWindow::Answer::Leave;
    process(ServicesForm::kPagarFactura, 4, 0, u"1-1234-0567"_s);
    EXPECT_EQ(window.modals, 1);
    EXPECT_EQ(confirmation->state().actionCaption, u"Pagar"_s);
    EXPECT_EQ(confirmation->state().lbltipollave, u"Cédula"_s);
    EXPECT_TRUE(sent(u"PagarServicio"_s).isEmpty());
    // The single row is the query's. The grid is emptied, and the service choice goes back to its
    // first entry.
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO"_s), 1);
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty());
    EXPECT_EQ(window.lastShown.cmbServicioCS, 0);
}

TEST_F(ServiceOperationsTest, ASecondClickWhileTheServiceIsAskedSendsNothing)
{
    // Runs while the window shows itself busy during a network call. It presses Procesar again,
    // confirms if the confirmation is open, and calls PagarServicio directly with the grid's row.
    // The counts below show that none of these sends or records anything more.
    window.whileBusy = [this] {
        operations->btnProcesarCSClick();
        if (window.inModal) {
            confirmation->btnRealizarTramiteClick();
        }
        const DataSet& grid = datos->TFiltraServiciosRedTevo;
        if (!grid.isEmpty()) {
            operations->PagarServicio(u"25"_s, u"Telefono"_s, u"24451010"_s,
                grid.fieldByName(u"LLAVE_PAGO"_s).asString(), grid.fieldByName(u"MONTO"_s).asString(),
                grid.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asString());
        }
    };
    process(ServicesForm::kPagarFactura, 0, 0, u"24451010"_s);
    window.whileBusy = nullptr;

    EXPECT_EQ(sent(u"ConsultarServicio"_s).size(), 1);
    EXPECT_EQ(sent(u"PagarServicio"_s).size(), 1);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s), 1);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    EXPECT_EQ(window.modals, 1);
}

TEST_F(ServiceOperationsTest, TheBalanceShowsTheFirstEntryWithAValue)
{
    const struct {
        const char* name;
        QString shape;
        QString shown; // empty: no dialog, the failure message instead
    } cases[] = {
        {"first entry", u"comoSemilla"_s, u"¢750,000.00"_s},
        {"first value empty", u"primerValorVacio"_s, u"¢750,000.00"_s},
        {"no entry", u"sinSaldos"_s, QString()},
    };
    // Hidden inputs are not sent, whatever they hold.
    enter(ServicesForm::kConsultarMiSaldo, 4, 2, u"9081726"_s);
    for (const auto& c : cases) {
        sandbox->reset();
        // Each answer shape gives a different list of balances. The first entry holding a value is
        // shown, and with no entry the empty value fails to convert.
        sandbox->setAnswerShape({{u"saldos"_s, c.shape}});
        dialogs.messages.clear();
        window.logged.clear();
        window.modals = 0;
        window.answer = ScriptedServicesWindow::Answer::Leave;
        operations->btnProcesarCSClick();

        EXPECT_EQ(window.modals, c.shown.isEmpty() ? 0 : 1) << c.name;
        if (c.shown.isEmpty()) {
            EXPECT_EQ(dialogs.messages, QStringList {kBalanceFailed + u"'' no es un valor de moneda válido"_s});
            EXPECT_TRUE(window.logged.last().endsWith(u"Operacion no concluyo exitosamente."_s));
        } else {
            EXPECT_EQ(confirmation->state().lblSaldoDisponible, c.shown) << c.name;
            EXPECT_EQ(confirmation->state().lblLeyendaSaldo, u"Monto Disponible Para Servicios Públicos"_s);
            EXPECT_TRUE(window.logged.last().endsWith(u" - Consulta de saldo exitosa"_s)) << c.name;
        }
        const QList<SentRequest> requests = sent(u"ConsultarSaldo"_s);
        ASSERT_EQ(requests.size(), 1) << c.name;
        EXPECT_EQ(requests[0].values.value(u"InfoSeguridad/Entidad"_s), u"1001"_s);
        EXPECT_EQ(requests[0].values.value(u"InfoSeguridad/Clave"_s), u"Tevo2026"_s);
        // The balance sends only the security block and kpzRef.
        QStringList sentValues = requests[0].values.keys();
        sentValues.sort();
        EXPECT_EQ(sentValues,
            (QStringList {u"InfoSeguridad"_s, u"InfoSeguridad/Clave"_s, u"InfoSeguridad/Entidad"_s,
                u"InfoSeguridad/Usuario"_s, u"kpzRef"_s}));
    }
    // Balance queries store no rows.
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO"_s), 0);

    // A refusal is the network's description in the customer box.
    database->execute(u"update CONFIG set RED_TEVO_USUARIO = 'otro.cajero'"_s);
    start();
    database->execute(u"update CONFIG set RED_TEVO_USUARIO = 'demo.cajero'"_s);
    window.modals = 0;
    process(ServicesForm::kConsultarMiSaldo, 0, 0, QString());
    EXPECT_EQ(window.modals, 0);
    EXPECT_FALSE(window.lastShown.customerDataVisible);
    EXPECT_EQ(window.lastShown.lblSinRecibos, u"Credenciales inválidas: verifique la entidad, el usuario y la clave"_s);
}

TEST_F(ServiceOperationsTest, TheLookupsOfAKeysLastPaymentFindItOnAnyServiceAndDay)
{
    // Yesterday's payment of ICE Telefonía, and a later refused one.
    database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_LLAVE, LLAVE, COD_ERROR, NOMBRE, MONTO, "
                      "PERIODO, REFERENCIA, TIPO_TRANSACCION, FECHA_TRANSACCION) values ('25', '7', '24451010', "
                      "'00', 'CARLOS MORA', '8412.85', '03/2026', '901', 'Pago', '2026-12-11')"_s);
    // Re-query: the customer box and the grid show it.
    process(ServicesForm::kReconsultarFactura, 3, 0, u"24451010"_s);
    EXPECT_EQ(window.lastShown.lblANombreDe, u"CARLOS MORA"_s);
    EXPECT_EQ(window.lastShown.lblMonto, u"¢8,412.85"_s);
    EXPECT_EQ(window.lastShown.lblPeriodo, u"03/2026"_s);
    EXPECT_FALSE(operations->modoReversion());
    operations->GFiltraServiciosCellClick();
    EXPECT_TRUE(window.lastShown.btnPagaTransaccionVisible);
    EXPECT_EQ(window.lastShown.btnPagaTransaccion, u"Reconsultar"_s);
    EXPECT_TRUE(window.lastShown.btnPagaTransaccionEnabled);

    // Reversal: only a payment still in the cash journal is offered.
    process(ServicesForm::kReversion, 0, 0, u"24451010"_s);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Registro No Disponible"_s);
    EXPECT_EQ(window.modals, 0);

    // The voucher is the reference 901 padded with zeros to twelve characters, which is the entry
    // the lookup looks for.
    database->execute(u"insert into CAJA_DIARIA (CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, USUARIO) values "
                      "(9, '000000000901', 8412.85, 'cajero1')"_s);
    window.answer = ScriptedServicesWindow::Answer::Leave;
    process(ServicesForm::kReversion, 0, 0, u"24451010"_s);
    EXPECT_EQ(window.modals, 1);
    EXPECT_TRUE(operations->modoReversion());
    EXPECT_EQ(confirmation->state().actionCaption, u"Revertir"_s);
    EXPECT_EQ(confirmation->state().lblANombreDe, u"CARLOS MORA"_s);
    // The period as the payment keeps it.
    EXPECT_EQ(confirmation->state().lblPeriodo, u"03/2026"_s);

    // No payment for the key.
    process(ServicesForm::kReversion, 0, 0, u"22223333"_s);
    EXPECT_FALSE(window.lastShown.customerDataVisible);
    EXPECT_EQ(window.lastShown.lblSinRecibos,
        u"No se encontraron transacciones para reversar, que fueran realizadas el día de hoy.\r\n"
        "Verifique el número ingresado, o la fecha de la transacción."_s);
    // None of these lookups reached the network, not even with a Ping.
    EXPECT_TRUE(sandbox->requests().isEmpty());
}

TEST_F(ServiceOperationsTest, ProcesarComesBackAfterAnErrorNoStepCatches)
{
    // A payment row whose amount is no number: the lookup cannot show it.
    database->execute(
        u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, LLAVE, COD_ERROR, NOMBRE, MONTO, TIPO_TRANSACCION) "
        "values ('25', '24451010', '00', 'CARLOS MORA', 'mucho', 'Pago')"_s);
    // Both lookups read the stored payment. Its amount "mucho" fails to convert, and the
    // conversion's message is shown as is. Procesar is enabled again and the reader flag is
    // cleared.
    for (int operation : {ServicesForm::kReversion, ServicesForm::kReconsultarFactura}) {
        dialogs.messages.clear();
        process(operation, 0, 0, u"24451010"_s);
        EXPECT_EQ(dialogs.messages, QStringList {u"'mucho' no es un valor de moneda válido"_s}) << operation;
        EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled) << operation;
        EXPECT_FALSE(reader.lecturaServicios) << operation;
    }

    // The grid's click tells the cashier the same way.
    dialogs.messages.clear();
    // Clicking the grid reads the same row and shows an error box titled "Recibo no encontrado"
    // after the conversion message.
    operations->GFiltraServiciosCellClick();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Recibo no encontrado"_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.messages.last(), u"'mucho' no es un valor de moneda válido"_s);
}

TEST_F(ServiceOperationsTest, APrinterThatCannotBeOpenedStopsThePaymentAfterItIsRecordedAndCharged)
{
    // A folder is no port anything can be written to.
    session->puertoTicket = ticketDir.path();
    window.drawer = true;
    process(ServicesForm::kPagarFactura, 0, 0, u"24451010"_s);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(kPaymentFailed + u"No se pudo abrir el puerto de impresión"_s))
        << dialogs.messages[0].toStdString();
    // The payment row and the cash entry stay; the failure comes after both were written.
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s), 1);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    EXPECT_TRUE(window.logged.last().endsWith(u"Operacion no concluyo exitosamente."_s));
    EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled);
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty());
}

} // namespace
