// Every payment and reversal remembered before it leaves, against the simulated network over
// HTTP and the local Firebird server: what stays open when the answer is lost or cannot be
// recorded, and what is never sent when it cannot be remembered.
#include "PendingOperations.h"
#include "RedTevoError.h"
#include "ServiceFlowSuite.h"

#include <QJsonArray>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bill key used by every payment and reversal in these tests.
const QString kKey = u"24451010"_s;

// Builds on ServiceFlowSuite, which drives the tab's payments and reversals; these helpers read
// the network's ledger and the pending table directly.
class PendingOperationsTest : public ServiceFlowSuite {
protected:
    // The network's own payments with their reference and estado, independent of what the till
    // recorded.
    QJsonArray networkPayments() const { return sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray(); }

    // OPERACION, COD_SERVICIO, REFERENCIA, LLAVE, MONTO, ESTADO of each record, oldest first.
    QList<QStringList> records() const
    {
        QList<QStringList> found;
        // The total is counted first to bound the loop; each query then reads one row, skipping
        // those already read, ordered by ID_PENDIENTE so the oldest comes first.
        const int total = count(u"REDTEVO_PENDIENTES"_s);
        for (int skip = 0; skip < total; ++skip) {
            const FieldRow row = database->readOne(u"select first 1 skip %1 OPERACION, COD_SERVICIO, REFERENCIA, "
                                                   "LLAVE, MONTO, ESTADO from REDTEVO_PENDIENTES order by "
                                                   "ID_PENDIENTE"_s.arg(skip));
            QStringList values;
            for (const FieldValue& value : row) {
                values.append(value.asString());
            }
            found.append(values);
        }
        return found;
    }
};

TEST_F(PendingOperationsTest, APaymentAndItsReversalAreRememberedAsSentAndSettledOnceRecorded)
{
    payIceTelephone(kKey);
    const QString referencia = networkPayments().last().toObject()[u"referencia"_s].toString();
    // The payment is remembered under the query reference sent with PagarServicio, while the
    // reversal is remembered under the network's payment reference.
    const QString queryNumber = sent(u"PagarServicio"_s).last().values.value(u"InfoServicio/Referencia"_s);
    reverseLastPayment(kKey);

    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
    EXPECT_EQ(records(),
        (QList<QStringList> {{u"Pago"_s, u"25"_s, queryNumber, kKey, u"8412.85"_s, u"Registrada"_s},
            {u"Reversion"_s, u"25"_s, referencia, kKey, u"8412.85"_s, u"Registrada"_s}}));
    EXPECT_TRUE(queryNumber.startsWith(u's')) << queryNumber.toStdString();
    // The first row carries the station name, the cashier, and the suite's fixed clock both for
    // when it was sent and for when it was resolved.
    const FieldRow who = database->readOne(u"select first 1 ESTACION, USUARIO, FECHA_HORA, FECHA_RESOLUCION from "
                                           "REDTEVO_PENDIENTES"_s);
    EXPECT_EQ(who[0].asString(), session->nombreComputadora);
    EXPECT_EQ(who[1].asString(), u"cajero1"_s);
    EXPECT_EQ(who[2].asDateTime(), kNow);
    EXPECT_EQ(who[3].asDateTime(), kNow);
    // Both records were resolved as Registrada, so nothing is left to see to.
    EXPECT_TRUE(pending->toSeeTo().isEmpty());
}

