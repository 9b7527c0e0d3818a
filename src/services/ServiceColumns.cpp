/*
 * Builds the per-service column rules as function-local static hash tables keyed by the integer
 * service code, each made once on first use and read through of(), copiedOnReversal() and
 * convert(). The query and payment tables are written out line by line. The re-query table is
 * derived from the payment table, so editing a payment rule also changes the re-query rule of that
 * service unless its entry there overrides it. A code absent from a table gets a shared empty list
 * rather than an error.
 */
#include "ServiceColumns.h"

#include "ServiceDates.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rule = ServiceColumns::Rule;
using Rules = QList<Rule>;
// Short names keep the tables at one line per rule; a rule that names no conversion keeps
// AsAnswered from Rule's default.
constexpr auto Period = ServiceColumns::Conversion::Period;
constexpr auto DueDate = ServiceColumns::Conversion::DueDate;
constexpr auto InvoiceMonth = ServiceColumns::Conversion::InvoiceMonth;

// The bill query ("Consulta" and "CnsltPago" rows). Where a service answers its period ready to
// read, or dates it by another item, its PERIODO replaces the one every query stores.
const QHash<int, Rules>& queryRules()
{
    // Codes 21 and 22 share this one list, copied into both hash entries. Their "periodo" item is
    // stored as answered, unlike code 24, whose PERIODO is derived from FechaLectura.
    static const Rules esph = {
        {u"FACTURA"_s, u"NumeroFactura"_s},
        {u"IDENTIFICADOR"_s, u"Identificador"_s},
        {u"FECHA_VENCIMIENTO"_s, u"FechaVence"_s},
        {u"PERIODO"_s, u"periodo"_s},
    };
    // Code 24 reads FechaLectura twice: once as a due date into FECHA_LECTURA and once as a period
    // into PERIODO, so one YYYYMMDD text gives DD/MM/YYYY in the first column and MM/YYYY in the
    // second. Code 28 keeps its due date as answered but converts fechafactura to a month. Codes
    // 31 and 1 have no entry, so their query rows get only the common columns.
    static const QHash<int, Rules> rules = {
        {21, esph},
        {22, esph},
        {23,
            {
                {u"NUMERO"_s, u"NumeroFactura"_s},
                {u"IDENTIFICADOR"_s, u"Identificador"_s},
                {u"FECHA_VENCIMIENTO"_s, u"FechaVence"_s},
                {u"PERIODO"_s, u"periodo"_s},
            }},
        {24,
            {
                {u"FECHA_LECTURA"_s, u"FechaLectura"_s, DueDate},
                {u"FECHA_VENCIMIENTO"_s, u"FechaVence"_s, DueDate},
                {u"CONSUMO"_s, u"Consumo"_s},
                {u"IMPUESTO"_s, u"Impuesto"_s},
                {u"PERIODO"_s, u"FechaLectura"_s, Period},
                {u"IMPUESTO_BOMBEROS"_s, u"TRB"_s},
            }},
        {25,
            {
                {u"FECHA_VENCIMIENTO"_s, u"FechaVence"_s, DueDate},
                {u"MES_COBRO"_s, u"MesCobro"_s},
                {u"NUMERO_RED"_s, u"numerored"_s},
                {u"CEDULA"_s, u"cedula"_s},
            }},
        {27,
            {
                {u"FECHA_VENCIMIENTO"_s, u"fechaVencimiento"_s, DueDate},
                {u"FACTURA"_s, u"factura"_s},
                {u"TRAMITE"_s, u"tramite"_s},
            }},
        {28,
            {
                {u"FECHA_VENCIMIENTO"_s, u"vencimiento"_s},
                {u"PERIODO"_s, u"fechafactura"_s, InvoiceMonth},
            }},
    };
    return rules;
}

