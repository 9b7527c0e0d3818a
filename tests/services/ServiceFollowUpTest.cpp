// The reversal and the re-query of a payment the module collected, against the simulated network
// over HTTP, the local Firebird server and a real ticket file, the confirmation dialog scripted.
#include "CashDrawer.h"
#include "CashJournal.h"
#include "RedTevoConnection.h"
#include "ServiceFlowSuite.h"
#include "TableLayout.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the start of the message a failed reversal shows; tests append the detail or compare with
// startsWith.
const QString kReversalFailed = u"La operación no finalizo exitosamente, \r\nVerifique la reversión en el Historial "
                                "de Servicios \r\nSi este error persiste comuniquese con el departamento de soporte "
                                "de Red Tevo al 2000-0000\r\n"_s;
// The same start for a failed re-query.
const QString kRequeryFailed = u"La operación no finalizo exitosamente, \r\nVerifique la reconsulta en el Historial "
                               "de Servicios \r\nSi este error persiste comuniquese con el departamento de soporte "
                               "de Red Tevo al 2000-0000\r\n"_s;
// A payment's date some days before the fixed clock's.
const QString kPaidOn = u"2026-12-01"_s;

// A customer of the demo network, by the positions of the service and key type in the tab's lists.
struct Customer {
    int service;
    int keyType;
    QString key;
};

class ServiceFollowUpTest : public ServiceFlowSuite {
protected:
    // A bill paid through the tab and the dialog; the reference the network gave it.
    QString pay(const Customer& customer)
    {
        // The reference is the last payment the simulator's ledger holds under servicios/pagos; an
        // empty string means no payment was recorded, which callers assert against.
        window.answer = ScriptedServicesWindow::Answer::Confirm;
        process(ServicesForm::kPagarFactura, customer.service, customer.keyType, customer.key);
        const QJsonArray payments = sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray();
        return payments.isEmpty() ? QString() : payments.last().toObject()[u"referencia"_s].toString();
    }

    // "Reversión (Anular)" for the key, the dialog's "Revertir" pressed.
    void reverse(const Customer& customer)
    {
        window.answer = ScriptedServicesWindow::Answer::Confirm;
        process(ServicesForm::kReversion, customer.service, customer.keyType, customer.key);
    }

    // "Reconsultar factura" for the key, the grid's row clicked and "Reconsultar" pressed.
    void requery(const Customer& customer)
    {
        // After the lookup the grid's row must be clicked before the pay button, which then acts
        // as "Reconsultar"; without the click nothing is asked.
        process(ServicesForm::kReconsultarFactura, customer.service, customer.keyType, customer.key);
        operations->GFiltraServiciosCellClick();
        operations->btnPagaTransaccionClick();
    }

    // Every column of the newest journal row of that kind.
    QHash<QString, QString> whole(const QString& kind) const
    {
        // Every column of the table layout, so a column added to the layout is checked by every
        // comparison below without changes here.
        return row(kind, TableLayout::serviciosRedTevo().columns);
    }

    FieldRow cashEntry(const QString& referencia) const
    {
        // The cash entry is found by the padded reference the cash journal stores, not the raw one
        // the network gave.
        return database->readOne(u"select IMPORTE_EFECTIVO, CONCEPTO from CAJA_DIARIA where COMPROBANTE = '"_s
            + CashJournal::paddedReference(referencia) + u"'"_s);
    }

    bool logged(const QString& end) const
    {
        // Only the line's ending is compared, so whatever each log line starts with does not
        // matter.
        return std::any_of(
            window.logged.begin(), window.logged.end(), [&end](const QString& line) { return line.endsWith(end); });
    }
};