TEST_F(PendingOperationsTest, ARequestWhoseAnswerIsNotRecordedStaysInDoubt)
{
    enum Step { Payment, Reversal };
    const struct {
        const char* name;
        Step step;
        QJsonObject script;
        // By the network, as its own ledger says when the till gives up; unknown for a late answer.
        std::optional<bool> applied;
    } cases[] = {
        {"payment's answer lost after it was charged", Payment, {{u"dropAfterApplying"_s, true}}, true},
        {"payment timed out", Payment, {{u"delayMs"_s, 2500}}, std::nullopt},
        {"payment's answer unreadable", Payment, {{u"malformed"_s, true}}, false},
        {"reversal's answer lost after it was applied", Reversal, {{u"dropAfterApplying"_s, true}}, true},
        {"reversal's connection dropped", Reversal, {{u"drop"_s, true}}, false},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty network ledger and empty journal, till and pending
        // tables.
        sandbox->reset();
        for (const QString& table : {u"SERVICIOS_REDTEVO"_s, u"CAJA_DIARIA"_s, u"REDTEVO_PENDIENTES"_s}) {
            database->execute(u"delete from "_s + table);
        }
        // A reversal case needs a payment to reverse, made before the error is scripted so that
        // the payment goes through.
        if (c.step == Reversal) {
            payIceTelephone(kKey);
        }
        dialogs.messages.clear();
        QJsonObject script = c.script;
        script.insert(u"operation"_s, c.step == Payment ? u"PagarServicio"_s : u"ReversarServicio"_s);
        script.insert(u"service"_s, u"servicios"_s);
        sandbox->scriptNext(script);

        if (c.step == Payment) {
            payIceTelephone(kKey);
        } else {
            reverseLastPayment(kKey);
        }

        // Exactly one message, ending with the notice that the operation is in doubt.
        ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.messages[0].endsWith(PendingOperations::kInDoubtNotice))
            << c.name << ": " << dialogs.messages[0].toStdString();
        const QString kind = c.step == Payment ? u"Pago"_s : u"Reversion"_s;
        // No journal row of that kind was written, yet one record stays Enviada.
        EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = '%1'"_s.arg(kind)), 0) << c.name;
        const QList<PendingOperations::Record> open = pending->toSeeTo();
        ASSERT_EQ(open.size(), 1) << c.name;
        EXPECT_EQ(open[0].operacion, kind) << c.name;
        EXPECT_EQ(open[0].estado, PendingOperations::kEnviada) << c.name;
        const QJsonArray payments = networkPayments();
        // A late answer may still be applied after the till gives up, so the ledger is not checked
        // for it.
        if (!c.applied) {
            continue;
        }
        if (c.step == Payment) {
            // For a payment, the ledger holds one payment exactly when the network applied it.
            EXPECT_EQ(payments.size(), *c.applied ? 1 : 0) << c.name;
        } else {
            // For a reversal, the ledger's last payment stops being APLICADO exactly when the
            // reversal was applied.
            EXPECT_EQ(payments.last().toObject()[u"estado"_s].toString() != u"APLICADO"_s, *c.applied) << c.name;
        }
    }
}

TEST_F(PendingOperationsTest, AnAnswerWhoseRowCannotBeStoredLeavesThePaymentInDoubt)
{
    // The server refuses the payment's row, as it would one it has no room or lock for.
    database->execute(u"alter table SERVICIOS_REDTEVO add constraint RECHAZA_LOS_PAGOS check "
                      "(TIPO_TRANSACCION is distinct from 'Pago')"_s);
    // As with the trigger in the close tests, the station is started again after the schema
    // change.
    start();
    payIceTelephone(kKey);
    // Dropped before the assertions, so an ASSERT that ends the test early cannot leave the
    // constraint in place.
    database->execute(u"alter table SERVICIOS_REDTEVO drop constraint RECHAZA_LOS_PAGOS"_s);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith(PendingOperations::kInDoubtNotice)) << dialogs.messages[0].toStdString();
    // The network charged the payment, the till recorded nothing, and the pending record stays
    // Enviada.
    EXPECT_EQ(networkPayments().size(), 1);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES where ESTADO = 'Enviada' and OPERACION = 'Pago'"_s), 1);
}

