// The close of a service's day with the simulated network over HTTP: the journal's figures from
// payments and reversals made through the tab, the cashier's answers scripted, and what the
// pending operations keep of each close on the local Firebird server.
#include "DayClose.h"
#include "PendingOperations.h"
#include "RedTevoConnection.h"
#include "ServiceDaySuite.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test runs on ServiceDaySuite's tab, network and database; close() runs one close of service
// 25 for today and keeps the network's answer in answer for the checks.
class DayCloseTest : public ServiceDaySuite {
protected:
    // A new DayClose is built on every call, so successive closes in one test share only what the
    // database, the scripted dialog answers and the network's ledger keep.
    DayClose::Outcome close()
    {
        DayClose day({*datos, *pending, binding, reader, dialogs, log, formats, &window});
        const DayClose::Outcome outcome = day.close(today(), u"25"_s);
        // Copied out before day is destroyed at the end of this method, so the tests can still
        // read the network's answer.
        answer = day.answer();
        return outcome;
    }

    // Day, month and four-digit year separated by slashes; close records are looked up by this
    // string, and the expected messages quote it.
    QString day() const { return today().toString(u"dd/MM/yyyy"_s); }

    // OPERACION, COD_SERVICIO, REFERENCIA, MONTO, ESTADO and RESULTADO of each record, oldest first.
    QList<QStringList> closes() const
    {
        QList<QStringList> found;
        // Only kCierre records of service 25 dated today are listed; the payments and reversals
        // remembered in the same table are left out.
        for (const PendingOperations::Record& record : pending->recordsOf(PendingOperations::kCierre, u"25"_s, day())) {
            found.append({record.operacion, record.codServicio, record.referencia, record.monto, record.estado,
                record.resultado});
        }
        return found;
    }

    // Set by each close() call and overwritten by the next.
    KPZws_servicios_v3::CierreServicioResult answer;
};

TEST_F(DayCloseTest, TheJournalsFiguresAreConfirmedSentAndTheNetworksAnswerKept)
{
    // The successful payments are 22801234 for 12424.35 and 22806060 for 9429.85, so the total
    // collected is 12424.35 + 9429.85 = 21854.20; the reversed 24451010 for 8412.85 counts only as
    // one reversal.
    pay(u"22801234"_s);
    pay(u"24451010"_s);
    reverse(u"24451010"_s);
    pay(u"22806060"_s);
    // Refused and other days' rows are no part of it.
    store(u"Pago"_s, u"25"_s, u"990001"_s, u"100.00"_s, u"51"_s);
    // Same service and code 00 but dated the day before, so the day filter alone keeps it out.
    store(u"Pago"_s, u"25"_s, u"990002"_s, u"100.00"_s, u"00"_s, today().addDays(-1));
    // Clearing here makes the message and box counts below cover the close alone, not the payments
    // made above.
    dialogs.messages.clear();
    dialogs.boxes.clear();

    // The figures come straight from the journal, with no question to the cashier and no request
    // to the network; the commission is 300.00 for the two successful payments.
    const DayClose::Figures figures = DayClose::figures(*datos, today(), u"25"_s);
    EXPECT_EQ(QStringList({figures.TransaccionesExitosas, figures.TransaccionesReversadas, figures.NotaCredito,
                  figures.TotalRecaudado, figures.ComisionGanada, figures.FechaCierre}),
        QStringList({u"2"_s, u"1"_s, u"0"_s, u"21854.20"_s, u"300.00"_s, day()}));

    // On failure the cashier's messages are printed so the cause shows in the test output.
    ASSERT_EQ(close(), DayClose::Outcome::Accepted) << dialogs.messages.join(u" | "_s).toStdString();

    // The cashier saw the figures before anything left.
    ASSERT_EQ(dialogs.boxes.size(), 2);
    // The first box is the confirmation question; its total is shown with the colón sign and a
    // thousands separator, while the request below sends 21854.20 plain.
    EXPECT_EQ(dialogs.boxes[0].title, u"Cierre de servicios"_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.boxes[0].text,
        u"¿Enviar a Red Tevo el cierre del día %1 de ICE Telefonía con estas cifras?\r\nTransacciones exitosas: 2\r\n"
        "Transacciones reversadas: 1\r\nNotas de crédito: 0\r\nTotal recaudado: ¢21,854.20\r\n"
        "Comisión ganada: ¢300.00"_s.arg(day()));
    // Exactly one CierreServicio went out, and each of its fields is checked by name against the
    // journal's figures.
    const QList<SentRequest> asked = sent(u"CierreServicio"_s);
    ASSERT_EQ(asked.size(), 1);
    const QHash<QString, QString> expected = {{u"CodigoServicio"_s, u"25"_s}, {u"TransaccionesExitosas"_s, u"2"_s},
        {u"TransaccionesReversadas"_s, u"1"_s}, {u"NotaCredito"_s, u"0"_s}, {u"TotalRecaudado"_s, u"21854.20"_s},
        {u"ComisionGanada"_s, u"300.00"_s}, {u"FechaCierre"_s, day()}};
    for (auto value = expected.begin(); value != expected.end(); ++value) {
        // The field name is streamed so a mismatch names the failing field.
        EXPECT_EQ(asked[0].values.value(value.key()), value.value()) << value.key().toStdString();
    }

    // The network's answer shown, and kept with the close.
    EXPECT_EQ(answer.ErrorDes, u"Cierre aceptado"_s);
    EXPECT_EQ(dialogs.boxes[1].icon, Dialogs::Icon::Information);
    EXPECT_EQ(dialogs.boxes[1].text,
        u"Red Tevo aceptó el cierre del día %1 de ICE Telefonía: Cierre aceptado\r\nCifras de la red: exitosas 2, "
        "reversadas 1, recaudado 21854.20, comisión 300.00."_s.arg(day()));
    // The close is kept with its date as REFERENCIA and the total as MONTO, settled as Registrada,
    // and RESULTADO joins the network's code, its description and the network's figures.
    EXPECT_EQ(closes(),
        QList<QStringList>({{u"Cierre"_s, u"25"_s, day(), u"21854.20"_s, u"Registrada"_s,
            u"00 Cierre aceptado. Red: exitosas 2, reversadas 1, recaudado 21854.20, comisión 300.00."_s}}));
    // Once the answer is recorded, nothing is left open for this station.
    EXPECT_TRUE(pending->toSeeTo().isEmpty());
    EXPECT_FALSE(reader.lecturaServicios);
}