// Each service's payment is reversed and the reversal row compared column by column with the
// payment: own columns are skipped, notCopied ones must be set on the payment yet NULL on the
// reversal, and all others must be equal.
TEST_F(ServiceFollowUpTest, AReversalOfEachServiceCopiesItsPaymentOnThePaymentsDateAndVoidsItsCashEntry)
{
    // The columns a reversal row has of its own; every other one is the payment's, or empty where
    // the service's reversal does not carry it.
    const QStringList own = {u"CONSECUTIVO_TRANSACCION"_s, u"COD_ERROR"_s, u"ERROR_DESCRIPCION"_s,
        u"TIPO_TRANSACCION"_s, u"FECHA_REVERSION"_s};
    const struct {
        const char* name;
        Customer customer;
        QStringList notCopied;
    } cases[] = {
        {"ICE Telefonía", {0, 0, u"24451010"_s}, {}},
        {"ICE Electricidad", {1, 2, u"1234567"_s}, {}},
        {"AyA", {2, 0, u"3005678"_s}, {}},
        {"JASEC", {3, 0, u"102938"_s}, {u"NUMERO_RECIBO"_s}},
        {"CNFL", {4, 1, u"2004567"_s}, {u"TRAMITE"_s, u"LOCALIZADOR"_s}},
        {"Electricidad ESPH", {5, 1, u"556677"_s}, {u"NUMERO_RECIBO"_s}},
        {"Agua ESPH", {6, 0, u"4-0188-0999"_s}, {u"NUMERO_RECIBO"_s}},
    };
    for (const auto& c : cases) {
        // The payment is backdated right after it is made, so the reversal's FECHA_TRANSACCION can
        // only match by being copied from the payment, not taken from the station's clock.
        const QString referencia = pay(c.customer);
        ASSERT_FALSE(referencia.isEmpty()) << c.name;
        database->execute(u"update SERVICIOS_REDTEVO set FECHA_TRANSACCION = '"_s + kPaidOn
            + u"' where TIPO_TRANSACCION = 'Pago' and REFERENCIA = '"_s + referencia + u"'"_s);
        // The port file is removed so ticketBytes holds the reversal's receipt alone.
        QFile::remove(session->puertoTicket);
        dialogs.messages.clear();

        reverse(c.customer);

        const QHash<QString, QString> payment = whole(u"Pago"_s);
        const QHash<QString, QString> reversal = whole(u"Reversion"_s);
        ASSERT_EQ(reversal.value(u"REFERENCIA"_s), referencia) << c.name;
        EXPECT_EQ(reversal.value(u"COD_ERROR"_s), u"00"_s) << c.name;
        EXPECT_EQ(reversal.value(u"ERROR_DESCRIPCION"_s), u"Reversión aplicada con éxito"_s) << c.name;
        EXPECT_EQ(reversal.value(u"FECHA_REVERSION"_s), u"<NULL>"_s) << c.name;
        EXPECT_EQ(reversal.value(u"FECHA_TRANSACCION"_s), kPaidOn) << c.name;
        // Checking that the payment has a value in each notCopied column keeps a column empty on
        // both rows from passing as not copied.
        for (const QString& column : TableLayout::serviciosRedTevo().columns) {
            if (own.contains(column)) {
                continue;
            }
            if (c.notCopied.contains(column)) {
                EXPECT_NE(payment.value(column), u"<NULL>"_s)
                    << c.name << ": the payment has no " << column.toStdString();
                EXPECT_EQ(reversal.value(column), u"<NULL>"_s) << c.name << ": " << column.toStdString();
            } else {
                EXPECT_EQ(reversal.value(column), payment.value(column)) << c.name << ": " << column.toStdString();
            }
        }

        // The payment's entry stays, with nothing charged and a concept that says so.
        const FieldRow cash = cashEntry(referencia);
        // A voided entry keeps its row with a zero amount.
        EXPECT_EQ(cash.at(0).asCurrency(), Currency()) << c.name;
        EXPECT_TRUE(cash.at(1).asString().startsWith(u"Reversión - Servicio Público Red Tevo, "_s)) << c.name;
        EXPECT_TRUE(cash.at(1).asString().endsWith(u", Referencia: "_s + CashJournal::paddedReference(referencia)))
            << c.name;

        // The reversal receipt, printed from the payment's own row.
        const QByteArray ticket = ticketBytes();
        EXPECT_TRUE(ticket.contains("** REVERSION **")) << c.name << ": " << ticket.toStdString();
        // Where the reversal row has no receipt number, finding the payment's number on the ticket
        // shows it was printed from the payment's row.
        if (c.notCopied.contains(u"NUMERO_RECIBO"_s)) {
            EXPECT_TRUE(ticket.contains(payment.value(u"NUMERO_RECIBO"_s).toUtf8())) << c.name;
        }

        // The history holds the payment's rows, the payment first; the tab is back at its start.
        DataSet& journal = datos->TServicios_RedTevo;
        // The history is fetched in full before its count is compared with 2, the payment and its
        // reversal.
        journal.fetchAll();
        ASSERT_EQ(journal.fetchedCount(), 2) << c.name;
        journal.first();
        EXPECT_EQ(journal.fieldByName(u"TIPO_TRANSACCION"_s).asString(), u"Pago"_s) << c.name;
        const ServicesForm& shown = window.lastShown;
        EXPECT_EQ(shown.lblEstadoTransaccion, u"Reversión aplicada con éxito"_s) << c.name;
        // The shown amount is "¢" followed by the payment's MONTO as stored, e.g. "¢8412.85".
        EXPECT_EQ(shown.lblMonto, u"¢"_s + payment.value(u"MONTO"_s)) << c.name;
        EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty()) << c.name;
        EXPECT_FALSE(shown.btnPagaTransaccionVisible) << c.name;
        EXPECT_EQ(shown.edLlaveCS, QString()) << c.name;
        EXPECT_TRUE(dialogs.messages.isEmpty()) << c.name << ": " << dialogs.messages.join(u" | "_s).toStdString();
    }
}

