#pragma once

#include "Currency.h"

#include <QString>

#include <optional>

class Dialogs;
class SessionValues;
class TRDatos;

// The module's entries in the host's daily cash journal: each top-up sale and service payment
// adds one, a reversal sets its payment's amount to zero. Every post is committed at once.
class CashJournal {
public:
    CashJournal(TRDatos& datos, SessionValues& session, Dialogs& dialogs);

    // A top-up sale: the amount as typed in whole colones, the telephone and the voucher number.
    void GuardarMovimientoCajaDiaria(const QString& importe, const QString& telefono, int comprobante);
    void GuardaServPublicosCajaDiaria(int servicio, const QString& referencia, Currency monto, const QString& llave);
    // The entry of a payment the network confirmed, with the amount it answered or, when that is
    // no amount, the one sent: the customer's money is in the till either way. What the log must
    // say of an amount so replaced; empty when none was.
    QString enterPayment(int servicio, const QString& referencia, const QString& montoRespondido,
        const QString& montoEnviado, const QString& llave, QChar decimalSeparator);
    // Whether the payment's entry is still in the journal; tells the cashier when it is not.
    bool ExisteReciboEnCajaDiaria(const QString& referencia);
    // Throws when the payment's entry is no longer there: the reversal must not pass for done.
    void ModificaRegistroEnCajaDiaria(int servicio, const QString& referencia, const QString& texto);

    // Whether the journal holds the entry of the top-up sale with this voucher number.
    bool holdsTopUp(int comprobante);
    // The amount of the payment's entry (0 once reversed); nothing when the journal holds none.
    std::optional<Currency> paymentAmount(const QString& referencia);

    // The payment reference as the journal keeps it: zeros on the left up to 12 characters.
    static QString paddedReference(const QString& referencia);

private:
    // Appends a row with the fields every new entry carries, lets `fill` add its own, posts.
    template <typename Fill> void appendEntry(int movement, const QString& comprobante, Currency amount, Fill&& fill);
    void openPaymentEntry(const QString& referencia);
    std::optional<Currency> entryAmount(int movement, const QString& comprobante);

    TRDatos& m_datos;
    SessionValues& m_session;
    Dialogs& m_dialogs;
};