// The payment ("Pago" rows): the detail lines each service's receipt prints.
const QHash<int, Rules>& paymentRules()
{
    // Hash lookup makes the order of services here irrelevant, but within each service the list
    // order is the order the columns are set, which is why code 22's second IMPUESTO line is the
    // one that stays. Code 25 fills MES_COBRO from "periodo" here but from "MesCobro" in the query
    // table.
    static const QHash<int, Rules> rules = {
        {25,
            {
                {u"FECHA_VENCIMIENTO"_s, u"fechavencimiento"_s},
                {u"NUMERO_RED"_s, u"numerored"_s},
                {u"CEDULA"_s, u"cedula"_s},
                {u"IMPUESTO"_s, u"impuesto"_s},
                {u"CAJA"_s, u"caja"_s},
                {u"TARIFA_BASICA"_s, u"tarifabasica"_s},
                {u"EXCEDENTE"_s, u"excedente"_s},
                {u"INTERNACIONAL"_s, u"internacional"_s},
                {u"INTERURBANO"_s, u"interurbano"_s},
                {u"CARGOS_FIJOS"_s, u"cargosfijos"_s},
                {u"NUEVE_ONCE"_s, u"nueveonce"_s},
                {u"OTROS_CARGOS"_s, u"otroscargos"_s},
                {u"CELULAR_PLENO"_s, u"celularpleno"_s},
                {u"CELULAR_REDUCIDO"_s, u"celularreducido"_s},
                {u"MONTO_CREDITO"_s, u"montocredito"_s},
                {u"MONTO_RETENCION_RENTA"_s, u"MontoRetencionRenta"_s},
                {u"FECHA_LECTURA"_s, u"fechalectura"_s},
                {u"LECTURA_ACTUAL"_s, u"lecturaactual"_s},
                {u"LECTURA_ANTERIOR"_s, u"lecturaanterior"_s},
                {u"IMPULSOS"_s, u"impulsos"_s},
                {u"MES_COBRO"_s, u"periodo"_s},
            }},
        {27,
            {
                {u"TRAMITE"_s, u"tramite"_s},
                {u"VALOR_SERVICIO"_s, u"valorServicio"_s},
                {u"IMPUESTO"_s, u"impuesto"_s},
                {u"NISE"_s, u"nise"_s},
                {u"LOCALIZADOR"_s, u"localizador"_s},
                {u"CLIENTE_REDTEVO"_s, u"cliente"_s},
                {u"FACTURA"_s, u"factura"_s},
                {u"FECHA_VENCIMIENTO"_s, u"fechaVencimiento"_s, DueDate},
                {u"CONSUMO"_s, u"consumo"_s},
                {u"FECHA_DESDE"_s, u"fechaDesde"_s, DueDate},
                {u"FECHA_HASTA"_s, u"fechaHasta"_s, DueDate},
                {u"LECTURA_ANTERIOR"_s, u"lecturaAnterior"_s},
                {u"LECTURA_ACTUAL"_s, u"lecturaActual"_s},
                {u"MEDIDOR"_s, u"medidor"_s},
                {u"MONTO_FACTURADO"_s, u"montofacturado"_s},
                {u"IMPUESTO_BOMBEROS"_s, u"impuestoBomberos"_s},
            }},
        {28,
            {
                {u"TRAMITE"_s, u"tramite"_s},
                {u"USUARIO"_s, u"usuario"_s},
                {u"CAJA"_s, u"caja"_s},
                {u"NIR"_s, u"nir"_s},
                {u"FECHA_VENCIMIENTO"_s, u"vencimiento"_s},
                {u"CONSUMO_AGUA"_s, u"Consumo de Agua"_s},
                {u"HIDRANTES"_s, u"Hidrantes"_s},
                {u"CARGO_FIJO_AGUA"_s, u"Cargo Fijo Agua"_s},
                {u"MONTO_FACTURADO"_s, u"montoderecibo"_s},
                {u"IMPUESTO"_s, u"impuestodeventas"_s},
                {u"RECAUDADOR"_s, u"recaudador"_s},
                {u"CEDULA"_s, u"cedulajuridica"_s},
                {u"ESTABLECIMIENTO"_s, u"establecimiento"_s},
                {u"NOMBRE_USUARIO"_s, u"nombreusuario"_s},
                {u"CONSUMO_ALCANTARILLADO"_s, u"Consumo de Alcantarillado"_s},
                {u"CARGO_FIJO_ALCANTARILLA"_s, u"Cargo Fijo Alcant"_s},
            }},
        {22,
            {
                {u"FACTURA"_s, u"NUMEROFACTURA"_s},
                {u"IMPUESTO"_s, u"impuesto"_s},
                {u"CLIENTE_REDTEVO"_s, u"IdCliente"_s},
                {u"FECHA_VENCIMIENTO"_s, u"FechaVencimiento"_s},
                {u"MEDIDOR"_s, u"MEDIDOR"_s},
                {u"TARIFA_BASICA"_s, u"TARIFA"_s},
                {u"CONSUMO"_s, u"CONSUMO EN KWH"_s},
                {u"ALUMBRADO_PUBLICO"_s, u"ALUMBRADO PÚBLICO"_s},
                {u"ENERGIA_ELECTRICA"_s, u"ENERGÍA ELÉCTRICA"_s},
                // The sales tax proper; "impuesto" above is every tax together.
                {u"IMPUESTO"_s, u"IMPUESTO DE VENTAS"_s},
                {u"IMPUESTO_BOMBEROS"_s, u"TRIBUTO CUERPO DE BOMBEROS"_s},
            }},
        {21,
            {
                {u"NUMERO"_s, u"NUMEROFACTURA"_s},
                {u"IMPUESTO"_s, u"impuesto"_s},
                {u"CLIENTE_REDTEVO"_s, u"IdCliente"_s},
                {u"FECHA_VENCIMIENTO"_s, u"FechaVencimiento"_s},
                {u"MEDIDOR"_s, u"MEDIDOR"_s},
                {u"TARIFA_BASICA"_s, u"TARIFA"_s},
                {u"CONSUMO_AGUA"_s, u"CONSUMO EN M3"_s},
                {u"ACUEDUCTOS"_s, u"ACUEDUCTOS"_s},
                {u"HIDRANTES"_s, u"COBRO DE HIDRANTES"_s},
                {u"COBRO_FIJO_ACUEDUCTOS"_s, u"COBRO FIJO ACUEDUCTOS T03"_s},
                {u"TARIFA_HIDRICA_MEDIDA"_s, u"TARIFA HIDRICA MEDIDA"_s},
            }},
        {23,
            {
                {u"FACTURA"_s, u"NumeroFactura"_s},
                {u"IMPUESTO"_s, u"ImpuestoVentas"_s},
                {u"FECHA_VENCIMIENTO"_s, u"FechaVencimiento"_s},
                {u"CLIENTE_REDTEVO"_s, u"IdCliente"_s},
            }},
        {24,
            {
                {u"NUMERO_RECIBO"_s, u"NumeroRecibo"_s},
                {u"TRAMITE"_s, u"tramite"_s},
                {u"IMPUESTO"_s, u"Impuesto"_s},
                {u"LOCALIZADOR"_s, u"localizador"_s},
                {u"CLIENTE_REDTEVO"_s, u"numerocliente"_s},
                {u"FECHA_VENCIMIENTO"_s, u"vencimiento"_s},
                {u"CONSUMO"_s, u"Consumo"_s},
                {u"IMPUESTO_BOMBEROS"_s, u"TRB"_s},
                {u"NISE"_s, u"contrato"_s},
                {u"FACTURA"_s, u"factura"_s},
            }},
    };
    return rules;
}