// One telephone payment per case, reversed against a scripted answer; voided says whether the cash
// entry is zeroed and the receipt printed.
TEST_F(ServiceFollowUpTest, TheReversalsAnswerDecidesWhatChanges)
{
    const Customer customer {0, 0, u"24451010"_s};
    const QString answer = u"<Servicio>%1</Servicio><Llave>24451010</Llave><Monto>8412.85</Monto>"
                           "<Referencia>%2</Referencia><ErrorCodigo>%3</ErrorCodigo><ErrorDes>%4</ErrorDes>"
                           "<FechaReversion/><Adicional/>"_s;
    const struct {
        const char* name;
        QString servicio, code, description;
        bool voided; // the cash entry zeroed and the receipt printed
        QString message;
        QString logged;
        // The port is a file, which each job writes anew: the drawer's bytes would hide the receipt.
        bool drawer = false;
    } cases[] = {
        {"accepted", u"25"_s, u"00"_s, u"Reversión aplicada"_s, true, {}, {}},
        {"refused", u"25"_s, u"61"_s, u"El pago ya fue reversado"_s, false, {}, {}, true},
        // The network reversed it: the code it echoed is no use, the payment's own is.
        {"accepted, service unreadable", u"ICE"_s, u"0"_s, u"Reversión aplicada"_s, true, {},
            u"El valor \"ICE\" de Servicio no es válido; COD_SERVICIO se guarda con el código enviado, 25"_s},
        {"letters", u"25"_s, u"OK"_s, u"Reversión aplicada"_s, false,
            kReversalFailed + u"'OK' no es un valor entero válido"_s, u"Operacion no concluyo exitosamente."_s, true},
    };
    // Both tables and the simulator are cleared each time, so the newest rows and the reference
    // belong to this case alone.
    for (const auto& c : cases) {
        window.drawer = c.drawer;
        sandbox->reset();
        database->execute(u"delete from SERVICIOS_REDTEVO"_s);
        database->execute(u"delete from CAJA_DIARIA"_s);
        const QString referencia = pay(customer);
        QFile::remove(session->puertoTicket);
        dialogs.messages.clear();
        window.logged.clear();
        // The arguments fill %1 service, %2 reference, %3 error code and %4 description in that
        // order.
        scriptAnswer(u"ReversarServicio"_s, answer.arg(c.servicio, referencia, c.code, c.description));

        reverse(customer);

        // Every answer is recorded, under the payment's code.
        const QHash<QString, QString> stored = whole(u"Reversion"_s);
        // COD_SERVICIO stays "25" even when the answer echoes "ICE".
        EXPECT_EQ(stored.value(u"COD_SERVICIO"_s), u"25"_s) << c.name;
        EXPECT_EQ(stored.value(u"COD_ERROR"_s), c.code) << c.name;
        EXPECT_EQ(stored.value(u"ERROR_DESCRIPCION"_s), c.description) << c.name;
        EXPECT_EQ(stored.value(u"REFERENCIA"_s), referencia) << c.name;

        const FieldRow cash = cashEntry(referencia);
        // fromScaled(841285, -2) is 8412.85, the amount the payment charged, kept whenever the
        // reversal is not applied.
        EXPECT_EQ(cash.at(0).asCurrency(), c.voided ? Currency() : Currency::fromScaled(841285, -2)) << c.name;
        EXPECT_EQ(cash.at(1).asString().startsWith(u"Reversión"_s), c.voided) << c.name;
        EXPECT_EQ(ticketBytes().contains("** REVERSION **"), c.voided) << c.name;
        if (c.drawer) {
            // The drawer opens for a refusal too, not after an error.
            EXPECT_EQ(ticketBytes(), c.message.isEmpty() ? CashDrawer::command(u"TM-T88"_s) + "\r\n" : QByteArray())
                << c.name;
        }
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.name;
        // A refusal's description replaces the customer data in the customer box.
        if (c.code == u"61"_s) {
            EXPECT_FALSE(window.lastShown.customerDataVisible) << c.name;
            EXPECT_EQ(window.lastShown.lblSinRecibos, c.description) << c.name;
        }
        if (!c.logged.isEmpty()) {
            EXPECT_TRUE(logged(c.logged)) << c.name << ": " << window.logged.join(u" | "_s).toStdString();
        }
        // Reset however it ended.
        EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty()) << c.name;
        EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled) << c.name;
    }
}

