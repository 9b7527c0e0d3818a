/*
 * Turns a TopUpAnswer into a journal row. Each output is paired with its column and a converter,
 * and JournalRow::append stores the list. zeroIfEmpty turns several empty outputs into "0" before
 * they are converted. state() reads the sale's outcome the same way for the caller.
 */
#include "TopUpJournalRow.h"

#include "Clock.h"
#include "Currency.h"
#include "DataSet.h"
#include "JournalRow.h"
#include "NumberText.h"
#include "RedTevoError.h"
#include "TopUpAnswer.h"
#include "WorkstationFormats.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString zeroIfEmpty(const QString& text)
{
    // An empty output becomes "0"; any other text passes unchanged.
    return text.isEmpty() ? u"0"_s : text;
}

} // namespace

TopUpJournalRow::TopUpJournalRow(DataSet& TTransaccionesRedTevo, const WorkstationFormats& formats, const Clock& clock)
    : m_journal(TTransaccionesRedTevo)
    , m_formats(formats)
    , m_clock(clock)
{
}

std::optional<int> TopUpJournalRow::state(const TopUpAnswer& answer)
{
    // An empty state reads as 0, "2" gives 2, and non-numeric text gives nothing, which compares
    // unequal to every number.
    return NumberText::toInteger(zeroIfEmpty(answer.RecargaEstado));
}

void TopUpJournalRow::append(const TopUpAnswer& answer, const QString& usuarioLogueado, QStringList& problems)
{
    using Converter = JournalRow::Converter;
    // Each converter gives nothing when the text does not fit its type, and append acts on that.
    const Converter text = JournalRow::asText();
    const Converter whole = [](const QString& value) -> std::optional<FieldValue> {
        const auto number = NumberText::toInteger(value);
        return number ? std::optional<FieldValue>(*number) : std::nullopt;
    };
    // RECIBO is the only value read as a 64-bit number.
    const Converter whole64 = [](const QString& value) -> std::optional<FieldValue> {
        const auto number = NumberText::toInteger64(value);
        return number ? std::optional<FieldValue>(*number) : std::nullopt;
    };
    const Converter colones = [](const QString& value) -> std::optional<FieldValue> {
        const auto number = NumberText::toInteger(value);
        // Amounts are whole colones: "1000" becomes Currency::fromScaled(1000, 0), with no
        // decimals parsed.
        return number ? std::optional<FieldValue>(Currency::fromScaled(*number, 0)) : std::nullopt;
    };
    // Commission and balance may carry decimals, read with the station's separator. A
    // ConversionError becomes nothing here instead of leaving append.
    const Converter money = [this](const QString& value) -> std::optional<FieldValue> {
        try {
            return FieldValue(Currency::fromText(value, m_formats.decimalSeparator));
        } catch (const ConversionError&) {
            return std::nullopt;
        }
    };
    // A row without its moment would be listed by no filter of the history: a date that cannot
    // be read is replaced, as an empty one is, by the moment the row is recorded.
    const Converter moment = [this, &problems](const QString& value) -> std::optional<FieldValue> {
        // An empty date skips parsing and falls through to the clock without a problem line. Only
        // a non-empty date that cannot be read is reported.
        const QDateTime read = value.isEmpty() ? QDateTime() : m_formats.parseDateTime(value);
        if (read.isValid()) {
            return FieldValue(read);
        }
        if (!value.isEmpty()) {
            problems.append(
                u"El valor \""_s + value + u"\" de Fecha no es válido; FECHA se guarda con la hora del registro"_s);
        }
        return FieldValue(m_clock.now());
    };

    // Each entry gives the column, the output name, the text and the converter. The user has no
    // output name because it comes from the session, not from the answer.
    const QList<JournalRow::Value> values = {
        {u"TIPO_TRANSACCION"_s, u"Operacion"_s, answer.Operacion, text},
        {u"COD_SERVICIO"_s, u"Servicio"_s, answer.Servicio, whole},
        {u"TELEFONO"_s, u"Telefono"_s, zeroIfEmpty(answer.Telefono), whole},
        {u"MONTO"_s, u"Monto"_s, zeroIfEmpty(answer.Monto), colones},
        {u"COD_VENDEDOR"_s, u"Vendedor"_s, answer.Vendedor, text},
        {u"COMPROBANTE"_s, u"Documento"_s, zeroIfEmpty(answer.Documento), whole},
        {u"FECHA"_s, u"Fecha"_s, answer.Fecha, moment},
        {u"TRANSPROVEEDOR"_s, u"TransProveedor"_s, zeroIfEmpty(answer.TransProveedor), text},
        {u"RECIBO"_s, u"Recibo"_s, zeroIfEmpty(answer.Recibo), whole64},
        {u"SERIE"_s, u"Serie"_s, answer.Serie, text},
        {u"COMISION"_s, u"Comision"_s, zeroIfEmpty(answer.Comision), money},
        {u"SALDO"_s, u"Saldo"_s, zeroIfEmpty(answer.Saldo), money},
        {u"ERROR_CODIGO"_s, u"ErrorCodigo"_s, answer.ErrorCodigo, whole},
        {u"ERROR_DESCRIPCION"_s, u"ErrorDes"_s, answer.ErrorDes, text},
        {u"RECARGA_ESTADO"_s, u"RecargaEstado"_s, zeroIfEmpty(answer.RecargaEstado), whole},
        {u"RECARGA_DETALLE"_s, u"RecargaDetalle"_s, answer.RecargaDetalle, text},
        {u"USUARIO_LOGUEADO"_s, QString(), usuarioLogueado, text},
    };
    JournalRow::append(m_journal, values, problems);
}