// The re-query ("Reconsulta" rows) answers a payment's detail again. The ESPH services and JASEC
// answer it as they did when paid; ICE Telefonía without the billed month; ICE Electricidad and
// AyA with their receipt number too; CNFL with the first lines of its payment only.
const QHash<int, Rules>& requeryRules()
{
    // An immediately invoked lambda, so the derivation from paymentRules() runs once, on the first
    // re-query lookup; C++11 and later make the initialization of a static local thread-safe.
    static const QHash<int, Rules> rules = [] {
        const QHash<int, Rules>& paid = paymentRules();
        // QHash::value() returns a copy, so removing from it leaves the payment table's code-25
        // list intact; of its 21 rules only MES_COBRO goes, leaving 20.
        Rules telefonia = paid.value(25);
        telefonia.removeIf([](const Rule& rule) { return rule.column == u"MES_COBRO"_s; });
        // first(7) depends on the order of code 24's payment list and needs at least seven entries
        // there: it keeps NUMERO_RECIBO through CONSUMO and drops the last three, so reordering
        // that list changes what a re-query stores. Code 27 prepends a receipt number and code 28
        // appends one, so NUMERO_RECIBO is the first column set for 27 and the last for 28.
        return QHash<int, Rules> {
            {21, paid.value(21)},
            {22, paid.value(22)},
            {23, paid.value(23)},
            // Without the fire tax, the contract and the invoice.
            {24, paid.value(24).first(7)},
            {25, telefonia},
            {27, Rules {{u"NUMERO_RECIBO"_s, u"NumeroRecibo"_s}} + paid.value(27)},
            {28, paid.value(28) + Rules {{u"NUMERO_RECIBO"_s, u"numerorecibo"_s}}},
        };
    }();
    return rules;
}

