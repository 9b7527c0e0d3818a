/*
 * Keeps the REDTEVO_PENDIENTES table through the write transaction TGraba. remember inserts and
 * commits an "Enviada" record before a request leaves; mark changes a state without committing,
 * and resolve, markSettled and the header's templates decide when that change is committed. The
 * queries list this station's open records, one record by key, or every record of one operation.
 * Each statement is prepared on first use and kept in its member; a RedTevoError drops that
 * statement and rolls the write transaction back through forget, so the next call prepares it
 * afresh.
 */
#include "PendingOperations.h"

#include "Clock.h"
#include "RedTevoError.h"
#include "SessionValues.h"
#include "Statement.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The order here is the order fetchAll reads by index, 0 to 11, into Record.
const QString kColumns = u"ID_PENDIENTE, ESTACION, USUARIO, FECHA_HORA, OPERACION, COD_SERVICIO, REFERENCIA, LLAVE, "
                         "MONTO, ESTADO, RESULTADO, FECHA_RESOLUCION"_s;

// The one width used when storing, selecting and comparing the station's name, so a long name is
// cut the same way each time and its records are still found.
constexpr qsizetype kStationWidth = 100;

// What a column holds, cut to its width: a long answer must not cost the record.
QString fitted(const QString& text, qsizetype width)
{
    // Shorter text is kept whole; with width 10, "ABCDEFGHIJKL" becomes "ABCDEFGHIJ".
    return text.left(width);
}

} // namespace

const QString PendingOperations::kInDoubtNotice = u"\r\n\r\nLa operación quedó en duda: Red Tevo pudo haberla "
                                                  "aplicado sin que se registrara. Verifíquela en la pestaña "
                                                  "\"Operaciones pendientes\" antes de repetirla."_s;

PendingOperations::PendingOperations(TRDatos& datos, const SessionValues& session, const Clock& clock)
    : m_datos(datos)
    , m_session(session)
    , m_clock(clock)
{
}

PendingOperations::~PendingOperations() = default;

Statement& PendingOperations::prepared(std::unique_ptr<Statement>& statement, const QString& sql)
{
    if (!statement) {
        statement = std::make_unique<Statement>(m_datos.dbPVentas, m_datos.TGraba, sql);
    }
    return *statement;
}

void PendingOperations::forget(std::unique_ptr<Statement>& statement)
{
    statement.reset();
    giveUpWrite();
}

qint64 PendingOperations::remember(const Request& request)
{
    try {
        // The returning clause makes execute's row carry the new key, read below.
        Statement& insert = prepared(m_insert,
            u"insert into REDTEVO_PENDIENTES(ESTACION, USUARIO, FECHA_HORA, OPERACION, COD_SERVICIO, REFERENCIA, "
            "LLAVE, MONTO, ESTADO) values(:estacion, :usuario, :fecha, :operacion, :servicio, :referencia, :llave, "
            ":monto, :estado) returning ID_PENDIENTE"_s);
        insert.setParam(u"estacion"_s, fitted(m_session.nombreComputadora, kStationWidth));
        insert.setParam(u"usuario"_s, fitted(m_session.usuarioLogueado, 100));
        insert.setParam(u"fecha"_s, m_clock.now());
        insert.setParam(u"operacion"_s, request.operacion);
        insert.setParam(u"servicio"_s, fitted(request.codServicio, 10));
        insert.setParam(u"referencia"_s, fitted(request.referencia, 100));
        insert.setParam(u"llave"_s, fitted(request.llave, 100));
        insert.setParam(u"monto"_s, fitted(request.monto, 100));
        insert.setParam(u"estado"_s, kEnviada);
        const FieldRow key = insert.execute(m_datos.TGraba);
        // Committed before the key is returned, so the request leaves only once its record is
        // stored.
        m_datos.TGraba.commit();
        return key.at(0).asInt64();
    } catch (const RedTevoError& error) {
        // Only a RedTevoError is rewritten into the nothing-was-sent message; any other exception
        // passes unchanged.
        forget(m_insert);
        throw RedTevoError(u"No se pudo registrar la operación antes de enviarla, así que no se envió a Red Tevo "
                           "y no se cobró nada.\r\n"_s
            + error.text());
    }
}

QString PendingOperations::noticeFor(const std::optional<qint64>& open)
{
    return open ? kInDoubtNotice : QString();
}

