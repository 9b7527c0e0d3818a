// Operations in doubt verified and completed on a station that sells top-ups and pays bills,
// against the simulated network over HTTP, the local Firebird server and a real ticket file,
// with the cashier's answers scripted.
#include "KPZws_recargas.h"
#include "OperationLog.h"
#include "PendingOperations.h"
#include "PendingVerification.h"
#include "RedTevoConnection.h"
#include "ServiceFlowSuite.h"
#include "TopUpHost.h"
#include "TopUpOperations.h"

#include <QFile>
#include <QJsonArray>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bill key every payment and reversal here is made with; the network's re-query reports it
// back inside the payment key "ICE-24451010-202603".
const QString kKey = u"24451010"_s;
// The number the default sale tops up; the completed ticket prints it as "(506) 88881234" and the
// cash concept quotes it.
const QString kTelephone = u"88881234"_s;

// The window around the top-up steps: the sale is made as the dialog's "Recargar" makes it.
class TopUpWindow : public TopUpHost {
public:
    // Nothing is shown and abreCajon answers false; only the database rows, the ticket file and
    // the scripted dialogs are checked.
    void setBusy(bool) override { }
    bool abreCajon() const override { return false; }
    void showForm(const TopUpForm&) override { }
    void showReport(const Report&) override { }
};

// The pending tab's log, kept for the test.
class KeptLog : public OperationLog {
public:
    // Lines are kept in order of arrival so restart() can empty them between looped cases.
    void appendLine(const QString& line) override { lines.append(line); }
    QStringList lines;
};

// The three operations that can be left in doubt; the looped tests run each in turn from a clean
// start.
enum class Kind { Sale, Payment, Reversal };

// Names the kind in the message of a failed expectation, so a looped case can be told apart.
const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Sale:
        return "sale";
    case Kind::Payment:
        return "payment";
    case Kind::Reversal:
        return "reversal";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

class PendingVerificationTest : public ServiceFlowSuite {
protected:
    // The two flows built here are dropped first, before the suite's own flows, which supply the
    // parts handed to them.
    void dropFlows() override
    {
        verification.reset();
        topUps.reset();
        ServiceFlowSuite::dropFlows();
    }

    // The suite's flows come first because both flows here are given its database, session, cash
    // journal and pending store. Sharing the pending store is what lets the verification find a
    // record that a sale leaves open.
    void makeFlows() override
    {
        ServiceFlowSuite::makeFlows();
        topUps = std::make_unique<TopUpOperations>(topUpWindow,
            TopUpOperations::Parts {*datos, *session, *cashJournal, *pending, *confirmation, topUpBinding, reader,
                dialogs, clock, formats});
        verification = std::make_unique<PendingVerification>(window,
            PendingVerification::Parts {
                *datos, *session, *cashJournal, *pending, topUpBinding, binding, reader, dialogs, log, clock, formats});
    }

    // A top-up of KOLBI for 1000, confirmed as the dialog's "Recargar" confirms it.
    void sell(const QString& telephone = kTelephone)
    {
        // Service index 0 and amount "1000" give the ¢1000 sale that the later tickets and cash
        // concepts show.
        TopUpForm& entry = topUps->form();
        entry.cbOperacion = TopUpForm::kRecarga;
        entry.operacionText = u"Recarga"_s;
        entry.cbServicio = 0;
        entry.cbImporte = u"1000"_s;
        entry.edTelefono = telephone;
        topUps->RealizarRecarga();
    }