// The first reversal is answered "00" and the second "61"; both are sent and both rows are kept,
// and the cash entry stays zeroed by the first.
TEST_F(ServiceFollowUpTest, ASecondReversalOfAPaymentIsSentAndRecordedAgain)
{
    const Customer customer {0, 0, u"24451010"_s};
    const QString referencia = pay(customer);
    reverse(customer);
    reverse(customer);

    EXPECT_EQ(sent(u"ReversarServicio"_s).size(), 2);
    // min and max compare the codes as text, so "00" and "61" show one row of each.
    const FieldRow second = database->readOne(u"select count(*), min(COD_ERROR), max(COD_ERROR) from "
                                              "SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion'"_s);
    EXPECT_EQ(second.at(0).asInteger(), 2);
    EXPECT_EQ(second.at(1).asString(), u"00"_s);
    EXPECT_EQ(second.at(2).asString(), u"61"_s);
    EXPECT_EQ(cashEntry(referencia).at(0).asCurrency(), Currency());
    EXPECT_EQ(window.lastShown.lblSinRecibos, u"El pago ya fue reversado"_s);
}

// A reversal needs the payment's cash entry at two points: when the dialog is confirmed, and when
// the lookup decides whether to offer a reversal at all.
TEST_F(ServiceFollowUpTest, OnlyAPaymentStillInTheCashJournalIsReversed)
{
    const Customer customer {0, 0, u"24451010"_s};
    const QString referencia = pay(customer);

    // The host takes the entry away while the dialog stands open: nothing is sent.
    window.onModal = [] { database->execute(u"delete from CAJA_DIARIA"_s); };
    reverse(customer);
    window.onModal = nullptr;
    // Removing the entry while the dialog is open gives a single "Registro No Disponible" box,
    // sends nothing and leaves reversal mode.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Registro No Disponible"_s);
    EXPECT_TRUE(sent(u"ReversarServicio"_s).isEmpty());
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion'"_s), 0);
    EXPECT_FALSE(operations->modoReversion());

    // A lookup that finds the entry gone offers no reversal, and a click on the row a re-query.
    window.answer = ScriptedServicesWindow::Answer::Leave;
    database->execute(u"insert into CAJA_DIARIA (CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, USUARIO) values "
                      "(9, '"_s
        + CashJournal::paddedReference(referencia) + u"', 8412.85, 'cajero1')"_s);
    process(ServicesForm::kReversion, customer.service, customer.keyType, customer.key);
    EXPECT_TRUE(operations->modoReversion());
    // The dialog count is taken before the second lookup, so an equal count afterwards proves no
    // dialog opened once the entry was gone.
    const int modals = window.modals;
    database->execute(u"delete from CAJA_DIARIA"_s);
    process(ServicesForm::kReversion, customer.service, customer.keyType, customer.key);
    EXPECT_FALSE(operations->modoReversion());
    EXPECT_EQ(window.modals, modals);
    // Outside reversal mode the row click offers the re-query instead.
    operations->GFiltraServiciosCellClick();
    EXPECT_EQ(window.lastShown.btnPagaTransaccion, u"Reconsultar"_s);
}