void PendingOperations::mark(qint64 id, const QString& estado, const QString& resultado)
{
    Statement& update = prepared(m_update,
        u"update REDTEVO_PENDIENTES set ESTADO = :estado, RESULTADO = :resultado, FECHA_RESOLUCION = :fecha "
        "where ID_PENDIENTE = :id"_s);
    update.setParam(u"estado"_s, estado);
    // An empty result is stored as null; a longer one is cut to 500 characters.
    update.setParam(u"resultado"_s, resultado.isEmpty() ? FieldValue() : FieldValue(fitted(resultado, 500)));
    update.setParam(u"fecha"_s, m_clock.now());
    update.setParam(u"id"_s, id);
    update.execute(m_datos.TGraba);
}

bool PendingOperations::markSettled(qint64 id)
{
    try {
        // On failure the update is rolled back, so settleWith stores the row alone and this record
        // stays "Enviada".
        mark(id, kRegistrada, QString());
        return true;
    } catch (const RedTevoError&) {
        forget(m_update);
        return false;
    }
}

void PendingOperations::commitWrite()
{
    if (m_datos.TGraba.isActive()) {
        m_datos.TGraba.commit();
    }
}

void PendingOperations::giveUpWrite()
{
    try {
        m_datos.TGraba.rollback();
    } catch (const RedTevoError&) {
        // The connection is gone with what the transaction held.
    }
}

void PendingOperations::resolve(qint64 id, const QString& estado, const QString& resultado)
{
    try {
        mark(id, estado, resultado);
        // resolve commits right away, unlike resolveWith and settleWith, which share their commit
        // with another write.
        m_datos.TGraba.commit();
    } catch (const RedTevoError&) {
        forget(m_update);
        throw;
    }
}

QList<PendingOperations::Record> PendingOperations::toSeeTo()
{
    try {
        Statement& open = prepared(m_openOfStation,
            u"select %1 from REDTEVO_PENDIENTES where ESTACION = :estacion and ESTADO in ('%2', '%3') "
            "order by ID_PENDIENTE"_s.arg(kColumns, kEnviada, kAplicada));
        open.setParam(u"estacion"_s, fitted(m_session.nombreComputadora, kStationWidth));
        return fetchAll(open, m_datos);
    } catch (const RedTevoError&) {
        forget(m_openOfStation);
        throw;
    }
}

std::optional<PendingOperations::Record> PendingOperations::find(qint64 id)
{
    try {
        Statement& byId
            = prepared(m_byId, u"select %1 from REDTEVO_PENDIENTES where ID_PENDIENTE = :id"_s.arg(kColumns));
        byId.setParam(u"id"_s, id);
        const QList<Record> found = fetchAll(byId, m_datos);
        if (found.isEmpty()) {
            return std::nullopt;
        }
        // When several rows carry the key, the first one read is returned.
        return found.front();
    } catch (const RedTevoError&) {
        forget(m_byId);
        throw;
    }
}

QList<PendingOperations::Record> PendingOperations::recordsOf(
    const QString& operacion, const QString& codServicio, const QString& referencia)
{
    try {
        Statement& select = prepared(m_byOperation,
            u"select %1 from REDTEVO_PENDIENTES where OPERACION = :operacion and COD_SERVICIO = :servicio and "
            "REFERENCIA = :referencia order by ID_PENDIENTE"_s.arg(kColumns));
        select.setParam(u"operacion"_s, operacion);
        select.setParam(u"servicio"_s, fitted(codServicio, 10));
        select.setParam(u"referencia"_s, fitted(referencia, 100));
        return fetchAll(select, m_datos);
    } catch (const RedTevoError&) {
        forget(m_byOperation);
        throw;
    }
}

bool PendingOperations::isOwn(const Record& record) const
{
    // Compared with the cut name because the name was cut the same way when the record was
    // inserted.
    return record.estacion == fitted(m_session.nombreComputadora, kStationWidth);
}

QList<PendingOperations::Record> PendingOperations::fetchAll(Statement& statement, TRDatos& datos)
{
    QList<Record> records;
    const std::unique_ptr<Cursor> cursor = statement.openCursor(datos.TGraba);
    FieldRow row;
    while (cursor->fetch(row)) {
        records.append({row.at(0).asInt64(), row.at(1).asString(), row.at(2).asString(), row.at(3).asDateTime(),
            row.at(4).asString(), row.at(5).asString(), row.at(6).asString(), row.at(7).asString(),
            row.at(8).asString(), row.at(9).asString(), row.at(10).asString(), row.at(11).asDateTime()});
    }
    // This commit ends the write transaction the cursor read in, along with anything it still
    // held.
    datos.TGraba.commit();
    return records;
}