    // The operation made with its request given the scripted fate (a reversal of a payment made
    // first); the one record it left open.
    PendingOperations::Record lose(Kind kind, const QString& fate)
    {
        // A reversal needs a payment to reverse, so an unscripted payment is made first and
        // succeeds normally.
        if (kind == Kind::Reversal) {
            payIceTelephone(kKey);
        }
        // The network operation the scripted fate attaches to, so only the operation under test is
        // lost and not the payment before it.
        const QString operation = kind == Kind::Sale ? u"ProcesoGeneral"_s
            : kind == Kind::Payment                  ? u"PagarServicio"_s
                                                     : u"ReversarServicio"_s;
        // Only the next matching request gets the fate: "dropAfterApplying" lets the network apply
        // it and loses the answer, while "drop" loses the request before it is applied.
        sandbox->scriptNext(QJsonObject {{u"operation"_s, operation},
            {u"service"_s, kind == Kind::Sale ? u"recargas"_s : u"servicios"_s}, {fate, true}});
        switch (kind) {
        case Kind::Sale:
            sell();
            break;
        case Kind::Payment:
            payIceTelephone(kKey);
            break;
        case Kind::Reversal:
            reverseLastPayment(kKey);
            break;
        }
        // Exactly one open record is expected. For a reversal, the payment made first completed
        // normally and left none.
        const QList<PendingOperations::Record> open = pending->toSeeTo();
        EXPECT_EQ(open.size(), 1) << nameOf(kind);
        // Dialogs from the lost operation are cleared, so later counts of boxes see only what
        // verifying and completing said.
        dialogs.messages.clear();
        dialogs.boxes.clear();
        // What a payment before a reversal printed is that payment's.
        QFile::remove(session->puertoTicket);
        // An empty record is returned instead of calling front() on an empty list, so a missing
        // record fails the expectations instead of crashing.
        return open.isEmpty() ? PendingOperations::Record {} : open.front();
    }

    // Every table back to the start of the test, the simulator too.
    void restart()
    {
        // The simulator ledger, the four tables, the ticket file, the dialogs with their scripted
        // answers and the log are all emptied, so each looped kind starts as if alone.
        sandbox->reset();
        for (const QString& table :
            {u"TRANSACCIONES_RED_TEVO"_s, u"SERVICIOS_REDTEVO"_s, u"CAJA_DIARIA"_s, u"REDTEVO_PENDIENTES"_s}) {
            database->execute(u"delete from "_s + table);
        }
        QFile::remove(session->puertoTicket);
        dialogs.messages.clear();
        dialogs.boxes.clear();
        dialogs.answers.clear();
        log.lines.clear();
    }

    // The state the pending store holds now for that id, read back after each step.
    QString estado(qint64 id) const { return pending->find(id)->estado; }

    // CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO and CONCEPTO of each cash entry.
    QList<QStringList> cashEntries() const
    {
        QList<QStringList> entries;
        const int total = count(u"CAJA_DIARIA"_s);
        for (int skip = 0; skip < total; ++skip) {
            const FieldRow row = database->readOne(u"select first 1 skip %1 CODIGO_MOVIMIENTO, COMPROBANTE, "
                                                   "IMPORTE_EFECTIVO, CONCEPTO from CAJA_DIARIA"_s.arg(skip));
            entries.append(
                {row[0].asString(), row[1].asString(), QString::number(row[2].asDouble(), 'f', 2), row[3].asString()});
        }
        return entries;
    }

    // The simulator's own ledger of service payments. The last one is the payment the test made,
    // whose reference and receipt the till must end up using.
    QJsonArray networkPayments() const { return sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray(); }
    QString networkReference() const { return networkPayments().last().toObject()[u"referencia"_s].toString(); }
    QString networkReceipt() const { return networkPayments().last().toObject()[u"numeroRecibo"_s].toString(); }

    // The top-up contract's binding, on the same transport and reader as the services one; both
    // flows are handed it.
    SoapBinding topUpBinding {u"HTTPRIO1"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), transport, reader};
    TopUpWindow topUpWindow;
    KeptLog log;
    std::unique_ptr<TopUpOperations> topUps;
    std::unique_ptr<PendingVerification> verification;
};