TEST_F(ServiceFollowUpTest, ARepeatedClickWhileTheReversalIsAskedSendsOneRequest)
{
    const Customer customer {0, 0, u"24451010"_s};
    pay(customer);
    // While the first reversal is running, a second confirm, a direct ReversionarServicio call and
    // a pay-button click all arrive; one request and one journal row prove each was turned away.
    window.whileBusy = [this] {
        confirmation->btnRealizarTramiteClick();
        operations->ReversionarServicio(u"25"_s, u"24451010"_s, u"x"_s);
        operations->btnPagaTransaccionClick();
    };
    reverse(customer);
    window.whileBusy = nullptr;

    EXPECT_EQ(sent(u"ReversarServicio"_s).size(), 1);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion'"_s), 1);
}

TEST_F(ServiceFollowUpTest, TheReQueryIsAskedOnlyForThePaymentClickedInTheGrid)
{
    const Customer customer {0, 0, u"24451010"_s};
    pay(customer);
    process(ServicesForm::kReconsultarFactura, customer.service, customer.keyType, customer.key);
    operations->GFiltraServiciosCellClick();
    ASSERT_TRUE(window.lastShown.btnPagaTransaccionEnabled);

    // Another customer's bill takes the grid: the button no longer asks for anything.
    process(ServicesForm::kConsultarSaldoFactura, 0, 0, u"22801234"_s);
    EXPECT_FALSE(window.lastShown.btnPagaTransaccionEnabled);
    // The flag is forced on in the form so the click reaches the handler, showing the handler
    // itself asks nothing without a clicked payment.
    form().btnPagaTransaccionEnabled = true;
    operations->btnPagaTransaccionClick();
    EXPECT_TRUE(sent(u"ReconsultaServicio"_s).isEmpty());
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s), 0);
}

// Each service's payment is backdated and then re-queried; the re-query row must take today's
// date, its own description and period, and copy the payment's other columns except those in
// notAnswered, which must stay NULL.
TEST_F(ServiceFollowUpTest, AReQueryOfEachServiceRecordsWhatTheNetworkSaysTodayAndChangesNothingElse)
{
    // The columns a re-query row has of its own, or converts its own way.
    const QStringList own = {u"CONSECUTIVO_TRANSACCION"_s, u"ERROR_DESCRIPCION"_s, u"TIPO_TRANSACCION"_s,
        u"FECHA_TRANSACCION"_s, u"PERIODO"_s};
    const struct {
        const char* name;
        Customer customer;
        QStringList notAnswered; // the payment's columns the re-query leaves empty
    } cases[] = {
        // The billed month is the payment's alone.
        {"ICE Telefonía", {0, 0, u"24451010"_s}, {u"MES_COBRO"_s}},
        {"ICE Electricidad", {1, 2, u"1234567"_s}, {}},
        {"AyA", {2, 0, u"3005678"_s}, {}},
        {"JASEC", {3, 0, u"102938"_s}, {}},
        {"CNFL", {4, 1, u"2004567"_s}, {u"IMPUESTO_BOMBEROS"_s, u"NISE"_s, u"FACTURA"_s}},
        {"Electricidad ESPH", {5, 1, u"556677"_s}, {}},
        {"Agua ESPH", {6, 0, u"4-0188-0999"_s}, {}},
    };
    // The drawer is on for every case, so an opened drawer would leave bytes in the port file that
    // the empty-ticket check would catch.
    window.drawer = true;
    for (const auto& c : cases) {
        const QString referencia = pay(c.customer);
        database->execute(u"update SERVICIOS_REDTEVO set FECHA_TRANSACCION = '"_s + kPaidOn
            + u"' where TIPO_TRANSACCION = 'Pago' and REFERENCIA = '"_s + referencia + u"'"_s);
        QFile::remove(session->puertoTicket);
        const FieldRow cashBefore = cashEntry(referencia);
        window.logged.clear();

        requery(c.customer);

        const QHash<QString, QString> payment = whole(u"Pago"_s);
        const QHash<QString, QString> requeried = whole(u"Reconsulta"_s);
        ASSERT_EQ(requeried.value(u"REFERENCIA"_s), referencia) << c.name;
        // FECHA_TRANSACCION is the station clock's day in ISO form, not the backdated payment's.
        EXPECT_EQ(requeried.value(u"FECHA_TRANSACCION"_s), kNow.date().toString(Qt::ISODate)) << c.name;
        EXPECT_EQ(requeried.value(u"ERROR_DESCRIPCION"_s), u"Reconsulta realizada con éxito"_s) << c.name;
        for (const QString& column : TableLayout::serviciosRedTevo().columns) {
            if (own.contains(column)) {
                continue;
            }
            if (c.notAnswered.contains(column)) {
                EXPECT_NE(payment.value(column), u"<NULL>"_s)
                    << c.name << ": the payment has no " << column.toStdString();
                EXPECT_EQ(requeried.value(column), u"<NULL>"_s) << c.name << ": " << column.toStdString();
            } else {
                EXPECT_EQ(requeried.value(column), payment.value(column)) << c.name << ": " << column.toStdString();
            }
        }

        // Nothing printed, no drawer, the cash journal as it was.
        EXPECT_EQ(ticketBytes(), QByteArray()) << c.name;
        // The whole cash row, amount and concept, must equal the one read before the re-query.
        EXPECT_EQ(cashEntry(referencia), cashBefore) << c.name;
        const ServicesForm& shown = window.lastShown;
        EXPECT_EQ(shown.lblEstadoTransaccion, u"Reconsulta realizada con éxito"_s) << c.name;
        EXPECT_EQ(shown.lblANombreDe, payment.value(u"NOMBRE"_s)) << c.name;
        EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty()) << c.name;
        EXPECT_FALSE(shown.btnPagaTransaccionVisible) << c.name;
        // The reader's service-reading flag must be off again once the re-query ends.
        EXPECT_FALSE(reader.lecturaServicios) << c.name;
    }

    // JASEC's own transaction number is told, never taken for the journal's key.
    const FieldRow jasec = database->readOne(u"select CONSECUTIVO_TRANSACCION from SERVICIOS_REDTEVO where "
                                             "TIPO_TRANSACCION = 'Reconsulta' and COD_SERVICIO = '23'"_s);
    // 88231 is the transaction number the simulator gives JASEC's re-query; the row takes its own
    // consecutive instead.
    EXPECT_NE(jasec.at(0).asInt64(), 88231);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = 88231"_s), 0);
    // The simulator is never reset in this test, so the count covers every case: one re-query
    // request each.
    EXPECT_EQ(sent(u"ReconsultaServicio"_s).size(), static_cast<qsizetype>(std::size(cases)));
}