TEST_F(DayCloseTest, FiguresTheNetworkDoesNotHoldGetItsRefusalShownAndKept)
{
    // The network holds one payment of 8412.85; adding the journal-only row of 5000, the close
    // sends exitosas 2 and 8412.85 + 5000 = 13412.85, while the commission stays at 150.00.
    pay(u"24451010"_s);
    // A payment only the journal holds.
    store(u"Pago"_s, u"25"_s, u"990001"_s, u"5000"_s);
    dialogs.boxes.clear();

    // The network answers with code 70, and the outcome is Refused rather than Failed because an
    // answer arrived and was recorded.
    ASSERT_EQ(close(), DayClose::Outcome::Refused);

    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.boxes[1].text,
        u"Red Tevo rechazó el cierre del día %1 de ICE Telefonía: Los totales del cierre no coinciden con los "
        "registrados por la red (código 70).\r\nCifras de la red: exitosas 1, reversadas 0, recaudado 8412.85, "
        "comisión 150.00.\r\nCifras enviadas: exitosas 2, reversadas 0, recaudado 13412.85, comisión 150.00."_s.arg(
            day()));
    // A refused close is still kept as Registrada; the refusal shows only in RESULTADO, which
    // starts with the network's code.
    ASSERT_EQ(closes().size(), 1);
    EXPECT_EQ(closes()[0][4], u"Registrada"_s);
    EXPECT_TRUE(closes()[0][5].startsWith(u"70 Los totales del cierre no coinciden"_s)) << closes()[0][5].toStdString();

    // A refusal of the request itself has no figures of the network to show.
    database->execute(u"update CONFIG set RED_TEVO_USUARIO = 'otro.cajero'"_s);
    // start() runs while CONFIG names another user, and the row is restored right after; the next
    // close is therefore refused with code 10, as the expected text shows.
    start();
    database->execute(u"update CONFIG set RED_TEVO_USUARIO = 'demo.cajero'"_s);
    dialogs.boxes.clear();
    ASSERT_EQ(close(), DayClose::Outcome::Refused);
    // Three boxes this time: the day already has a kept close, so that question comes first, then
    // the figures, then the refusal.
    ASSERT_EQ(dialogs.boxes.size(), 3);
    // With no figures from the network, only the sent figures follow the description.
    EXPECT_EQ(dialogs.boxes[2].text,
        u"Red Tevo rechazó el cierre del día %1 de ICE Telefonía: Credenciales inválidas: verifique la entidad, el "
        "usuario y la clave (código 10).\r\nCifras enviadas: exitosas 2, reversadas 0, recaudado 13412.85, comisión "
        "150.00."_s.arg(day()));
    // The second close is the second record, because closes() lists the oldest first.
    EXPECT_EQ(closes()[1][5], u"10 Credenciales inválidas: verifique la entidad, el usuario y la clave."_s);
}