// For each kind, the network applies the request and the answer is lost. Verifying only marks the
// record Aplicada. Completing writes the cash entry and the ticket once, and further presses do
// nothing.
TEST_F(PendingVerificationTest, AChargedOperationWhoseAnswerWasLostIsVerifiedAndCompletedExactlyOnce)
{
    for (const Kind kind : {Kind::Sale, Kind::Payment, Kind::Reversal}) {
        restart();
        const PendingOperations::Record lost = lose(kind, u"dropAfterApplying"_s);
        // Taken after the loss, so for a reversal it already holds the payment's entry.
        const QList<QStringList> cashBefore = cashEntries();

        // Verifying asks the network and changes only the record: no cash entry, no ticket, one
        // box.
        ASSERT_EQ(verification->Verificar(lost.id), PendingVerification::Outcome::Resolved) << nameOf(kind);
        EXPECT_EQ(estado(lost.id), PendingOperations::kAplicada) << nameOf(kind);
        EXPECT_EQ(cashEntries(), cashBefore) << nameOf(kind);
        EXPECT_FALSE(QFile::exists(session->puertoTicket)) << nameOf(kind);
        ASSERT_EQ(dialogs.boxes.size(), 1) << nameOf(kind);
        EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"Red Tevo aplicó "_s)) << dialogs.boxes[0].text.toStdString();

        // Completing is the step that writes the cash entry and prints.
        ASSERT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Resolved) << nameOf(kind);
        EXPECT_EQ(estado(lost.id), PendingOperations::kCompletada) << nameOf(kind);
        const QByteArray ticket = ticketBytes();
        // Service entries are filed under the network reference as CashJournal pads it; a sale's
        // entry is filed under the record's own reference.
        const QString padded = kind == Kind::Sale ? QString() : CashJournal::paddedReference(networkReference());
        switch (kind) {
        case Kind::Sale: {
            // The sale's re-query is recorded as a 'Reconsulta' row under the record's reference,
            // with RECARGA_ESTADO 2.
            const FieldRow requery = database->readOne(
                u"select TIPO_TRANSACCION, COMPROBANTE, RECARGA_ESTADO from TRANSACCIONES_RED_TEVO"_s);
            EXPECT_EQ(requery[0].asString(), u"Reconsulta"_s);
            EXPECT_EQ(requery[1].asString(), lost.referencia);
            EXPECT_EQ(requery[2].asInteger(), 2);
            // One entry, movement code 8, for the ¢1000 top-up.
            EXPECT_EQ(cashEntries(),
                (QList<QStringList> {{u"8"_s, lost.referencia, u"1000.00"_s,
                    u"Recarga Red Tevo, telefono: 88881234, Nº Comprobante: "_s + lost.referencia}}));
            EXPECT_TRUE(ticket.contains("Correlativo: " + lost.referencia.toLatin1())) << ticket.toStdString();
            EXPECT_TRUE(ticket.contains("Numero Recargado: (506) 88881234")) << ticket.toStdString();
            break;
        }
        case Kind::Payment: {
            // The payment's answer never arrived, so no 'Pago' row exists, and completing does not
            // add one.
            EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s), 0);
            // The re-query, of the bill the till paid, under the network's own reference.
            EXPECT_EQ(row(u"Reconsulta"_s, {u"COD_ERROR"_s, u"REFERENCIA"_s, u"LLAVE_PAGO"_s, u"NOMBRE"_s, u"MONTO"_s}),
                (QHash<QString, QString> {{u"COD_ERROR"_s, u"00"_s}, {u"REFERENCIA"_s, networkReference()},
                    {u"LLAVE_PAGO"_s, u"ICE-24451010-202603"_s}, {u"NOMBRE"_s, u"Carlos Alberto Mora Vargas"_s},
                    {u"MONTO"_s, u"8412.85"_s}}));
            // One entry, movement code 9, for the bill's 8412.85.
            EXPECT_EQ(cashEntries(),
                (QList<QStringList> {{u"9"_s, padded, u"8412.85"_s,
                    u"Servicio Publico Red Tevo, Telefonia: 24451010, Referencia: "_s + padded}}));
            EXPECT_TRUE(ticket.contains("CONVENIO: ICE TELEFONIA")) << ticket.toStdString();
            EXPECT_TRUE(ticket.contains("COMPROBANTE DE PAGO: " + networkReceipt().toLatin1())) << ticket.toStdString();
            EXPECT_TRUE(ticket.contains("Nombre del Cliente: Carlos Alberto Mora Vargas")) << ticket.toStdString();
            break;
        }
        case Kind::Reversal:
            // Likewise no 'Reversion' row exists; only the re-query's row is there.
            EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion'"_s), 0);
            EXPECT_EQ(row(u"Reconsulta"_s, {u"REFERENCIA"_s, u"LLAVE_PAGO"_s}),
                (QHash<QString, QString> {
                    {u"REFERENCIA"_s, networkReference()}, {u"LLAVE_PAGO"_s, u"ICE-24451010-202603"_s}}));
            // A reversal adds no entry: the payment's code 9 entry is the only one, now at 0.00
            // with a reversal concept.
            ASSERT_EQ(cashEntries().size(), 1);
            EXPECT_EQ(cashEntries()[0].mid(0, 3), (QStringList {u"9"_s, padded, u"0.00"_s}));
            EXPECT_TRUE(cashEntries()[0][3].startsWith(u"Reversión - Servicio Público Red Tevo, Telefonía: "_s));
            EXPECT_TRUE(ticket.contains("** REVERSION **")) << ticket.toStdString();
            EXPECT_TRUE(ticket.contains("COMPROBANTE DE PAGO: " + networkReceipt().toLatin1())) << ticket.toStdString();
            break;
        }

        // However often it is pressed again, nothing more is written or printed.
        const QList<QStringList> completed = cashEntries();
        QFile::remove(session->puertoTicket);
        for (int press = 0; press < 2; ++press) {
            EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Unchanged) << nameOf(kind);
        }
        EXPECT_EQ(cashEntries(), completed) << nameOf(kind);
        EXPECT_FALSE(QFile::exists(session->puertoTicket)) << nameOf(kind);
        EXPECT_EQ(estado(lost.id), PendingOperations::kCompletada) << nameOf(kind);
        // With the record Completada, nothing of this station is left to see to.
        EXPECT_TRUE(pending->toSeeTo().isEmpty()) << nameOf(kind);
    }
}

