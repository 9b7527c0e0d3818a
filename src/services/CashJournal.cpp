/*
 * Writes the module's rows into the TCaja_Diaria dataset and finds them again by movement code and
 * COMPROBANTE. Top-ups (code 8) store the voucher number there, and service payments (code 9)
 * store the reference padded by paddedReference, so every search for a payment must pad the same
 * way to match. New rows go through appendEntry, which opens the dataset, sets the fields every
 * entry shares and cancels the row on any exception. A reversal instead reopens the dataset
 * filtered to one payment and edits that row. Amount checks read through the separate Query_Lee
 * query.
 */
#include "CashJournal.h"

#include "DatabaseError.h"
#include "Dialogs.h"
#include "NumberText.h"
#include "RedTevoError.h"
#include "SessionValues.h"
#include "frmRDatos.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// Movement codes of top-up sales and service payments; the literal 9 in openPaymentEntry's SQL has
// to match kPaymentMovement.
constexpr int kTopUpMovement = 8;
constexpr int kPaymentMovement = 9;
constexpr qsizetype kReferenceWidth = 12;

// The CONCEPTO text placed before an entry's own details: the payment text for the new entry, the
// reversal text for what is written over it.
struct Prefixes {
    QString payment;
    QString reversal;
};

// The host's own reports group the entries by these texts: the payment ones were always
// written without accents, the reversal ones with them.
const QHash<int, Prefixes>& prefixes()
{
    // Keyed by service code; a code not listed leaves CONCEPTO unset on a payment and unchanged on
    // a reversal.
    static const QHash<int, Prefixes> table = {
        {21, {u"Servicio Publico Red Tevo, Agua ESPH: "_s, u"Reversión - Servicio Público Red Tevo, Agua ESPH: "_s}},
        {22,
            {u"Servicio Publico Red Tevo, Electricidad ESPH: "_s,
                u"Reversión - Servicio Público Red Tevo, Electricidad ESPH: "_s}},
        {23, {u"Servicio Publico Red Tevo, JASEC: "_s, u"Reversión - Servicio Público Red Tevo, JASEC: "_s}},
        {24, {u"Servicio Publico Red Tevo, CNFL: "_s, u"Reversión - Servicio Público Red Tevo, CNFL: "_s}},
        {25, {u"Servicio Publico Red Tevo, Telefonia: "_s, u"Reversión - Servicio Público Red Tevo, Telefonía: "_s}},
        {27,
            {u"Servicio Publico Red Tevo, Electricidad: "_s,
                u"Reversión - Servicio Público Red Tevo, Electricidad: "_s}},
        {28, {u"Servicio Publico Red Tevo, Agua: "_s, u"Reversión - Servicio Público Red Tevo, Agua: "_s}},
        {31, {u"Servicio Publico Red Tevo, Tigo: "_s, u"Reversión - Servicio Público Red Tevo, Tigo: "_s}},
    };
    return table;
}

} // namespace

CashJournal::CashJournal(TRDatos& datos, SessionValues& session, Dialogs& dialogs)
    : m_datos(datos)
    , m_session(session)
    , m_dialogs(dialogs)
{
}

QString CashJournal::paddedReference(const QString& referencia)
{
    // Pads but never cuts: "12345" becomes "000000012345", and a 14-character reference stays as
    // it is.
    return referencia.rightJustified(kReferenceWidth, u'0');
}

template <typename Fill>
void CashJournal::appendEntry(int movement, const QString& comprobante, Currency amount, Fill&& fill)
{
    DataSet& journal = m_datos.TCaja_Diaria;
    journal.open();
    journal.append();
    try {
        journal.setField(u"IMPORTE_EFECTIVO"_s, amount);
        // fill runs before the common fields are set, so any value it gave one of them would be
        // overwritten.
        fill(journal);
        journal.setField(u"CODIGO_MOVIMIENTO"_s, movement);
        journal.setField(u"USUARIO"_s, m_session.usuarioLogueado);
        journal.setField(u"COMPROBANTE"_s, comprobante);
        journal.setField(u"NRO_CAJA"_s, m_datos.TPuertos.fieldByName(u"NRO_CAJA"_s));
        // Looked up for every entry, so a seller changed in the host is used at once.
        m_session.ObtenerVendedor();
        journal.setField(u"NOMBRE_VENDEDOR"_s, m_session.nombreVendedor);
        journal.setField(u"COD_VENDEDOR"_s, m_session.codigoVendedor);
        journal.post();
    } catch (...) {
        // Nothing of a refused entry stays behind for the next one.
        journal.cancel();
        // The caller receives the original exception once the row is cancelled.
        throw;
    }
}

void CashJournal::GuardarMovimientoCajaDiaria(const QString& importe, const QString& telefono, int comprobante)
{
    const int colones = NumberText::wholeNumber(importe);
    const QString voucher = QString::number(comprobante);
    // The voucher text goes into both COMPROBANTE and CONCEPTO; holdsTopUp searches by the same
    // QString::number text.
    appendEntry(kTopUpMovement, voucher, Currency::fromScaled(colones, 0), [&](DataSet& journal) {
        journal.setField(
            u"CONCEPTO"_s, u"Recarga Red Tevo, telefono: "_s + telefono + u","_s + u" Nº Comprobante: "_s + voucher);
    });
}