TEST_F(DayCloseTest, NothingIsSentUnlessConfirmedAndADayClosedBeforeIsAskedAboutFirst)
{
    pay(u"24451010"_s);
    // The figures declined.
    dialogs.answers = {false};
    // Once the figures are declined, the close stops before any request and before anything is
    // kept.
    EXPECT_EQ(close(), DayClose::Outcome::NotConfirmed);
    EXPECT_TRUE(sent(u"CierreServicio"_s).isEmpty());
    EXPECT_TRUE(closes().isEmpty());

    // With no scripted answers left, the question is answered yes, as this accepted close shows.
    ASSERT_EQ(close(), DayClose::Outcome::Accepted);
    dialogs.boxes.clear();

    // A second close of the day: the earlier one is shown and a No sends nothing.
    dialogs.answers = {false};
    // Only the earlier-close question is shown; declining it ends the close before the figures are
    // asked about.
    EXPECT_EQ(close(), DayClose::Outcome::NotConfirmed);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Cierre ya enviado"_s);
    // The earlier close is listed with the suite clock's date and time, the cashier, the station
    // name and its kept RESULTADO.
    EXPECT_EQ(dialogs.boxes[0].text,
        u"El cierre del día %1 de ICE Telefonía ya se envió a Red Tevo:\r\n- %2 %3, cajero1 (%4): 00 Cierre aceptado. "
        "Red: exitosas 1, reversadas 0, recaudado 8412.85, comisión 150.00.\r\n¿Desea enviarlo de nuevo?"_s.arg(day(),
            formats.formatDate(clock.now().date()), formats.formatTime(clock.now().time()),
            session->nombreComputadora));
    EXPECT_EQ(sent(u"CierreServicio"_s).size(), 1);

    // Yes to both questions sends it again, and both closes are kept.
    dialogs.answers = {true, true};
    // The first yes answers the earlier-close question, and the second confirms the figures.
    EXPECT_EQ(close(), DayClose::Outcome::Accepted);
    EXPECT_EQ(sent(u"CierreServicio"_s).size(), 2);
    // Sending again adds a second record next to the first instead of replacing it.
    EXPECT_EQ(closes().size(), 2);
}

TEST_F(DayCloseTest, AClosesLostAnswerIsSettledBySendingItAgain)
{
    pay(u"24451010"_s);
    // The network applies the close but drops the answer, so the close ends Failed and stays open
    // as one record to see to.
    sandbox->scriptNext(QJsonObject {
        {u"operation"_s, u"CierreServicio"_s}, {u"service"_s, u"servicios"_s}, {u"dropAfterApplying"_s, true}});
    EXPECT_EQ(close(), DayClose::Outcome::Failed);
    ASSERT_EQ(pending->toSeeTo().size(), 1);

    // Asked whether to send it again, and yes.
    EXPECT_EQ(close(), DayClose::Outcome::Accepted);
    // The second close settles the open record, so nothing is left to see to.
    EXPECT_TRUE(pending->toSeeTo().isEmpty());
    // Exactly one close record carries the prefix for an answer obtained by sending again, and it
    // is marked Registrada.
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES where OPERACION = 'Cierre' and ESTADO = 'Registrada' and RESULTADO "
                    "starting with 'Respondido al enviarlo de nuevo: '"_s),
        1);
}