TEST_F(PendingOperationsTest, APaymentThatCannotBeRememberedIsNeverSent)
{
    // Makes every insert into REDTEVO_PENDIENTES fail with a raised exception.
    const auto refuseRecords = [this] {
        database->execute(u"create exception SIN_REGISTRO 'no se registra'"_s);
        database->execute(u"create trigger REDTEVO_PENDIENTES_NO for REDTEVO_PENDIENTES before insert as begin "
                          "exception SIN_REGISTRO; end"_s);
    };
    // The station's connection to the database cut, as when the server goes away.
    const auto cutConnection = [this] {
        // Reads the station's own attachment id through its query object; deleting that row from
        // mon$attachments over the test's own connection ends the station's attachment.
        datos->Query_Lee.setSql(u"select current_connection as ID from rdb$database"_s);
        datos->Query_Lee.execute();
        const qint64 attachment = datos->Query_Lee.fieldByName(u"ID"_s).asInt64();
        datos->Query_Lee.close();
        database->execute(u"delete from mon$attachments where mon$attachment_id = %1"_s.arg(attachment));
    };
    const struct {
        const char* name;
        std::function<void()> fault;
        std::function<void()> mend;
    } cases[] = {
        {"the server refuses the record", refuseRecords,
            [this] {
                database->execute(u"drop trigger REDTEVO_PENDIENTES_NO"_s);
                database->execute(u"drop exception SIN_REGISTRO"_s);
            }},
        {"the connection is gone", cutConnection, [this] { start(); }},
    };
    for (const auto& c : cases) {
        sandbox->reset();
        dialogs.messages.clear();
        // The bill is queried before the failure is set up, so only the payment meets it.
        process(ServicesForm::kConsultarSaldoFactura, 0, 0, kKey);
        c.fault();

        try {
            // PagarServicio is called directly so that the error it throws can be caught here.
            operations->PagarServicio(u"25"_s, u"Telefono"_s, kKey, u"ICE-24451010-202603"_s, u"8412.85"_s, u"1"_s);
        } catch (const RedTevoError&) {
            // Emptying the tab afterwards needs the database as well; a station that lost it is
            // brought back by reconnecting, not here.
        }

        // More than one message may be shown; only the first is checked.
        ASSERT_GE(dialogs.messages.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.messages[0].contains(u"No se pudo registrar la operación antes de enviarla, así que no "
                                                 "se envió a Red Tevo y no se cobró nada."_s))
            << c.name << ": " << dialogs.messages[0].toStdString();
        // It carries no in-doubt notice, because nothing was sent.
        EXPECT_FALSE(dialogs.messages[0].endsWith(PendingOperations::kInDoubtNotice)) << c.name;
        EXPECT_TRUE(sent(u"PagarServicio"_s).isEmpty()) << c.name;
        EXPECT_TRUE(networkPayments().isEmpty()) << c.name;
        EXPECT_EQ(count(u"REDTEVO_PENDIENTES"_s), 0) << c.name;
        // Undoes the failure before the next case, by dropping the trigger and exception or by
        // reconnecting the station.
        c.mend();
    }
}

TEST_F(PendingOperationsTest, AStationSeesToItsOwnOpenOperationsOldestFirst)
{
    // Each record is remembered for service 25 with the same key and amount; remember returns the
    // record's id.
    const auto remember = [this](const QString& operacion, const QString& referencia) {
        return pending->remember({operacion, u"25"_s, referencia, kKey, u"100.00"_s});
    };
    const qint64 first = remember(PendingOperations::kPago, u"s1"_s);
    const qint64 settled = remember(PendingOperations::kPago, u"s2"_s);
    const qint64 charged = remember(PendingOperations::kReversion, u"77"_s);
    const qint64 notCharged = remember(PendingOperations::kPago, u"s3"_s);
    // settled becomes Registrada, charged Aplicada and notCharged NoAplicada, while first stays as
    // it was remembered.
    pending->resolve(settled, PendingOperations::kRegistrada, QString());
    pending->resolve(charged, PendingOperations::kAplicada, u"Reconsulta realizada con éxito"_s);
    pending->resolve(notCharged, PendingOperations::kNoAplicada, u"No existe un pago con la referencia s3"_s);
    // Another till's operation in doubt is that till's to see to.
    database->execute(u"insert into REDTEVO_PENDIENTES(ESTACION, OPERACION, ESTADO) values('OTRA-CAJA', 'Pago', "
                      "'Enviada')"_s);

    // Only first and charged stay open, oldest first; the Registrada and NoAplicada records and
    // the other till's Enviada row are left out.
    const QList<PendingOperations::Record> open2 = pending->toSeeTo();
    ASSERT_EQ(open2.size(), 2);
    EXPECT_EQ(open2[0].id, first);
    EXPECT_EQ(open2[0].referencia, u"s1"_s);
    EXPECT_EQ(open2[1].id, charged);
    EXPECT_EQ(open2[1].estado, PendingOperations::kAplicada);
    EXPECT_EQ(open2[1].resultado, u"Reconsulta realizada con éxito"_s);
    // find still returns a record that is no longer open.
    EXPECT_EQ(pending->find(notCharged)->estado, PendingOperations::kNoAplicada);
    // An id beyond every one made here finds nothing.
    EXPECT_FALSE(pending->find(notCharged + 100).has_value());
}

} // namespace
