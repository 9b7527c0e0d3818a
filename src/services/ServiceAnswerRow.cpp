/*
 * Builds rows of the services journal (m_journal) from the network's answers. Each append method
 * gathers JournalRow::Value entries (column, answer element, text, and optionally a converter) and
 * hands them to JournalRow::append. It then returns the CONSECUTIVO_TRANSACCION read from
 * m_journal. Query, payment and re-query rows also get the service-specific columns ServiceColumns
 * lists, read from the reader. A reversal instead copies the payment's stored values. Several
 * values come from valornodo or valorNodoChild, so the reader must still hold the response that
 * produced the answer passed in.
 */
#include "ServiceAnswerRow.h"

#include "Clock.h"
#include "DataSet.h"
#include "NumberText.h"
#include "ResponseReader.h"
#include "ServiceDates.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What the answers of a payment and of its re-query both say of the payment.
template <typename Answer> QList<JournalRow::Value> paymentAnswer(const Answer& answer, const ResponseReader& reader)
{
    // Moneda is read from the reader, not from the answer struct, so it reflects the response the
    // reader last parsed.
    return {
        {u"TIPO_LLAVE"_s, u"TipoLlave"_s, answer.TipoLlave},
        {u"LLAVE"_s, u"Llave"_s, answer.Llave},
        {u"MONEDA"_s, u"Moneda"_s, reader.valornodo(u"Moneda"_s)},
        {u"MONTO"_s, u"Monto"_s, answer.Monto},
        {u"COD_ERROR"_s, u"ErrorCodigo"_s, answer.ErrorCodigo},
        {u"ERROR_DESCRIPCION"_s, u"ErrorDesc"_s, answer.ErrorDesc},
    };
}

} // namespace

ServiceAnswerRow::ServiceAnswerRow(DataSet& TServicios_RedTevo, const ResponseReader& reader, const Clock& clock)
    : m_journal(TServicios_RedTevo)
    , m_reader(reader)
    , m_clock(clock)
{
}

int ServiceAnswerRow::serviceCode(const QString& answered, const QString& sent, QStringList* problems)
{
    // Example: answered "12" gives 12. Answered "x" with sent "7" gives 7 plus a problem line.
    // When both fail to convert, the result is 0.
    if (const std::optional<int> code = NumberText::toInteger(answered)) {
        return *code;
    }
    // Callers may pass null to skip reporting.
    if (problems != nullptr) {
        problems->append(u"El valor \""_s + answered
            + u"\" de Servicio no es válido; COD_SERVICIO se guarda con el código enviado, "_s + sent);
    }
    return NumberText::toInteger(sent).value_or(0);
}

qint64 ServiceAnswerRow::appendQuery(const KPZws_servicios_v3::ConsultarServicioResult& answer,
    const QString& sentServicio, const QString& kind, QStringList& problems)
{
    const int servicio = serviceCode(answer.Servicio, sentServicio, &problems);
    const auto element = [this](const QString& name) { return m_reader.valornodo(name); };
    // The service code stored is the resolved number, so a bad answered code never reaches
    // COD_SERVICIO.
    QList<JournalRow::Value> values = {
        {u"COD_SERVICIO"_s, u"Servicio"_s, QString::number(servicio)},
        {u"TIPO_LLAVE"_s, u"TipoLlave"_s, answer.TipoLlave},
        {u"LLAVE"_s, u"Llave"_s, answer.Llave},
        {u"COD_ERROR"_s, u"ErrorCodigo"_s, answer.ErrorCodigo},
        {u"ERROR_DESCRIPCION"_s, u"ErrorDes"_s, answer.ErrorDes},
        {u"LLAVE_PAGO"_s, u"LlavePago"_s, element(u"LlavePago"_s)},
        {u"NOMBRE"_s, u"Nombre"_s, element(u"Nombre"_s)},
        {u"NUMERO"_s, u"Numero"_s, element(u"Numero"_s)},
        {u"MONEDA"_s, u"Moneda"_s, element(u"Moneda"_s)},
        {u"MONTO"_s, u"Monto"_s, element(u"Monto"_s)},
        {u"PERIODO"_s, u"periodo"_s, ServiceDates::RetornaFechaPeriodoCS(m_reader.valorNodoChild(u"periodo"_s))},
        {u"FECHA_TRANSACCION"_s, {}, {}, [this](const QString&) { return FieldValue(m_clock.now()); }},
        {u"TIPO_TRANSACCION"_s, {}, kind},
    };
    return append(std::move(values), servicio, ServiceColumns::Operation::Consulta, problems);
}

qint64 ServiceAnswerRow::appendPayment(const KPZws_servicios_v3::PagarServicioResult& answer,
    const QString& sentServicio, const Query& query, QStringList& problems)
{
    const int servicio = serviceCode(answer.Servicio, sentServicio, &problems);
    // Ordered COD_SERVICIO, then the shared payment fields, then the rest; LLAVE_PAGO, NOMBRE and
    // PERIODO come from the paid query rather than the answer.
    QList<JournalRow::Value> values = {{u"COD_SERVICIO"_s, u"Servicio"_s, QString::number(servicio)}};
    values += paymentAnswer(answer, m_reader);
    values += QList<JournalRow::Value> {
        {u"LLAVE_PAGO"_s, {}, query.LLAVE_PAGO},
        {u"FECHA_TRANSACCION"_s, {}, {}, [this](const QString&) { return FieldValue(m_clock.now()); }},
        {u"NUMERO"_s, u"Llave"_s, answer.Llave},
        {u"REFERENCIA"_s, u"Referencia"_s, answer.Referencia},
        {u"NOMBRE"_s, {}, query.NOMBRE},
        {u"COMISION"_s, u"Comision"_s, m_reader.valornodo(u"Comision"_s)},
        {u"PERIODO"_s, {}, query.PERIODO},
        {u"CONFIRMACION"_s, u"confirmacion"_s, m_reader.valorNodoChild(u"confirmacion"_s)},
        {u"NUMERO_RECIBO"_s, u"NumeroRecibo"_s, m_reader.valorNodoChild(u"NumeroRecibo"_s)},
        {u"TIPO_TRANSACCION"_s, {}, u"Pago"_s},
    };
    return append(std::move(values), servicio, ServiceColumns::Operation::Pago, problems);
}