TEST_F(ServiceFollowUpTest, JasecsTransactionNumberIsLoggedWithTheRowsOwn)
{
    // The log line must carry both JASEC's number and the consecutive the row actually got.
    pay({3, 0, u"102938"_s});
    requery({3, 0, u"102938"_s});
    const qint64 consecutivo
        = database
              ->readOne(u"select CONSECUTIVO_TRANSACCION from SERVICIOS_REDTEVO where TIPO_TRANSACCION = "
                        "'Reconsulta'"_s)
              .at(0)
              .asInt64();
    EXPECT_TRUE(logged(u"Consecutivo Transaccion de JASEC 88231, reconsulta "_s + QString::number(consecutivo)))
        << window.logged.join(u" | "_s).toStdString();
}

TEST_F(ServiceFollowUpTest, TheReQuerysAnswerDecidesWhatIsShownAndStored)
{
    const Customer esph {5, 1, u"556677"_s};
    const QString answer = u"<Servicio>22</Servicio><TipoLlave>2</TipoLlave><Llave>556677</Llave>"
                           "<Moneda>CRC</Moneda><Monto>9100.00</Monto><Referencia>%1</Referencia>"
                           "<ErrorCodigo>%2</ErrorCodigo><ErrorDesc>Estado %2</ErrorDesc><FechaPago/>"
                           "<Comision/><Adicional>%3</Adicional><Estado/>"_s;
    // Each case scripts one re-query answer: a sales-tax item replaces any other tax item in
    // IMPUESTO, no sales tax leaves it NULL, code 60 is shown as a refusal and a non-numeric code
    // raises the failure message.
    const struct {
        const char* name;
        QString code;
        QString items;
        QString impuesto; // as stored
        QString message;
    } cases[] = {
        {"the sales tax replaces every tax", u"00"_s,
            item(u"impuesto"_s, u"1500.00"_s) + item(u"IMPUESTO DE VENTAS"_s, u"1040.00"_s), u"1040.00"_s, {}},
        {"without the sales tax, none", u"00"_s, item(u"impuesto"_s, u"1500.00"_s), u"<NULL>"_s, {}},
        {"refused", u"60"_s, QString(), u"<NULL>"_s, {}},
        {"letters", u"OK"_s, QString(), u"<NULL>"_s, kRequeryFailed + u"'OK' no es un valor entero válido"_s},
    };
    window.drawer = true;
    // A single payment serves every case; each re-query adds a newer row, so whole reads the one
    // this case stored.
    const QString referencia = pay(esph);
    for (const auto& c : cases) {
        dialogs.messages.clear();
        QFile::remove(session->puertoTicket);
        scriptAnswer(u"ReconsultaServicio"_s, answer.arg(referencia, c.code, c.items));

        requery(esph);

        const QHash<QString, QString> stored = whole(u"Reconsulta"_s);
        EXPECT_EQ(stored.value(u"COD_ERROR"_s), c.code) << c.name;
        EXPECT_EQ(stored.value(u"MONTO"_s), u"9100.00"_s) << c.name;
        EXPECT_EQ(stored.value(u"IMPUESTO"_s), c.impuesto) << c.name;
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.name;
        if (c.code == u"00"_s) {
            EXPECT_EQ(window.lastShown.lblMonto, u"¢9100.00"_s) << c.name;
        }
        if (c.code == u"60"_s) {
            // The refusal shows the answer's ErrorDesc, here "Estado 60".
            EXPECT_EQ(window.lastShown.lblSinRecibos, u"Estado 60"_s) << c.name;
        }
        // An error leaves the payment in the grid, to be asked again.
        EXPECT_EQ(datos->TFiltraServiciosRedTevo.isEmpty(), c.message.isEmpty()) << c.name;
        EXPECT_EQ(ticketBytes(), QByteArray()) << c.name;
    }
}