// Completing a record whose entry the cash journal already holds marks it Completada without
// writing or printing again, and says so in a box.
TEST_F(PendingVerificationTest, AnEntryTheCashJournalAlreadyHoldsIsOnlyMarkedCompleted)
{
    // What a completion that died after its cash entry, before marking the record, left behind.
    const struct {
        Kind kind;
        std::function<void(const PendingOperations::Record&)> entered;
    } cases[] = {
        {Kind::Sale,
            [this](const PendingOperations::Record& lost) {
                // The sale's entry as a sale writes it: amount, telephone, and the record's
                // reference as a number.
                cashJournal->GuardarMovimientoCajaDiaria(u"1000"_s, kTelephone, lost.referencia.toInt());
            }},
        {Kind::Payment,
            [this](const PendingOperations::Record&) {
                // The payment's entry for service 25 under the network's reference, with the
                // amount read using '.' as the decimal separator.
                cashJournal->GuardaServPublicosCajaDiaria(
                    25, networkReference(), Currency::fromText(u"8412.85", u'.'), kKey);
            }},
        {Kind::Reversal,
            [this](const PendingOperations::Record&) {
                // The reversal's change to the payment's entry for service 25, under the same
                // reference.
                cashJournal->ModificaRegistroEnCajaDiaria(25, networkReference(), u"7"_s);
            }},
    };
    for (const auto& c : cases) {
        restart();
        const PendingOperations::Record lost = lose(c.kind, u"dropAfterApplying"_s);
        // The record must be Aplicada before the entry is written, as a completion would find it.
        ASSERT_EQ(verification->Verificar(lost.id), PendingVerification::Outcome::Resolved) << nameOf(c.kind);
        c.entered(lost);
        const QList<QStringList> entered = cashEntries();
        // Cleared so the last box is the completion's.
        dialogs.boxes.clear();

        EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Resolved) << nameOf(c.kind);
        EXPECT_EQ(cashEntries(), entered) << nameOf(c.kind);
        EXPECT_FALSE(QFile::exists(session->puertoTicket)) << nameOf(c.kind);
        EXPECT_EQ(estado(lost.id), PendingOperations::kCompletada) << nameOf(c.kind);
        ASSERT_FALSE(dialogs.boxes.isEmpty());
        EXPECT_TRUE(dialogs.boxes.last().text.startsWith(u"Caja diaria ya tenía el movimiento de "_s))
            << dialogs.boxes.last().text.toStdString();
    }
}

TEST_F(PendingVerificationTest, AReceiptThatCannotBePrintedLeavesTheEntryWrittenOnceAndSaysSo)
{
    const PendingOperations::Record lost = lose(Kind::Payment, u"dropAfterApplying"_s);
    ASSERT_EQ(verification->Verificar(lost.id), PendingVerification::Outcome::Resolved);
    // A file in a folder that does not exist, so writing the ticket fails while the cash entry
    // succeeds.
    session->puertoTicket = ticketDir.filePath(u"sin-carpeta/TICKET.TXT"_s);
    dialogs.messages.clear();

    // A failed print does not undo the completion: the outcome is Resolved, the record is
    // Completada, and a further press is Unchanged with one entry only.
    EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Resolved);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(
        dialogs.messages.last().startsWith(u"La operación %1 quedó registrada en caja diaria y completada, pero "
                                           "su comprobante no se imprimió.\r\n"_s.arg(lost.id)))
        << dialogs.messages.last().toStdString();
    EXPECT_EQ(estado(lost.id), PendingOperations::kCompletada);
    EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Unchanged);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
}