qint64 ServiceAnswerRow::appendReversal(
    const KPZws_servicios_v3::ReversarServicioResult& answer, const ServiceJournalRow& payment, QStringList& problems)
{
    const int servicio = serviceCode(answer.Servicio, payment.text(u"COD_SERVICIO"_s), &problems);
    // Copied as stored, of their own types: the reversal row is the payment's, dated as it was.
    const auto copied = [&payment](const QString& column) {
        const FieldValue stored = payment.value(column);
        return JournalRow::Value {
            column, {}, stored.asString(), [stored](const QString&) { return std::optional(stored); }};
    };
    QList<JournalRow::Value> values;
    for (const QString& column : {u"COD_SERVICIO"_s, u"TIPO_LLAVE"_s, u"LLAVE"_s, u"MONEDA"_s, u"MONTO"_s,
             u"LLAVE_PAGO"_s, u"NUMERO"_s, u"REFERENCIA"_s, u"NOMBRE"_s, u"COMISION"_s, u"PERIODO"_s, u"CONFIRMACION"_s,
             u"MES_COBRO"_s, u"FECHA_TRANSACCION"_s}) {
        values.append(copied(column));
    }
    values.append({u"COD_ERROR"_s, u"ErrorCodigo"_s, answer.ErrorCodigo});
    values.append({u"ERROR_DESCRIPCION"_s, u"ErrorDes"_s, answer.ErrorDes});
    values.append({u"TIPO_TRANSACCION"_s, {}, u"Reversion"_s});
    // The service-specific columns are also copied from the payment rather than read from the
    // answer.
    for (const QString& column : ServiceColumns::copiedOnReversal(servicio)) {
        values.append(copied(column));
    }
    // Goes straight to JournalRow::append, skipping append(), so no ServiceColumns::of rules are
    // read from the response.
    JournalRow::append(m_journal, values, problems);
    return m_journal.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asInt64();
}

qint64 ServiceAnswerRow::appendRequery(
    const KPZws_servicios_v3::ReconsultaServicioResult& answer, const ServiceJournalRow& payment, QStringList& problems)
{
    // Asked by the payment's own code, which is what its columns follow.
    const QString sent = payment.text(u"COD_SERVICIO"_s);
    // An invalid code still goes into COD_SERVICIO as sent text, but service 0 is used when
    // choosing the extra columns.
    const std::optional<int> servicio = NumberText::toInteger(sent);
    if (!servicio) {
        problems.append(u"El código de servicio \""_s + sent
            + u"\" del pago no es válido; la reconsulta se guarda sin las columnas del servicio"_s);
    }
    QList<JournalRow::Value> values = {{u"COD_SERVICIO"_s, {}, sent}};
    values += paymentAnswer(answer, m_reader);
    values += QList<JournalRow::Value> {
        {u"LLAVE_PAGO"_s, {}, payment.text(u"LLAVE_PAGO"_s)},
        {u"FECHA_TRANSACCION"_s, {}, {}, [this](const QString&) { return FieldValue(m_clock.now()); }},
        {u"NUMERO"_s, u"Llave"_s, answer.Llave},
        {u"REFERENCIA"_s, {}, payment.text(u"REFERENCIA"_s)},
        {u"NOMBRE"_s, {}, payment.text(u"NOMBRE"_s)},
        {u"COMISION"_s, u"Comision"_s, m_reader.valornodo(u"Comision"_s)},
        {u"PERIODO"_s, u"periodo"_s, ServiceDates::RetornaFechaPeriodoCS(m_reader.valorNodoChild(u"periodo"_s))},
        {u"NUMERO_RECIBO"_s, u"numerorecibo"_s, m_reader.valorNodoChild(u"numerorecibo"_s)},
        {u"CONFIRMACION"_s, u"confirmacion"_s, m_reader.valorNodoChild(u"confirmacion"_s)},
        {u"TIPO_TRANSACCION"_s, {}, u"Reconsulta"_s},
    };
    return append(std::move(values), servicio.value_or(0), ServiceColumns::Operation::Reconsulta, problems);
}

qint64 ServiceAnswerRow::append(
    QList<JournalRow::Value> values, int servicio, ServiceColumns::Operation operation, QStringList& problems)
{
    // Each rule names a column and a child element of the response. The element is read through
    // valorNodoChild and converted as the rule says before being appended.
    for (const ServiceColumns::Rule& rule : ServiceColumns::of(operation, servicio)) {
        values.append(
            {rule.column, rule.item, ServiceColumns::convert(rule.conversion, m_reader.valorNodoChild(rule.item))});
    }
    JournalRow::append(m_journal, values, problems);
    // The new key is read from m_journal's current row right after JournalRow::append.
    return m_journal.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asInt64();
}