void CashJournal::GuardaServPublicosCajaDiaria(
    int servicio, const QString& referencia, Currency monto, const QString& llave)
{
    const QString padded = paddedReference(referencia);
    // The padded reference, not the one given, is stored, matching what paymentAmount and
    // openPaymentEntry search for.
    appendEntry(kPaymentMovement, padded, monto, [&](DataSet& journal) {
        const auto prefix = prefixes().constFind(servicio);
        if (prefix != prefixes().constEnd()) {
            journal.setField(u"CONCEPTO"_s, prefix->payment + llave + u","_s + u" Referencia: "_s + padded);
        }
    });
}

QString CashJournal::enterPayment(int servicio, const QString& referencia, const QString& montoRespondido,
    const QString& montoEnviado, const QString& llave, QChar decimalSeparator)
{
    QString replaced;
    // An answered amount that parses wins; otherwise the sent one is parsed with fromText and the
    // returned message says so. Example: answer "abc" and sent "5000" give an entry of 5000 and a
    // non-empty message.
    std::optional<Currency> amount = Currency::parse(montoRespondido, decimalSeparator);
    if (!amount) {
        replaced = u"El monto \""_s + montoRespondido
            + u"\" del pago no es válido; la caja diaria recibe el monto enviado, "_s + montoEnviado;
        amount = Currency::fromText(montoEnviado, decimalSeparator);
    }
    GuardaServPublicosCajaDiaria(servicio, referencia, *amount, llave);
    return replaced;
}

std::optional<Currency> CashJournal::entryAmount(int movement, const QString& comprobante)
{
    QueryRunner& query = m_datos.Query_Lee;
    query.setSql(u"select first 1 FECHA_HORA, IMPORTE_EFECTIVO from CAJA_DIARIA where CODIGO_MOVIMIENTO = :movimiento "
                 "and COMPROBANTE = :comprobante"_s);
    query.setParam(u"movimiento"_s, movement);
    query.setParam(u"comprobante"_s, comprobante);
    query.execute();
    // At most one row is read; a NULL FECHA_HORA stands for no matching entry.
    if (query.fieldByName(u"FECHA_HORA"_s).isNull()) {
        return std::nullopt;
    }
    // A reversed payment keeps its row with amount 0, so it gives 0, not nothing.
    return query.fieldByName(u"IMPORTE_EFECTIVO"_s).asCurrency();
}

bool CashJournal::holdsTopUp(int comprobante)
{
    return entryAmount(kTopUpMovement, QString::number(comprobante)).has_value();
}

std::optional<Currency> CashJournal::paymentAmount(const QString& referencia)
{
    return entryAmount(kPaymentMovement, paddedReference(referencia));
}

void CashJournal::openPaymentEntry(const QString& referencia)
{
    DataSet& journal = m_datos.TCaja_Diaria;
    // Closing before the SQL and parameter change makes open() run the new filter; TCaja_Diaria
    // then holds only this payment's rows.
    journal.close();
    journal.setSelectSql(u"select * from CAJA_DIARIA where (CODIGO_MOVIMIENTO = 9) and (COMPROBANTE = :comp)"_s);
    journal.setParam(u"comp"_s, paddedReference(referencia));
    journal.open();
}

bool CashJournal::ExisteReciboEnCajaDiaria(const QString& referencia)
{
    openPaymentEntry(referencia);
    if (m_datos.TCaja_Diaria.fieldByName(u"FECHA_HORA"_s).isNull()) {
        m_dialogs.showMessageBox(u"Registro No Disponible"_s,
            u"El recibo seleccionado no se encuentra en caja diaria, la transacción no puede ser "
            "realizada."_s,
            Dialogs::Icon::Error);
        return false;
    }
    return true;
}

void CashJournal::ModificaRegistroEnCajaDiaria(int servicio, const QString& referencia, const QString& texto)
{
    // Built first, so an empty result and a row deleted before the update both end with the same
    // message.
    const RedTevoError vanished(
        u"El movimiento del recibo %1 ya no está en caja diaria; la reversión no se registró en caja."_s.arg(
            paddedReference(referencia)));
    openPaymentEntry(referencia);
    DataSet& journal = m_datos.TCaja_Diaria;
    if (journal.isEmpty()) {
        throw vanished;
    }
    journal.edit();
    try {
        // The row is kept with a zero amount rather than deleted, so a later paymentAmount gives
        // 0.
        journal.setField(u"IMPORTE_EFECTIVO"_s, Currency());
        const auto prefix = prefixes().constFind(servicio);
        if (prefix != prefixes().constEnd()) {
            journal.setField(
                u"CONCEPTO"_s, prefix->reversal + texto + u","_s + u" Referencia: "_s + paddedReference(referencia));
        }
        journal.post();
    } catch (const MissingRowError&) {
        // Found by the lookup, then deleted by another station before the update reached it.
        journal.cancel();
        throw vanished;
    } catch (...) {
        journal.cancel();
        throw;
    }
}
