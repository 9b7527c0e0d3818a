/*
 * Records a pending money-moving request and later settles it, using two statements prepared once
 * against the write transaction. commit() inserts a row with fixed station, user, service, key,
 * amount and state 'Enviada', commits it and keeps its returned ID. settle() marks the row with
 * that ID 'Registrada' without committing. Call commit() before settle(): before any commit() the
 * ID is 0.
 */
#include "BareRecord.h"

#include "frmRDatos.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

BareRecord::BareRecord(TRDatos& datos)
    : m_datos(datos)
    , m_insert(datos.dbPVentas, datos.TGraba,
          u"insert into REDTEVO_PENDIENTES(ESTACION, USUARIO, FECHA_HORA, OPERACION, COD_SERVICIO, REFERENCIA, LLAVE, "
          "MONTO, ESTADO) values('CAJA1', 'cajero1', :fecha, :operacion, '25', :referencia, '24451010', '8412.85', "
          "'Enviada') returning ID_PENDIENTE"_s)
    , m_settle(datos.dbPVentas, datos.TGraba,
          u"update REDTEVO_PENDIENTES set ESTADO = 'Registrada', FECHA_RESOLUCION = :fecha where ID_PENDIENTE = :id"_s)
{
}

void BareRecord::commit(const QString& operacion, const QString& referencia)
{
    m_insert.setParam(u"fecha"_s, QDateTime::currentDateTime());
    m_insert.setParam(u"operacion"_s, operacion);
    m_insert.setParam(u"referencia"_s, referencia);
    // The statement's returning clause gives one row whose first column is ID_PENDIENTE.
    m_last = m_insert.execute(m_datos.TGraba).at(0).asInt64();
    // Committed at once, so the row is stored before anything else happens.
    m_datos.TGraba.commit();
}

void BareRecord::settle()
{
    m_settle.setParam(u"fecha"_s, QDateTime::currentDateTime());
    m_settle.setParam(u"id"_s, m_last);
    // No commit here; the update waits for the caller's next TGraba commit.
    m_settle.execute(m_datos.TGraba);
}