TEST_F(PendingVerificationTest, AnEntryTheCashJournalRefusesLeavesTheOperationToCompleteLater)
{
    const PendingOperations::Record lost = lose(Kind::Payment, u"dropAfterApplying"_s);
    ASSERT_EQ(verification->Verificar(lost.id), PendingVerification::Outcome::Resolved);
    // A check on the table makes the database refuse any code 9 entry, which is the code a payment
    // writes.
    database->execute(u"alter table CAJA_DIARIA add constraint RECHAZA_PAGOS check (CODIGO_MOVIMIENTO <> 9)"_s);
    // The station is started again after each change to the table, here and once the constraint is
    // dropped.
    start();
    dialogs.messages.clear();

    // Nothing was written, so the record stays Aplicada and can be completed later.
    EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Failed);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().startsWith(u"No se pudo completar la operación %1; no se registró nada y sigue "
                                                   "pendiente de completar.\r\n"_s.arg(lost.id)))
        << dialogs.messages.last().toStdString();
    EXPECT_EQ(estado(lost.id), PendingOperations::kAplicada);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);
    EXPECT_FALSE(QFile::exists(session->puertoTicket));

    database->execute(u"alter table CAJA_DIARIA drop constraint RECHAZA_PAGOS"_s);
    start();
    // Once the entry is accepted, the same record completes normally, with one entry and a ticket.
    EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Resolved);
    EXPECT_EQ(estado(lost.id), PendingOperations::kCompletada);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    EXPECT_TRUE(QFile::exists(session->puertoTicket));
}

// With "drop" the request is lost before the network applies it. Verifying closes the record as
// NoAplicada with a result text, and completing it afterwards does nothing.
TEST_F(PendingVerificationTest, AnOperationTheNetworkNeverAppliedIsClosedAsNotChargedWithNoCashEntry)
{
    for (const Kind kind : {Kind::Sale, Kind::Payment, Kind::Reversal}) {
        restart();
        const PendingOperations::Record lost = lose(kind, u"drop"_s);
        const QList<QStringList> cashBefore = cashEntries();

        ASSERT_EQ(verification->Verificar(lost.id), PendingVerification::Outcome::Resolved) << nameOf(kind);
        EXPECT_EQ(estado(lost.id), PendingOperations::kNoAplicada) << nameOf(kind);
        EXPECT_FALSE(pending->find(lost.id)->resultado.isEmpty()) << nameOf(kind);
        ASSERT_EQ(dialogs.boxes.size(), 1) << nameOf(kind);
        EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"Red Tevo no aplicó "_s)) << dialogs.boxes[0].text.toStdString();
        // The re-query is recorded as the tabs record it, whatever it says.
        EXPECT_EQ(count(kind == Kind::Sale ? u"TRANSACCIONES_RED_TEVO where TIPO_TRANSACCION = 'Reconsulta'"_s
                                           : u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s),
            1)
            << nameOf(kind);

        // Unchanged, because only an Aplicada record is completed.
        EXPECT_EQ(verification->Completar(lost.id), PendingVerification::Outcome::Unchanged) << nameOf(kind);
        EXPECT_EQ(cashEntries(), cashBefore) << nameOf(kind);
        EXPECT_FALSE(QFile::exists(session->puertoTicket)) << nameOf(kind);
        EXPECT_TRUE(pending->toSeeTo().isEmpty()) << nameOf(kind);
    }
}

TEST_F(PendingVerificationTest, ASaleTheCarrierHasNotConfirmedStaysInDoubt)
{
    sandbox->scriptNext(QJsonObject {
        {u"operation"_s, u"ProcesoGeneral"_s}, {u"service"_s, u"recargas"_s}, {u"dropAfterApplying"_s, true}});
    // Sold to a number other than kTelephone, for which the re-query comes back without
    // confirming. The record must stay Enviada and nothing is entered.
    sell(u"88009999"_s);
    // value(0) gives an empty record if none was left open, rather than reading out of range.
    const qint64 id = pending->toSeeTo().value(0).id;
    dialogs.boxes.clear();

    EXPECT_EQ(verification->Verificar(id), PendingVerification::Outcome::Unchanged);
    EXPECT_EQ(estado(id), PendingOperations::kEnviada);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"Red Tevo aún no confirma si aplicó la recarga de ¢1000 al teléfono "
                                                 "88009999"_s))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);
}