TEST_F(DayCloseTest, AFailureIsToldAndAnAnswerLostLeavesTheCloseInDoubt)
{
    const QString prefix = u"No se pudo enviar el cierre del día %1 de ICE Telefonía.\r\n"_s.arg(day());
    // Each case gives the network script, the start of the single expected message, and whether
    // the close is left in doubt.
    const struct {
        const char* name;
        QJsonObject script; // for CierreServicio unless it names its operation
        QString message; // the start of it
        bool remembered; // and left in doubt
    } cases[] = {
        {"answer lost after it was applied", {{u"dropAfterApplying"_s, true}}, prefix, true},
        {"answer unreadable", {{u"malformed"_s, true}}, prefix, true},
        {"no network", {{u"operation"_s, u"Ping"_s}, {u"drop"_s, true}}, RedTevoConnection::kSupportMessage, false},
    };
    pay(u"24451010"_s);
    for (const auto& c : cases) {
        // Keeps the payment made above in the network's ledger, so every case closes the same day
        // with the same figures.
        sandbox->resetKeepingLedger();
        // The previous case's records are removed so that toSeeTo() below counts only this case's
        // close.
        database->execute(u"delete from REDTEVO_PENDIENTES"_s);
        dialogs.messages.clear();
        QJsonObject script = c.script;
        // A script that names no operation targets CierreServicio; the no-network case targets
        // Ping instead.
        if (!script.contains(u"operation"_s)) {
            script.insert(u"operation"_s, u"CierreServicio"_s);
        }
        script.insert(u"service"_s, u"servicios"_s);
        // Scripted twice so that a second sending of the same request meets the same behaviour.
        sandbox->scriptNext(script);
        sandbox->scriptNext(script);

        EXPECT_EQ(close(), DayClose::Outcome::Failed) << c.name;

        ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << c.name << ": " << dialogs.messages[0].toStdString();
        // The in-doubt notice ends the message only in the cases where the close is left open.
        EXPECT_EQ(dialogs.messages[0].endsWith(PendingOperations::kInDoubtNotice), c.remembered) << c.name;
        const QList<PendingOperations::Record> open = pending->toSeeTo();
        // When the Ping is dropped, the close is not left open.
        ASSERT_EQ(open.size(), c.remembered ? 1 : 0) << c.name;
        if (c.remembered) {
            EXPECT_EQ(open[0].operacion, PendingOperations::kCierre) << c.name;
            EXPECT_EQ(open[0].estado, PendingOperations::kEnviada) << c.name;
        }
    }

    // A close that cannot be remembered is never sent.
    sandbox->reset();
    database->execute(u"create exception SIN_REGISTRO 'no se registra'"_s);
    database->execute(u"create trigger REDTEVO_PENDIENTES_NO for REDTEVO_PENDIENTES before insert as begin "
                      "exception SIN_REGISTRO; end"_s);
    // A statement prepared before the trigger existed would not run it.
    start();
    dialogs.messages.clear();
    EXPECT_EQ(close(), DayClose::Outcome::Failed);
    // Dropped right after the close, before any ASSERT can end the test early, so the close below
    // can record its operation again.
    database->execute(u"drop trigger REDTEVO_PENDIENTES_NO"_s);
    database->execute(u"drop exception SIN_REGISTRO"_s);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The message says the close was neither sent nor charged, and the network received no
    // CierreServicio.
    EXPECT_TRUE(dialogs.messages[0].contains(u"no se envió a Red Tevo y no se cobró nada."_s))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(sent(u"CierreServicio"_s).isEmpty());

    // An amount of the journal that is no number: nothing asked, nothing sent.
    store(u"Pago"_s, u"25"_s, u"990001"_s, u"cinco mil"_s);
    dialogs.messages.clear();
    dialogs.boxes.clear();
    // An amount that does not parse stops the close while its figures are prepared, before any
    // question or request.
    EXPECT_EQ(close(), DayClose::Outcome::Failed);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The message names the reference and quotes the amount exactly as stored.
    EXPECT_EQ(dialogs.messages[0],
        u"No se pudo preparar el cierre del día %1 de ICE Telefonía.\r\nEl pago con referencia 990001 tiene el monto "
        "\"cinco mil\", que no es un monto."_s.arg(day()));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_TRUE(sent(u"CierreServicio"_s).isEmpty());
}

} // namespace
