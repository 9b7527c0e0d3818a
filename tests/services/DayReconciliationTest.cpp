// A service's day set against the simulated network over HTTP: payments made through the tab,
// answers the network took and lost, and the service journal edited by hand on the local
// Firebird server.
#include "DayReconciliation.h"
#include "RedTevoConnection.h"
#include "ServiceDaySuite.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Kind = DayReconciliation::Kind;

// A difference as the test expects it.
struct Expected {
    Kind kind;
    QString referencia;
    QString llave;
    // Amounts as the network and the journal report them, with two decimals; empty for the side
    // that has no such payment.
    QString montoRed;
    QString montoCaja;
    QString descripcion;
};

// Uses the same day suite as the close tests; reconcile() reconciles today for one service, 25
// unless another is named.
class DayReconciliationTest : public ServiceDaySuite {
protected:
    std::optional<DayReconciliation::Result> reconcile(const QString& servicio = u"25"_s)
    {
        // Returns no value when the reconciliation fails; the reason then goes to the cashier's
        // messages.
        return DayReconciliation({*datos, binding, reader, dialogs, log, &window}).reconcile(today(), servicio);
    }

    // Differences are compared in the order reconcile() returns them, and each check is tagged
    // with its index.
    static void expectDifferences(const DayReconciliation::Result& result, const QList<Expected>& expected)
    {
        ASSERT_EQ(result.differences.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const DayReconciliation::Difference& found = result.differences[i];
            // Kinds are compared by name so that a mismatch prints readable text.
            EXPECT_EQ(DayReconciliation::kindName(found.kind), DayReconciliation::kindName(expected[i].kind)) << i;
            EXPECT_EQ(found.referencia, expected[i].referencia) << i;
            EXPECT_EQ(found.llave, expected[i].llave) << i;
            EXPECT_EQ(found.montoRed, expected[i].montoRed) << i;
            EXPECT_EQ(found.montoCaja, expected[i].montoCaja) << i;
            EXPECT_EQ(found.descripcion, expected[i].descripcion) << i;
        }
    }
};

TEST_F(DayReconciliationTest, EachKindOfDisagreementIsFoundAndNothingElse)
{
    // Both sides hold this one.
    const QString agreed = pay(u"22801234"_s);
    // The network charges and the answer is lost: the journal never hears of it.
    sandbox->scriptNext(QJsonObject {
        {u"operation"_s, u"PagarServicio"_s}, {u"service"_s, u"servicios"_s}, {u"dropAfterApplying"_s, true}});
    // The network charges this payment but drops its answer, so only the network's ledger knows
    // its reference, read from the ledger's last payment.
    pay(u"24451010"_s);
    const QString lost = sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray().last()[u"referencia"_s].toString();
    // Only the agreed payment reached the journal.
    ASSERT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s), 1);
    // The journal's amount is changed by hand.
    const QString edited = pay(u"22806060"_s);
    // The journal row now says 9942.85 where the network keeps 9429.85.
    database->execute(u"update SERVICIOS_REDTEVO set MONTO = '9942.85' where REFERENCIA = '%1'"_s.arg(edited));
    // A payment only the journal holds.
    store(u"Pago"_s, u"25"_s, u"990001"_s, u"5000"_s);
    // Rows that are no payment of this service on this day.
    store(u"Pago"_s, u"25"_s, u"990002"_s, u"100.00"_s, u"51"_s);
    // A reversal of the agreed payment stored with code 61, so the agreed payment still matches on
    // both sides.
    store(u"Reversion"_s, u"25"_s, agreed, u"12424.35"_s, u"61"_s);
    store(u"Pago"_s, u"25"_s, u"990003"_s, u"100.00"_s, u"00"_s, today().addDays(-1));
    store(u"Pago"_s, u"27"_s, u"990004"_s, u"100.00"_s);
    store(u"Reconsulta"_s, u"25"_s, u"990005"_s, u"100.00"_s);
    dialogs.messages.clear();

    const std::optional<DayReconciliation::Result> result = reconcile();

    ASSERT_TRUE(result) << dialogs.messages.join(u" | "_s).toStdString();
    // Three payments on each side: the network has agreed, lost and edited, the journal has
    // agreed, edited and 990001, and only agreed matches in both key and amount.
    EXPECT_FALSE(result->matches());
    EXPECT_EQ(result->transaccionesRed, 3);
    EXPECT_EQ(result->pagosCaja, 3);
    EXPECT_EQ(result->coincidentes, 1);
    // Differences come in this order: only in the network, amount differs, only in the journal;
    // amounts are given two decimals, so the stored 5000 reads 5000.00.
    expectDifferences(*result,
        {{Kind::OnlyInNetwork, lost, u"24451010"_s, u"8412.85"_s, QString(),
             u"La red registra el pago con referencia %1 (llave 24451010) por 8412.85 y el registro de la caja no "
             "lo tiene."_s.arg(lost)},
            {Kind::AmountDiffers, edited, u"22806060"_s, u"9429.85"_s, u"9942.85"_s,
                u"El pago con referencia %1 es de 9429.85 según la red y de 9942.85 según la caja."_s.arg(edited)},
            {Kind::OnlyInJournal, u"990001"_s, u"22000000"_s, QString(), u"5000.00"_s,
                u"La caja registra el pago con referencia 990001 (llave 22000000) por 5000.00 y la red no lo "
                "tiene."_s}});
    // Finding differences is a result, not an error, so no message is shown.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();

    // Asked for the service's whole day, confirmed or not, in the network's date form.
    const QList<SentRequest> asked = sent(u"TransaccionesServicio"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].values.value(u"CodigoServicio"_s), u"25"_s);
    EXPECT_EQ(asked[0].values.value(u"Confirmadas"_s), u"0"_s);
    EXPECT_EQ(asked[0].values.value(u"Fecha"_s), today().toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(asked[0].values.value(u"InfoSeguridad/Usuario"_s), u"demo.cajero"_s);
    EXPECT_FALSE(reader.lecturaServicios);
}