TEST_F(PendingVerificationTest, AVerificationThatFailsLeavesTheRecordAsItWasUntilOneSucceeds)
{
    // Both lambdas use the one named constraint, so allowRows drops exactly what refuseRows added.
    const auto refuseRows = [](const QString& kinds) {
        database->execute(u"alter table SERVICIOS_REDTEVO add constraint RECHAZA_FILAS check "
                          "(TIPO_TRANSACCION not in (%1))"_s.arg(kinds));
    };
    const auto allowRows = [] { database->execute(u"alter table SERVICIOS_REDTEVO drop constraint RECHAZA_FILAS"_s); };

    // The server refuses the payment's row after the request left: the payment is in doubt.
    refuseRows(u"'Pago', 'Reconsulta'"_s);
    start();
    // The request reaches the network, which records the payment; only the local row is refused,
    // so the till cannot tell the outcome.
    payIceTelephone(kKey);
    const QList<PendingOperations::Record> open = pending->toSeeTo();
    ASSERT_EQ(open.size(), 1);
    const qint64 id = open[0].id;
    EXPECT_EQ(networkPayments().size(), 1);

    // The faults run in order against the same record, with the constraint in place through all
    // three. Each must leave the record Enviada and say why.
    const struct {
        const char* name;
        std::function<void()> fault;
        QString told;
    } failures[] = {
        {"the re-query's row is refused", [] {}, u"No se pudo verificar la operación %1"_s.arg(id)},
        {"the network does not answer its check",
            [] {
                sandbox->scriptNext(
                    QJsonObject {{u"operation"_s, u"Ping"_s}, {u"service"_s, u"servicios"_s}, {u"httpStatus"_s, 503}});
            },
            RedTevoConnection::kSupportMessage},
        {"the re-query's connection drops",
            [] {
                sandbox->scriptNext(QJsonObject {
                    {u"operation"_s, u"ReconsultaServicio"_s}, {u"service"_s, u"servicios"_s}, {u"drop"_s, true}});
            },
            u"No se pudo verificar la operación %1"_s.arg(id)},
    };
    for (const auto& failure : failures) {
        dialogs.messages.clear();
        // The first fault adds nothing, because the constraint already refuses the re-query's row.
        failure.fault();
        EXPECT_EQ(verification->Verificar(id), PendingVerification::Outcome::Failed) << failure.name;
        EXPECT_EQ(estado(id), PendingOperations::kEnviada) << failure.name;
        ASSERT_FALSE(dialogs.messages.isEmpty()) << failure.name;
        EXPECT_TRUE(dialogs.messages.last().startsWith(failure.told)) << dialogs.messages.last().toStdString();
    }
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);

    // The station starts again on the mended database, as the next day's start would.
    allowRows();
    // After the constraint is dropped and the station starts again, the same record verifies,
    // completes and writes one entry.
    start();
    EXPECT_EQ(verification->Verificar(id), PendingVerification::Outcome::Resolved);
    EXPECT_EQ(estado(id), PendingOperations::kAplicada);
    EXPECT_EQ(verification->Completar(id), PendingVerification::Outcome::Resolved);
    EXPECT_EQ(cashEntries().size(), 1);
    EXPECT_TRUE(pending->toSeeTo().isEmpty());
}