// Each case makes the step's call fail in its own way and checks the message, the log's last line,
// the number of requests sent, that no row was written, that the payment is still charged and
// whether the grid was emptied.
TEST_F(ServiceFollowUpTest, EachFailureOfTheServiceIsToldWithTheRowsAndTabEachStepLeaves)
{
    enum Step { Reversal, Requery };
    const struct {
        const char* name;
        Step step;
        QJsonObject script; // for the step's own operation when it names none
        QString message; // the start of it
        int requests; // of the step's operation
        bool gridEmptied;
        // Queued twice so a retried call meets the same script again.
        int times = 1; // the script is queued so many times
    } cases[] = {
        {"reversal's ping fault", Reversal,
            {{u"operation"_s, u"Ping"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"caído"_s}}}},
            RedTevoConnection::kSupportMessage, 0, false},
        {"reversal fault", Reversal, {{u"fault"_s, QJsonObject {{u"string"_s, u"Error interno"_s}}}},
            kReversalFailed + u"Error interno"_s, 1, true},
        {"reversal HTTP error", Reversal, {{u"httpStatus"_s, 500}}, kReversalFailed, 1, true},
        {"reversal time-out", Reversal, {{u"delayMs"_s, 2500}}, kReversalFailed, 1, true},
        // Never sent twice: the network may have reversed it already.
        {"reversal dropped", Reversal, {{u"drop"_s, true}}, kReversalFailed, 1, true},
        {"reversal malformed", Reversal, {{u"malformed"_s, true}}, kReversalFailed, 1, true},
        {"re-query's ping fault", Requery,
            {{u"operation"_s, u"Ping"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"caído"_s}}}},
            RedTevoConnection::kSupportMessage, 0, false},
        {"re-query fault", Requery, {{u"fault"_s, QJsonObject {{u"string"_s, u"Error interno"_s}}}},
            kRequeryFailed + u"Error interno"_s, 1, false},
        {"re-query HTTP error", Requery, {{u"httpStatus"_s, 500}}, kRequeryFailed, 1, false},
        {"re-query time-out", Requery, {{u"delayMs"_s, 2500}}, kRequeryFailed, 1, false},
        // A question may be asked again on a new connection; it is dropped again.
        {"re-query dropped", Requery, {{u"drop"_s, true}}, kRequeryFailed, 2, false, 2},
        {"re-query malformed", Requery, {{u"malformed"_s, true}}, kRequeryFailed, 1, false},
    };
    const Customer customer {0, 0, u"24451010"_s};
    for (const auto& c : cases) {
        sandbox->reset();
        database->execute(u"delete from SERVICIOS_REDTEVO"_s);
        database->execute(u"delete from CAJA_DIARIA"_s);
        const QString referencia = pay(customer);
        dialogs.messages.clear();
        window.logged.clear();
        const QString operation = c.step == Reversal ? u"ReversarServicio"_s : u"ReconsultaServicio"_s;
        QJsonObject script = c.script;
        // A case that names no operation targets the step's own; the ping cases name Ping, so the
        // step's call is never sent.
        if (!script.contains(u"operation"_s)) {
            script.insert(u"operation"_s, operation);
        }
        script.insert(u"service"_s, u"servicios"_s);
        for (int time = 0; time < c.times; ++time) {
            sandbox->scriptNext(script);
        }

        if (c.step == Reversal) {
            reverse(customer);
        } else {
            requery(customer);
        }

        ASSERT_EQ(dialogs.messages.size(), 1) << c.name << ": " << dialogs.messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << c.name << ": " << dialogs.messages[0].toStdString();
        // A failed ping is told with the support message and logged as "Sistema no disponible";
        // every other failure ends with "Operacion no concluyo exitosamente.".
        const bool pinged = c.message == RedTevoConnection::kSupportMessage;
        EXPECT_TRUE(window.logged.last().endsWith(
            pinged ? u"Sistema no disponible"_s : u"Operacion no concluyo exitosamente."_s))
            << c.name;
        // A dropped re-query is sent twice and fails both times; a dropped reversal is sent only
        // once.
        EXPECT_EQ(sent(operation).size(), c.requests) << c.name;
        // No row for a question that got no answer, and the payment still charged.
        EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION in ('Reversion', 'Reconsulta')"_s), 0) << c.name;
        // The payment's 8412.85 is still charged after every failure.
        EXPECT_EQ(cashEntry(referencia).at(0).asCurrency(), Currency::fromScaled(841285, -2)) << c.name;
        // A failed reversal empties the grid once its request has been sent, a failed re-query
        // keeps it, and a failed ping leaves it in both steps.
        EXPECT_EQ(datos->TFiltraServiciosRedTevo.isEmpty(), c.gridEmptied) << c.name;
        EXPECT_TRUE(window.lastShown.btnProcesarCSEnabled) << c.name;
        EXPECT_FALSE(reader.lecturaServicios) << c.name;
    }
}