// What a reversal row copies from its payment beyond the columns every reversal copies: the
// lines of the service's reversal receipt.
const QHash<int, QStringList>& reversalColumns()
{
    // A plain column list rather than rules: a reversal copies these columns' stored values from
    // the payment row, so no item and no conversion are involved.
    static const QHash<int, QStringList> columns = {
        {21,
            {u"NUMERO"_s, u"IMPUESTO"_s, u"CLIENTE_REDTEVO"_s, u"FECHA_VENCIMIENTO"_s, u"MEDIDOR"_s, u"TARIFA_BASICA"_s,
                u"CONSUMO_AGUA"_s, u"ACUEDUCTOS"_s, u"HIDRANTES"_s, u"COBRO_FIJO_ACUEDUCTOS"_s,
                u"TARIFA_HIDRICA_MEDIDA"_s}},
        {22,
            {u"FACTURA"_s, u"IMPUESTO"_s, u"CLIENTE_REDTEVO"_s, u"FECHA_VENCIMIENTO"_s, u"MEDIDOR"_s,
                u"TARIFA_BASICA"_s, u"CONSUMO"_s, u"ALUMBRADO_PUBLICO"_s, u"ENERGIA_ELECTRICA"_s,
                u"IMPUESTO_BOMBEROS"_s}},
        {23, {u"FACTURA"_s, u"IMPUESTO"_s, u"FECHA_VENCIMIENTO"_s, u"CLIENTE_REDTEVO"_s}},
        {24,
            {u"NUMERO_RECIBO"_s, u"FACTURA"_s, u"IMPUESTO"_s, u"FECHA_VENCIMIENTO"_s, u"CLIENTE_REDTEVO"_s,
                u"CONSUMO"_s, u"IMPUESTO_BOMBEROS"_s, u"NISE"_s}},
        {25,
            {u"FECHA_VENCIMIENTO"_s, u"NUMERO_RED"_s, u"CEDULA"_s, u"NUMERO_RECIBO"_s, u"IMPUESTO"_s, u"CAJA"_s,
                u"TARIFA_BASICA"_s, u"EXCEDENTE"_s, u"INTERNACIONAL"_s, u"INTERURBANO"_s, u"CARGOS_FIJOS"_s,
                u"NUEVE_ONCE"_s, u"OTROS_CARGOS"_s, u"CELULAR_PLENO"_s, u"CELULAR_REDUCIDO"_s, u"MONTO_CREDITO"_s,
                u"MONTO_RETENCION_RENTA"_s, u"FECHA_LECTURA"_s, u"LECTURA_ACTUAL"_s, u"LECTURA_ANTERIOR"_s,
                u"IMPULSOS"_s}},
        {27,
            {u"NUMERO_RECIBO"_s, u"TRAMITE"_s, u"VALOR_SERVICIO"_s, u"IMPUESTO"_s, u"NISE"_s, u"LOCALIZADOR"_s,
                u"CLIENTE_REDTEVO"_s, u"FACTURA"_s, u"FECHA_VENCIMIENTO"_s, u"CONSUMO"_s, u"FECHA_DESDE"_s,
                u"FECHA_HASTA"_s, u"LECTURA_ANTERIOR"_s, u"LECTURA_ACTUAL"_s, u"MEDIDOR"_s, u"MONTO_FACTURADO"_s,
                u"IMPUESTO_BOMBEROS"_s}},
        {28,
            {u"TRAMITE"_s, u"NUMERO_RECIBO"_s, u"USUARIO"_s, u"CAJA"_s, u"NIR"_s, u"FECHA_VENCIMIENTO"_s,
                u"CONSUMO_AGUA"_s, u"HIDRANTES"_s, u"CARGO_FIJO_AGUA"_s, u"MONTO_FACTURADO"_s, u"IMPUESTO"_s,
                u"RECAUDADOR"_s, u"CEDULA"_s, u"ESTABLECIMIENTO"_s, u"NOMBRE_USUARIO"_s, u"CONSUMO_ALCANTARILLADO"_s,
                u"CARGO_FIJO_ALCANTARILLA"_s}},
    };
    return columns;
}

} // namespace

// The empty list is a function-local static, so the returned reference stays valid after return.
// Any operation other than Consulta and Pago, which is only Reconsulta today, reads the re-query
// table. A code missing from the chosen table, such as 31 or 1, yields the empty list, and callers
// then add no service columns.
const QList<ServiceColumns::Rule>& ServiceColumns::of(Operation operation, int servicio)
{
    static const Rules none;
    const QHash<int, Rules>& rules = operation == Operation::Consulta ? queryRules()
        : operation == Operation::Pago                                ? paymentRules()
                                                                      : requeryRules();
    const auto found = rules.constFind(servicio);
    return found != rules.constEnd() ? *found : none;
}

const QStringList& ServiceColumns::copiedOnReversal(int servicio)
{
    static const QStringList none;
    // Both calls to reversalColumns() return the same static, so find and constEnd() compare
    // iterators of one hash.
    const auto found = reversalColumns().constFind(servicio);
    return found != reversalColumns().constEnd() ? *found : none;
}

QString ServiceColumns::convert(Conversion conversion, const QString& text)
{
    // Each date conversion is delegated to ServiceDates. AsAnswered breaks out of the switch to
    // the final return, which also catches a value outside the enum, so the text comes back
    // unchanged. With every enumerator listed and no default, compilers can warn when a new
    // Conversion is added.
    switch (conversion) {
    case Conversion::Period:
        return ServiceDates::RetornaFechaPeriodoCS(text);
    case Conversion::DueDate:
        return ServiceDates::RetornaFechaVenceCS(text);
    case Conversion::InvoiceMonth:
        return ServiceDates::RetornaFechaFactura(text);
    case Conversion::AsAnswered:
        break;
    }
    return text;
}