TEST_F(PendingVerificationTest, ARecordWithNothingToDoIsRefusedAndSaysWhy)
{
    // The lost payment is left Enviada here, unverified.
    const PendingOperations::Record lost = lose(Kind::Payment, u"dropAfterApplying"_s);
    // Another till's operation, whose cash entry belongs in that till.
    database->execute(u"insert into REDTEVO_PENDIENTES(ESTACION, OPERACION, COD_SERVICIO, REFERENCIA, LLAVE, MONTO, "
                      "ESTADO) values('OTRA-CAJA', 'Pago', '25', 's1', '24451010', '8412.85', 'Aplicada')"_s);
    // The largest id is the row just inserted, so other + 1 names no record.
    const qint64 other = database->readOne(u"select max(ID_PENDIENTE) from REDTEVO_PENDIENTES"_s)[0].asInt64();

    // The cases run in order and build on each other. The fourth verifies the lost payment and the
    // fifth completes it, which writes the one cash entry counted at the end.
    const struct {
        const char* name;
        std::function<PendingVerification::Outcome()> press;
        PendingVerification::Outcome outcome;
        QString told;
    } cases[] = {
        {"completing before it is verified", [&] { return verification->Completar(lost.id); },
            PendingVerification::Outcome::Unchanged,
            u"Solo se completa una operación que Red Tevo confirmó como aplicada; la operación %1 está \"Enviada\". "
            "No se registró nada."_s.arg(lost.id)},
        {"another station's record", [&] { return verification->Completar(other); },
            PendingVerification::Outcome::Failed,
            u"La operación %1 es de la estación OTRA-CAJA: verifíquela y complétela en esa estación."_s.arg(other)},
        {"a record that does not exist", [&] { return verification->Verificar(other + 1); },
            PendingVerification::Outcome::Failed, u"No existe la operación pendiente %1."_s.arg(other + 1)},
        {"the cashier says No",
            [&] {
                // The cashier's scripted No to the completion question. The question itself is
                // then the last box shown.
                dialogs.answers = {false};
                EXPECT_EQ(verification->Verificar(lost.id), PendingVerification::Outcome::Resolved);
                dialogs.boxes.clear();
                return verification->Completar(lost.id);
            },
            PendingVerification::Outcome::Unchanged,
            u"¿Desea completar el pago de ¢8412.85 de la llave 24451010 "
            "(servicio 25)?\r\nSe registrará en caja diaria y se imprimirá su "
            "comprobante."_s},
        {"verifying a completed one",
            [&] {
                // With no scripted answer left, the completion goes ahead, so verifying afterwards
                // finds it Completada.
                dialogs.answers.clear();
                verification->Completar(lost.id);
                dialogs.boxes.clear();
                return verification->Verificar(lost.id);
            },
            PendingVerification::Outcome::Unchanged,
            u"La operación %1 ya no está pendiente (estado: Completada); no hay nada que verificar."_s.arg(lost.id)},
    };
    for (const auto& c : cases) {
        dialogs.boxes.clear();
        EXPECT_EQ(c.press(), c.outcome) << c.name;
        ASSERT_FALSE(dialogs.boxes.isEmpty()) << c.name;
        EXPECT_EQ(dialogs.boxes.last().text, c.told) << c.name;
    }
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    // The other station's record is never touched by any case.
    EXPECT_EQ(pending->find(other)->estado, PendingOperations::kAplicada);
}

// startupNotice reads only each record's state. It counts Enviada and Aplicada separately, uses
// the singular for one, puts the Enviada clause before the Aplicada one joined by " y ", and gives
// no notice when nothing is open.
TEST(PendingVerificationNotice, TellsHowManyOperationsOfTheStationAreInDoubtAndWhereToSeeToThem)
{
    const auto records = [](const QStringList& states) {
        QList<PendingOperations::Record> open;
        for (const QString& state : states) {
            PendingOperations::Record record;
            record.estado = state;
            open.append(record);
        }
        return open;
    };
    const QString where = u".\r\nRevíselas en la pestaña \"Operaciones pendientes\" antes de repetir una venta o un "
                          "pago."_s;
    const struct {
        QStringList states;
        QString notice;
    } cases[] = {
        {{}, QString()},
        {{PendingOperations::kEnviada},
            u"Esta estación tiene 1 operación enviada a Red Tevo cuya respuesta no se registró"_s + where},
        {{PendingOperations::kAplicada, PendingOperations::kAplicada},
            u"Esta estación tiene 2 operaciones que Red Tevo aplicó y falta completar en caja diaria"_s + where},
        {{PendingOperations::kEnviada, PendingOperations::kAplicada, PendingOperations::kEnviada},
            u"Esta estación tiene 2 operaciones enviadas a Red Tevo cuya respuesta no se registró y 1 operación que "
            "Red Tevo aplicó y falta completar en caja diaria"_s
                + where},
    };
    for (const auto& c : cases) {
        // For example, states Enviada, Aplicada, Enviada give "2 operaciones enviadas ..."
        // followed by " y 1 operación que Red Tevo aplicó ...".
        EXPECT_EQ(PendingVerification::startupNotice(records(c.states)), c.notice) << c.states.join(u',').toStdString();
    }
}

} // namespace