TEST_F(ServiceFollowUpTest, ARowTheJournalRefusesIsNeverStoredLater)
{
    // The server refuses one answer's row, as it would one it has no room or lock for.
    const QString refused = u"Reversión que el historial rechaza"_s;
    // The check constraint rejects exactly one description, so the database refuses the reversal
    // row scripted below and accepts every other.
    database->execute(u"alter table SERVICIOS_REDTEVO add constraint RECHAZA_UNA_REVERSION check "
                      "(ERROR_DESCRIPCION is distinct from '"_s
        + refused + u"')"_s);
    // The station is started only after the constraint is in place.
    start();
    const Customer customer {0, 0, u"24451010"_s};
    const QString referencia = pay(customer);
    scriptAnswer(u"ReversarServicio"_s,
        u"<Servicio>25</Servicio><Llave>24451010</Llave><Monto>8412.85</Monto><Referencia>%1</Referencia>"
        "<ErrorCodigo>00</ErrorCodigo><ErrorDes>%2</ErrorDes><FechaReversion/><Adicional/>"_s.arg(referencia, refused));
    reverse(customer);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The rejected row is reported as a failed reversal, and the cash entry stays charged.
    EXPECT_TRUE(dialogs.messages[0].startsWith(kReversalFailed)) << dialogs.messages[0].toStdString();
    EXPECT_EQ(cashEntry(referencia).at(0).asCurrency(), Currency::fromScaled(841285, -2));

    // The next row stored is the next operation's alone.
    requery(customer);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion'"_s), 0);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s), 1);
    EXPECT_EQ(whole(u"Reconsulta"_s).value(u"ERROR_DESCRIPCION"_s), u"Reconsulta realizada con éxito"_s);
}

} // namespace
