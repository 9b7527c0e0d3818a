/*
 * Builds the SELECT, INSERT, UPDATE and refresh SQL for a table from its column and key lists, and
 * defines the fixed layouts of the host tables the module uses. Each layout is a function-local
 * static, built on first call and then shared by reference. SchemaCheck reads these same tables
 * and columns, so the generated SQL and the schema check name the same columns. Existing rows are
 * located by their previous key values, bound as parameters named OLD_ followed by the key.
 */
#include "TableLayout.h"

using namespace Qt::Literals::StringLiterals;

QString TableLayout::selectSql() const
{
    // Columns come back in layout order, so a result row's values line up by position with the
    // columns list.
    return u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + table;
}

QString TableLayout::insertSql() const
{
    QStringList parameters;
    for (const QString& column : columns) {
        // Each column binds to a parameter of its own name, so PUERTOS gives "INSERT INTO PUERTOS
        // (ID, ..., NRO_CAJA) VALUES(:ID, ..., :NRO_CAJA) RETURNING ID". The key values come back
        // as the statement's output row.
        parameters.append(u':' + column);
    }
    return u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES("_s + parameters.join(u", "_s)
        + u") RETURNING "_s + keys.join(u", "_s);
}

QString TableLayout::updateSql(const QStringList& present) const
{
    QStringList assignments;
    for (const QString& column : columns) {
        // Keys are never assigned, and only columns listed in present are assigned, compared
        // without case. With present = {"ticket"} on PUERTOS, the result is "UPDATE PUERTOS SET
        // TICKET = :TICKET WHERE ID = :OLD_ID".
        if (!keys.contains(column) && present.contains(column, Qt::CaseInsensitive)) {
            assignments.append(column + u" = :"_s + column);
        }
    }
    return u"UPDATE "_s + table + u" SET "_s + assignments.join(u", "_s) + u" WHERE "_s + oldKeyCondition();
}

QString TableLayout::refreshSql() const
{
    QStringList conditions;
    for (const QString& key : keys) {
        // Unlike oldKeyCondition, each key is qualified with the table name. For CAJA_DIARIA this
        // gives "CAJA_DIARIA.FECHA_HORA = :OLD_FECHA_HORA and CAJA_DIARIA.USUARIO = :OLD_USUARIO".
        conditions.append(table + u'.' + key + u" = :OLD_"_s + key);
    }
    return selectSql() + u" WHERE "_s + conditions.join(u" and "_s);
}

QString TableLayout::oldKeyCondition() const
{
    QStringList conditions;
    for (const QString& key : keys) {
        // Compound keys are joined with "and", so CAJA_DIARIA gives "FECHA_HORA = :OLD_FECHA_HORA
        // and USUARIO = :OLD_USUARIO"; a single key gives one condition.
        conditions.append(key + u" = :OLD_"_s + key);
    }
    return conditions.join(u" and "_s);
}

const TableLayout& TableLayout::puertos()
{
    // Built once, on the first call, and the same object is returned on every later call; the last
    // entry pairs NRO_CAJA with the value 1.
    static const TableLayout layout {
        u"PUERTOS"_s,
        {u"ID"_s, u"TICKET"_s, u"RECIBO"_s, u"ORDENAR"_s, u"BUSCAR"_s, u"COMPUTADORA"_s, u"NRO_CAJA"_s},
        {u"ID"_s},
        {{u"NRO_CAJA"_s, FieldValue(1)}},
    };
    return layout;
}

const TableLayout& TableLayout::transaccionesRedTevo()
{
    // ID_TRANSACCION is the only key, so an insert returns it and updates and refreshes match on
    // :OLD_ID_TRANSACCION.
    static const TableLayout layout {
        u"TRANSACCIONES_RED_TEVO"_s,
        {u"ID_TRANSACCION"_s, u"TIPO_TRANSACCION"_s, u"COD_SERVICIO"_s, u"TELEFONO"_s, u"MONTO"_s, u"COD_VENDEDOR"_s,
            u"COMPROBANTE"_s, u"FECHA"_s, u"COD_OPERACION"_s, u"DETALLE_OPERACION"_s, u"TRANSPROVEEDOR"_s, u"RECIBO"_s,
            u"SERIE"_s, u"COMISION"_s, u"SALDO"_s, u"ERROR_CODIGO"_s, u"ERROR_DESCRIPCION"_s, u"RECARGA_ESTADO"_s,
            u"RECARGA_DETALLE"_s, u"USUARIO_LOGUEADO"_s},
        {u"ID_TRANSACCION"_s},
        {},
    };
    return layout;
}

const TableLayout& TableLayout::config()
{
    // The host's table has hundreds of columns; the module reads these, by name.
    static const TableLayout layout {
        u"CONFIG"_s,
        {u"ID"_s, u"EMITE_TICKET"_s, u"SIGNO_MONEDA"_s, u"MODELO_EPSON"_s, u"ESTILO_ENC_1"_s, u"ESTILO_ENC_2"_s,
            u"RED_TEVO_ENTIDAD"_s, u"RED_TEVO_USUARIO"_s, u"RED_TEVO_PASSWORD"_s, u"RED_TEVO_NOMBRE_ENTIDAD"_s,
            u"RED_TEVO_URL_CONEXION"_s, u"RED_TEVO_URL_CONEXION2"_s},
        {u"ID"_s},
        {},
    };
    return layout;
}

const TableLayout& TableLayout::localizacion()
{
    // CODIGO_PAIS is the key; the last entry pairs PAIS_ACTIVO with the text "I".
    static const TableLayout layout {
        u"LOCALIZACION"_s,
        {u"CODIGO_PAIS"_s, u"NOMBRE_PAIS"_s, u"NOMBRE_MONEDA"_s, u"SIMBOLO_MONEDA"_s, u"NOMBRE_MONEDA_2"_s,
            u"SIMBOLO_MONEDA_2"_s, u"DEFINICION_IV"_s, u"SIGLAS_IV"_s, u"DEFINICION_CED_JURIDICA"_s,
            u"SIGLAS_CED_JURIDICA"_s, u"PAIS_ACTIVO"_s},
        {u"CODIGO_PAIS"_s},
        {{u"PAIS_ACTIVO"_s, FieldValue(u"I"_s)}},
    };
    return layout;
}

const TableLayout& TableLayout::cajaDiaria()
{
    // The key spans two columns, so every update and refresh for this table binds both
    // OLD_FECHA_HORA and OLD_USUARIO.
    static const TableLayout layout {
        u"CAJA_DIARIA"_s,
        {u"FECHA_HORA"_s, u"CODIGO_MOVIMIENTO"_s, u"COMPROBANTE"_s, u"IMPORTE_EFECTIVO"_s, u"IMPORTE_CHEQUE"_s,
            u"IMPORTE_TARJETA"_s, u"BANCO"_s, u"NUMERO_TARJETA"_s, u"NUMERO_VOUCHER"_s, u"CONCEPTO"_s, u"TURNO"_s,
            u"USUARIO"_s, u"SALDO"_s, u"ID_TARJETA"_s, u"TIPO_CAMBIO"_s, u"TIPO_CAMBIO_2"_s, u"IMPORTE_MONEDA2"_s,
            u"IMPORTE_TARJETA2"_s, u"IMPORTE_TARJETA3"_s, u"NUMERO_TARJETA2"_s, u"NUMERO_TARJETA3"_s, u"COD_VENDEDOR"_s,
            u"NOMBRE_VENDEDOR"_s, u"NRO_CONSECUTIVO"_s, u"COMPUTADORA"_s, u"NRO_CAJA"_s, u"PAGA_CON_MONEDA1"_s,
            u"PAGA_CON_MONEDA2"_s, u"VUELTO_MONEDA1"_s, u"VUELTO_MONEDA2"_s, u"NRO_CHEQUE"_s, u"ID_GASTO"_s},
        {u"FECHA_HORA"_s, u"USUARIO"_s},
        {},
    };
    return layout;
}

const TableLayout& TableLayout::serviciosRedTevo()
{
    // CONSECUTIVO_TRANSACCION alone is the key, so inserts return it and updates leave it
    // unchanged.
    static const TableLayout layout {
        u"SERVICIOS_REDTEVO"_s,
        {u"COD_SERVICIO"_s, u"CONSECUTIVO_TRANSACCION"_s, u"TIPO_LLAVE"_s, u"LLAVE"_s, u"COD_ERROR"_s,
            u"ERROR_DESCRIPCION"_s, u"LLAVE_PAGO"_s, u"NUMERO"_s, u"MONEDA"_s, u"MONTO"_s, u"PERIODO"_s,
            u"FECHA_VENCIMIENTO"_s, u"MES_COBRO"_s, u"NUMERO_RED"_s, u"CEDULA"_s, u"NUMERO_RECIBO"_s, u"NOMBRE"_s,
            u"IMPUESTO"_s, u"CAJA"_s, u"TARIFA_BASICA"_s, u"EXCEDENTE"_s, u"INTERNACIONAL"_s, u"INTERURBANO"_s,
            u"CARGOS_FIJOS"_s, u"NUEVE_ONCE"_s, u"OTROS_CARGOS"_s, u"CELULAR_PLENO"_s, u"CELULAR_REDUCIDO"_s,
            u"MONTO_CREDITO"_s, u"MONTO_RETENCION_RENTA"_s, u"FECHA_LECTURA"_s, u"LECTURA_ACTUAL"_s,
            u"LECTURA_ANTERIOR"_s, u"FECHA_REVERSION"_s, u"IMPULSOS"_s, u"CONFIRMACION"_s, u"REFERENCIA"_s,
            u"FECHA_TRANSACCION"_s, u"COMISION"_s, u"TRAMITE"_s, u"VALOR_SERVICIO"_s, u"NISE"_s, u"LOCALIZADOR"_s,
            u"CLIENTE_REDTEVO"_s, u"FACTURA"_s, u"CONSUMO"_s, u"FECHA_DESDE"_s, u"FECHA_HASTA"_s, u"MEDIDOR"_s,
            u"MONTO_FACTURADO"_s, u"IMPUESTO_BOMBEROS"_s, u"TIPO_TRANSACCION"_s, u"USUARIO"_s, u"NIR"_s,
            u"CONSUMO_AGUA"_s, u"CONSUMO_ALCANTARILLADO"_s, u"HIDRANTES"_s, u"CARGO_FIJO_AGUA"_s,
            u"CARGO_FIJO_ALCANTARILLA"_s, u"RECAUDADOR"_s, u"ESTABLECIMIENTO"_s, u"NOMBRE_USUARIO"_s,
            u"IDENTIFICADOR"_s, u"ALUMBRADO_PUBLICO"_s, u"ENERGIA_ELECTRICA"_s, u"ACUEDUCTOS"_s,
            u"COBRO_FIJO_ACUEDUCTOS"_s, u"TARIFA_HIDRICA_MEDIDA"_s},
        {u"CONSECUTIVO_TRANSACCION"_s},
        {},
    };
    return layout;
}

const TableLayout& TableLayout::redtevoPendientes()
{
    // REDTEVO_PENDIENTES is the table SchemaCheck reports with its own upgrade hint, and the one
    // SchemaInstaller::upgrade adds when missing.
    static const TableLayout layout {
        u"REDTEVO_PENDIENTES"_s,
        {u"ID_PENDIENTE"_s, u"ESTACION"_s, u"USUARIO"_s, u"FECHA_HORA"_s, u"OPERACION"_s, u"COD_SERVICIO"_s,
            u"REFERENCIA"_s, u"LLAVE"_s, u"MONTO"_s, u"ESTADO"_s, u"RESULTADO"_s, u"FECHA_RESOLUCION"_s},
        {u"ID_PENDIENTE"_s},
        {},
    };
    return layout;
}