TEST_F(DayReconciliationTest, ADayThatAgreesHasNoDifferenceAndAReversalOnlyOneSideKnowsIsOne)
{
    const QString kept = pay(u"22801234"_s);
    const QString reversed = pay(u"24451010"_s);
    reverse(u"24451010"_s);
    // The reversal reached the journal as a successful row.
    ASSERT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion' and COD_ERROR = '00'"_s), 1);

    // A payment that both sides hold as reversed still counts as a match, so coincidentes is 2.
    const std::optional<DayReconciliation::Result> clean = reconcile();
    ASSERT_TRUE(clean) << dialogs.messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(clean->matches());
    EXPECT_EQ(clean->transaccionesRed, 2);
    EXPECT_EQ(clean->pagosCaja, 2);
    EXPECT_EQ(clean->coincidentes, 2);
    // Another service's day with nothing on either side matches too.
    const std::optional<DayReconciliation::Result> empty = reconcile(u"28"_s);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->matches());
    EXPECT_EQ(empty->transaccionesRed, 0);
    EXPECT_EQ(empty->pagosCaja, 0);

    // The journal loses the reversal the network made, and records one the network never made.
    database->execute(u"delete from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion'"_s);
    store(u"Reversion"_s, u"25"_s, kept, u"12424.35"_s);

    const std::optional<DayReconciliation::Result> result = reconcile();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->coincidentes, 0);
    // A reversed payment counts as 0.00 on its side, so each disagreement is reported as an amount
    // difference, worded by which side reversed it.
    expectDifferences(*result,
        {{Kind::AmountDiffers, kept, u"22801234"_s, u"12424.35"_s, u"0.00"_s,
             u"La caja tiene reversado el pago con referencia %1 y la red lo tiene cobrado por 12424.35."_s.arg(kept)},
            {Kind::AmountDiffers, reversed, u"24451010"_s, u"0.00"_s, u"8412.85"_s,
                u"La red tiene reversado el pago con referencia %1 y la caja lo tiene cobrado por 8412.85."_s.arg(
                    reversed)}});
}

TEST_F(DayReconciliationTest, AFailureGivesNoResultAndSaysWhy)
{
    // Each case's message must start with this prefix, built from the system date and the service
    // name, or with the support message.
    const QString prefix = u"No se pudo conciliar el día %1 de ICE Telefonía con Red Tevo.\r\n"_s.arg(
        QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    // A single transaction of 10.00, used to build an answer that announces two but carries one.
    const QString oneTransaction = u"<transaccionResulta><servicio>25</servicio><referencia>1</referencia>"
                                   "<total>10.00</total><estado>APLICADO</estado></transaccionResulta>"_s;
    // Each case scripts either the answer's XML or a raw network script, never both.
    const struct {
        const char* name;
        QString answer; // scripted outputs of TransaccionesServicio; none for `script`
        QJsonObject script;
        QString message; // the start of it
    } cases[] = {
        {"refused",
            u"<ErrorCodigo>10</ErrorCodigo><ErrorDes>Credenciales inválidas</ErrorDes>"
            "<totalTransacciones>0</totalTransacciones><transacciones/>"_s,
            {}, prefix + u"Red Tevo no entregó las transacciones del día: Credenciales inválidas (código 10)."_s},
        {"no code", u"<totalTransacciones>0</totalTransacciones><transacciones/>"_s, {},
            prefix + u"Red Tevo no entregó las transacciones del día: sin descripción (código )."_s},
        {"cut short",
            u"<ErrorCodigo>00</ErrorCodigo><ErrorDes>ok</ErrorDes><totalTransacciones>2</totalTransacciones>"
            "<transacciones>%1</transacciones>"_s.arg(oneTransaction),
            {}, prefix + u"La respuesta de Red Tevo anuncia 2 transacciones y trae 1."_s},
        {"fault", {},
            {{u"operation"_s, u"TransaccionesServicio"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"caído"_s}}}},
            prefix},
        {"no network", {}, {{u"operation"_s, u"Ping"_s}, {u"drop"_s, true}}, RedTevoConnection::kSupportMessage},
    };
    for (const auto& c : cases) {
        // A full reset between cases, so one case's script cannot reach the next.
        sandbox->reset();
        dialogs.messages.clear();
        // Cases with XML have it scripted as the network's reply; the rest script an error or a
        // dropped Ping.
        if (!c.answer.isEmpty()) {
            scriptAnswer(u"TransaccionesServicio"_s, c.answer);
        } else {
            QJsonObject script = c.script;
            script.insert(u"service"_s, u"servicios"_s);
            // A question may be asked again on a new connection.
            sandbox->scriptNext(script);
            sandbox->scriptNext(script);
        }
        // Every one of these failures gives no result and exactly one message.
        EXPECT_FALSE(reconcile()) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1) << c.name << ": " << dialogs.messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << c.name << ": " << dialogs.messages[0].toStdString();
        EXPECT_FALSE(reader.lecturaServicios) << c.name;
    }
    // Checked after the loop, so the log's last line comes from the final case, where the Ping was
    // dropped.
    EXPECT_TRUE(log.lines.last().endsWith(u"Sistema no disponible"_s));
}

} // namespace
