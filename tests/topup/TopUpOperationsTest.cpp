// The top-up steps against the simulated network over HTTP, the local Firebird server and a
// real ticket file, with the cashier's answers scripted.
#include "CashDrawer.h"
#include "IniFile.h"
#include "KPZws_recargas.h"
#include "PendingOperations.h"
#include "PrinterFifo.h"
#include "RedTevoConnection.h"
#include "Report.h"
#include "ScriptedFlowWindow.h"
#include "SoapBinding.h"
#include "StationFlowSuite.h"
#include "TopUpHistory.h"
#include "TopUpHost.h"
#include "TopUpOperations.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace {

// The exact text the amount check shows. The cases at 99 and 25001 expect it and 100 and 25000
// pass, so both ends of the range are accepted.
const QString kRangeText = u"El monto a recargar debe ser entre ¢100 y ¢25000 colones."_s;
// The log line that ends a sale whose ProcesoGeneral request failed after the ping succeeded. A
// failed ping ends on "Sistema no disponible" instead.
const QString kConnectionError = u"Error de conexión, no se puede continuar con la operación"_s;
// The fixed clock given to the suite. The request's Fecha "12/12/2026", the ticket's "Hora:
// 09:15:30" and every recorded timestamp below are compared against it.
const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 15, 30));

// The window around the top-up steps: records what it was asked to show; of the confirmation
// dialog's actions only the sale reaches the steps.
class ScriptedWindow : public ScriptedFlowWindow<TopUpHost> {
public:
    // Only the latest form is kept, so every check reads the state left by the last refresh.
    void showForm(const TopUpForm& form) override { lastShown = form; }
    // Each report's variables are appended in order, so a count of reports shows how many graphic
    // receipts were produced.
    void showReport(const Report& report) override { reports.append(report.variables()); }

    // The host questions get fixed answers, and the service-payment hooks below do nothing, since
    // only top-ups run through this window.
    QString keyLabelCaption() const override { return u"Teléfono"_s; }
    QString keyText() const override { return {}; }
    void selectFirstService() override { }
    void LimpiaPestanaCobroServicios(int) override { }
    bool modoReversion() const override { return false; }
    void setLecturaServicios(bool) override { }
    // This pointer must be set before the confirmation dialog can sell; makeFlows sets it each
    // time the operations are rebuilt.
    void RealizarRecarga() override { operations->RealizarRecarga(); }
    void PagarServicio(
        const QString&, const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
    }
    void ReversionarServicio(const QString&, const QString&, const QString&) override { }
    void ReconsultarServicio(const QString&, const QString&, const QString&, const QString&) override { }

    // Not owned: it points into the fixture's unique_ptr and is refreshed by makeFlows.
    TopUpOperations* operations = nullptr;
    // Holds a default form until the first showForm call.
    TopUpForm lastShown;
    // One entry per showReport call.
    QList<ReportVariables> reports;
};

// Each test gets a fresh TopUpOperations over the suite's database, session, journal, pending
// store and confirmation dialog. The window and the dialog are wired to one another, so the clicks
// made here run the whole sale.
class TopUpOperationsTest : public StationFlowSuite {
protected:
    TopUpOperationsTest()
        : StationFlowSuite(kNow)
    {
    }

    // The confirmation dialog opens its modals through the scripted window, so Answer, onModal and
    // the modal count apply to it.
    ConfirmationHost& dialogHost() override { return window; }
    // Only the operations are released here; the window keeps its pointers until makeFlows sets
    // them again.
    void dropFlows() override { operations.reset(); }
    // Tests that change CONFIG call start() before selling, and a rebuild of the flows through
    // this method is what makes the new settings reach the operations.
    void makeFlows() override
    {
        // The parts are handed over from the suite's members. The binding and the window are
        // fixture members declared before operations, so they are destroyed after it.
        operations = std::make_unique<TopUpOperations>(window,
            TopUpOperations::Parts {
                *datos, *session, *cashJournal, *pending, *confirmation, binding, reader, dialogs, clock, formats});
        // Both pointers are set after construction because the operations must exist before the
        // window can forward RealizarRecarga to them.
        window.confirmation = confirmation.get();
        window.operations = operations.get();
    }

    // Returns the live form by reference, so the fields written here are what the next click
    // reads.
    TopUpForm& form() { return operations->form(); }

    // The carrier is a zero-based list index that goes out one higher: index 0 is sent as Servicio
    // "1", index 1 as "2" and index 2 as "3".
    void enterSale(int carrier, const QString& amount, const QString& telephone)
    {
        // The operation is set every time because earlier steps in a test may have switched the
        // form to a re-query or a balance.
        form().cbOperacion = TopUpForm::kRecarga;
        form().operacionText = u"Recarga"_s;
        form().cbServicio = carrier;
        form().cbImporte = amount;
        form().edTelefono = telephone;
    }

    // The values of the ProcesoGeneral requests the simulator received, in order.
    static QList<QHash<QString, QString>> topUpRequests()
    {
        QList<QHash<QString, QString>> found;
        // Captures each simple element's local name, dropping any prefix, together with its text;
        // an element holding other elements does not match, since the text may not contain '<'.
        // For example, "<ns1:Monto>700</ns1:Monto>" gives Monto → 700. The static makes it compile
        // once.
        static const QRegularExpression field(u"<(?:\\w+:)?(\\w+)>([^<]*)</"_s);
        for (const auto& request : sandbox->requests()) {
            const QString body = QString::fromUtf8(request.body);
            // Skips GET requests and any POST that does not carry ProcesoGeneral, such as the
            // ping.
            if (request.method != u"POST"_s || !body.contains(u"ProcesoGeneral"_s)) {
                continue;
            }
            QHash<QString, QString> values;
            for (const auto& match : field.globalMatch(body)) {
                // If a name repeats, insert keeps the later value.
                values.insert(match.captured(1), match.captured(2));
            }
            found.append(values);
        }
        return found;
    }

    // Returns the row with the highest ID_TRANSACCION, with its fields in the order the columns
    // are listed, so callers read them by position.
    FieldRow journalRow(const QString& columns) const
    {
        return database->readOne(
            u"select first 1 "_s + columns + u" from TRANSACCIONES_RED_TEVO order by ID_TRANSACCION desc"_s);
    }

    // Each pair becomes an unprefixed element inside ProcesoGeneralResponse, in the given order
    // and without escaping. For example, {{"Monto","1000"}} gives <Monto>1000</Monto>.
    static QString answerEnvelope(const QList<QPair<QString, QString>>& outputs)
    {
        QString body;
        for (const auto& [name, value] : outputs) {
            // Both occurrences of %1 take the name, so the opening and closing tags always match.
            body += u"<%1>%2</%1>"_s.arg(name, value);
        }
        return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
               "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
               "<ProcesoGeneralResponse xmlns=\"http://ws.redtevo.cr/TEVO-QUIRANTE/\">%1</ProcesoGeneralResponse>"
               "</SOAP-ENV:Body></SOAP-ENV:Envelope>"_s.arg(body);
    }

    // The raw envelope is queued as the simulator's answer to the next ProcesoGeneral call; the
    // operation key leaves the ping to be answered as usual.
    static void scriptAnswer(const QList<QPair<QString, QString>>& outputs)
    {
        sandbox->scriptNext(QJsonObject {
            {u"operation"_s, u"ProcesoGeneral"_s}, {u"service"_s, u"recargas"_s}, {u"raw"_s, answerEnvelope(outputs)}});
    }

    // Declared before operations, so it is built first and outlives the operations that use it.
    SoapBinding binding {u"HTTPRIO1"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), transport, reader};
    ScriptedWindow window;
    // Null until makeFlows runs.
    std::unique_ptr<TopUpOperations> operations;
};

TEST_F(TopUpOperationsTest, AmountsOutsideTheRangeAndMissingEntriesSendNothing)
{
    const struct {
        QString amount;
        QString telephone;
        bool confirmed; // reached the confirmation dialog
        QString title;
        QString text;
    } cases[] = {
        {u"99"_s, u"88881234"_s, false, u"Error en el Monto de la Recarga"_s, kRangeText},
        {u"100"_s, u"88881234"_s, true, {}, {}},
        {u"25000"_s, u"88881234"_s, true, {}, {}},
        {u"25001"_s, u"88881234"_s, false, u"Error en el Monto de la Recarga"_s, kRangeText},
        {u"1000"_s, QString(), false, u"Error en el número de telefono."_s,
            u"Faltan datos para realizar la operación."_s},
        // An emptied "Libre" or a typed word is no whole number: the cashier sees the conversion error.
        {QString(), u"88881234"_s, false, QString(), u"'' no es un valor entero válido"_s},
        {u"mil"_s, u"88881234"_s, false, QString(), u"'mil' no es un valor entero válido"_s},
        // Only decimal digits: what would reach the network and the ticket as typed is refused.
        {u"$3E8"_s, u"88881234"_s, false, QString(), u"'$3E8' no es un valor entero válido"_s},
        {u"0x3e8"_s, u"88881234"_s, false, QString(), u"'0x3e8' no es un valor entero válido"_s},
        {u"+1000"_s, u"88881234"_s, false, QString(), u"'+1000' no es un valor entero válido"_s},
        {u"1 000"_s, u"88881234"_s, false, QString(), u"'1 000' no es un valor entero válido"_s},
    };
    // Leave closes the confirmation dialog without selling, so even the amounts that pass send
    // nothing.
    window.answer = ScriptedWindow::Answer::Leave;
    for (const auto& c : cases) {
        // The messages, boxes and modal count are reset for each case, so every expectation sees
        // only what that case produced.
        dialogs.messages.clear();
        dialogs.boxes.clear();
        window.modals = 0;
        // Carrier index 0 is used throughout; only the amount and the telephone vary.
        enterSale(0, c.amount, c.telephone);
        operations->btnAceptarClick();
        // One modal means the confirmation dialog was reached; a refused entry opens none.
        EXPECT_EQ(window.modals, c.confirmed ? 1 : 0) << c.amount.toStdString();
        if (c.confirmed) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << c.amount.toStdString();
            // The label wraps the amount as typed, e.g. "100" becomes "¢100 colones".
            EXPECT_EQ(confirmation->state().lblMontoRecarga, u"¢"_s + c.amount + u" colones"_s);
            EXPECT_EQ(confirmation->state().lblTelefonoRecarga, c.telephone);
        } else {
            // Exactly one message is required, and the ASSERT makes sure boxes.at(0) is read only
            // after that has held.
            ASSERT_EQ(dialogs.messages, QStringList {c.text}) << c.amount.toStdString();
            // The conversion errors carry no title, so only the range and telephone warnings have
            // their title and icon checked.
            if (!c.title.isEmpty()) {
                EXPECT_EQ(dialogs.boxes.at(0).title, c.title);
                EXPECT_EQ(dialogs.boxes.at(0).icon, Dialogs::Icon::Warning);
            }
        }
    }
    // "Salir" in the dialog sends nothing either.
    EXPECT_TRUE(sandbox->requests().isEmpty());
    // count is the suite's row counter; no journal row may exist after all the cases.
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 0);
}

TEST_F(TopUpOperationsTest, ATypedAmountGoesOutAsTheNumberItWasReadAs)
{
    // Surrounding spaces and a leading zero are accepted, and the value goes on as the number
    // read: " 0700 " is shown, sent, charged and printed as 700.
    enterSale(0, u" 0700 "_s, u"88881234"_s);
    operations->btnAceptarClick();

    EXPECT_EQ(confirmation->state().lblMontoRecarga, u"¢700 colones"_s);
    const auto requests = topUpRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].value(u"Monto"_s), u"700"_s);
    EXPECT_EQ(
        database->readOne(u"select IMPORTE_EFECTIVO from CAJA_DIARIA"_s)[0].asCurrency(), Currency::fromScaled(700, 0));
    // The amount is on the ticket's second line.
    const QList<QByteArray> lines = ticketBytes().split('\n');
    ASSERT_GE(lines.size(), 2);
    // The literal is split after the escape because \x would otherwise swallow the hex digits 7, 0
    // and 0 that follow it.
    EXPECT_EQ(lines[1].trimmed(),
        "Monto de Recarga: \x9B"
        "700");
}

TEST_F(TopUpOperationsTest, LibreEmptiesTheAmountForTheCashierToType)
{
    // Selecting "Libre" must clear both the text and the selection; an index of -1 leaves no item
    // chosen.
    form().cbImporte = u"Libre"_s;
    form().cbImporteIndex = 7;
    operations->cbImporteSelect();
    EXPECT_EQ(window.lastShown.cbImporte, QString());
    EXPECT_EQ(window.lastShown.cbImporteIndex, -1);
}

TEST_F(TopUpOperationsTest, ACompletedSaleIsRecordedChargedPrintedAndResetsTheEntry)
{
    // Carrier index 2 goes out as Servicio "3" and is printed and reported under that carrier's
    // name.
    enterSale(2, u"1500"_s, u"88881234"_s);
    operations->btnAceptarClick();

    // The voucher taken for the sale must be positive; it returns as Documento, COMPROBANTE,
    // REFERENCIA and on the ticket.
    const int voucher = operations->comprobante();
    ASSERT_GT(voucher, 0);
    const auto requests = topUpRequests();
    ASSERT_EQ(requests.size(), 1);
    // Fecha is kNow's date written day/month/year.
    const QHash<QString, QString> expected = {{u"Operacion"_s, u"Recarga"_s}, {u"Servicio"_s, u"3"_s},
        {u"Telefono"_s, u"88881234"_s}, {u"Monto"_s, u"1500"_s}, {u"Vendedor"_s, u"cajero1"_s},
        {u"Documento"_s, QString::number(voucher)}, {u"Fecha"_s, u"12/12/2026"_s}, {u"Entidad"_s, u"1001"_s},
        {u"Usuario"_s, u"demo.cajero"_s}, {u"Clave"_s, u"Tevo2026"_s}};
    // Only the listed keys are compared; any other field in the request is ignored.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_EQ(requests[0].value(it.key()), it.value()) << it.key().toStdString();
    }

    const FieldRow row = journalRow(u"TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COMPROBANTE, RECARGA_ESTADO, "
                                    "USUARIO_LOGUEADO, COD_VENDEDOR, COMISION, ERROR_CODIGO"_s);
    EXPECT_EQ(row[0].asString(), u"Recarga"_s);
    EXPECT_EQ(row[1].asInteger(), 3);
    EXPECT_EQ(row[2].asInteger(), 88881234);
    EXPECT_EQ(row[3].asCurrency(), Currency::fromScaled(1500, 0));
    EXPECT_EQ(row[4].asInteger(), voucher);
    // State 2 is the completed one, which is charged, as the outcome cases below show.
    EXPECT_EQ(row[5].asInteger(), 2);
    EXPECT_EQ(row[6].asString(), u"cajero1"_s);
    EXPECT_EQ(row[7].asString(), u"cajero1"_s);
    EXPECT_EQ(row[8].asCurrency(), Currency::fromScaled(45, 0));
    EXPECT_EQ(row[9].asInteger(), 0);

    // Exactly one cash row is expected, and its concept text combines the telephone and the
    // voucher.
    const FieldRow cash = database->readOne(u"select CODIGO_MOVIMIENTO, IMPORTE_EFECTIVO, CONCEPTO from CAJA_DIARIA"_s);
    EXPECT_EQ(cash[0].asInteger(), 8);
    EXPECT_EQ(cash[1].asCurrency(), Currency::fromScaled(1500, 0));
    EXPECT_EQ(
        cash[2].asString(), u"Recarga Red Tevo, telefono: 88881234, Nº Comprobante: "_s + QString::number(voucher));
    // Remembered before it left, settled once its answer was recorded.
    const FieldRow remembered
        = database->readOne(u"select OPERACION, COD_SERVICIO, REFERENCIA, LLAVE, MONTO, ESTADO, USUARIO, FECHA_HORA "
                            "from REDTEVO_PENDIENTES"_s);
    EXPECT_EQ(remembered[0].asString(), u"Recarga"_s);
    EXPECT_EQ(remembered[1].asString(), u"3"_s);
    EXPECT_EQ(remembered[2].asString(), QString::number(voucher));
    EXPECT_EQ(remembered[3].asString(), u"88881234"_s);
    EXPECT_EQ(remembered[4].asString(), u"1500"_s);
    // The pending row was written as 'Enviada' before sending and is updated to 'Registrada' once
    // the answer was stored; the failure cases below find it still 'Enviada'.
    EXPECT_EQ(remembered[5].asString(), u"Registrada"_s);
    EXPECT_EQ(remembered[6].asString(), u"cajero1"_s);
    EXPECT_EQ(remembered[7].asDateTime(), kNow);

    // The print question is the only box a completed sale shows.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Atención"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"¿Desea imprimir el comprobante?"_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Question);

    // Splitting on '\n' leaves each line's '\r', which is why the lines are compared with it or
    // trimmed.
    const QList<QByteArray> lines = ticketBytes().split('\n');
    ASSERT_GE(lines.size(), 15);
    EXPECT_TRUE(lines[0].contains("Full Movil Prepago"));
    // The amount line is indented by eight spaces.
    EXPECT_EQ(lines[1],
        QByteArray(8, ' ')
            + "Monto de Recarga: \x9B"
              "1500\r");
    EXPECT_EQ(lines[5], "Hora: 09:15:30\r");
    // The last checked line ends with the telephone after a fixed prefix, a dash and the voucher.
    EXPECT_EQ(lines[14].trimmed(), "50688881234-" + QByteArray::number(voucher));

    const TopUpForm& shown = window.lastShown;
    EXPECT_EQ(shown.logBackground, TopUpForm::LogBackground::Success);
    EXPECT_EQ(shown.edNumComprobante, QString::number(voucher));
    EXPECT_EQ(shown.edFecha, u"12/12/2026"_s);
    EXPECT_EQ(shown.edTelefonoResult, u"88881234"_s);
    // The log keeps the order of the steps: connection check, connection result, transaction
    // result.
    EXPECT_TRUE(shown.meDetalle.at(0).endsWith(u"Verificando conexión"_s));
    EXPECT_TRUE(shown.meDetalle.at(1).endsWith(u"Conexión exitosa"_s));
    EXPECT_TRUE(shown.meDetalle.at(2).endsWith(u"Transacción exitosa"_s));
    // The ticket ends with the entry back at its start.
    EXPECT_EQ(shown.cbServicio, 0);
    EXPECT_EQ(shown.cbImporte, u"1000"_s);
    EXPECT_EQ(shown.edTelefono, QString());
    // Two separate busy spans, each set and then cleared, are what a full sale with a printed
    // ticket shows.
    EXPECT_EQ(window.busyChanges, (QList<bool> {true, false, true, false}));
}

TEST_F(TopUpOperationsTest, NoToThePrintQuestionStillChargesAndOpensTheDrawer)
{
    // The scripted answer to the print question is No.
    dialogs.answers = {false};
    window.drawer = true;
    enterSale(0, u"2000"_s, u"88884444"_s);
    operations->btnAceptarClick();

    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    // The drawer's pulse is all the port received: no ticket was printed.
    EXPECT_EQ(ticketBytes(), CashDrawer::command(u"TM-T88"_s) + "\r\n");
    // With no ticket printed, the entry is not reset, unlike the printed sale above.
    EXPECT_EQ(window.lastShown.edTelefono, u"88884444"_s);
    EXPECT_EQ(window.lastShown.cbImporte, u"2000"_s);
}

TEST_F(TopUpOperationsTest, WithoutTicketsTheGraphicReceiptIsShownAndTheEntryKept)
{
    // start() rebuilds the flows so the 'N' is read before the sale.
    database->execute(u"update CONFIG set EMITE_TICKET = 'N'"_s);
    start();
    enterSale(2, u"5000"_s, u"88886666"_s);
    operations->btnAceptarClick();

    // One graphic receipt replaces the ticket, and the port stays empty.
    ASSERT_EQ(window.reports.size(), 1);
    const ReportVariables& variables = window.reports[0];
    EXPECT_EQ(variables.value(u"Telefonica"_s), u"Full Movil"_s);
    EXPECT_EQ(variables.value(u"Monto"_s), u"5000"_s);
    EXPECT_EQ(variables.value(u"Comprobante"_s), QString::number(operations->comprobante()));
    EXPECT_EQ(variables.value(u"Red_Tevo_Entidad"_s), u"1001"_s);
    EXPECT_EQ(variables.value(u"Hora"_s), u"09:15:30"_s);
    EXPECT_EQ(variables.value(u"vSignoMoneda"_s), u"¢"_s);
    EXPECT_TRUE(ticketBytes().isEmpty());
    EXPECT_EQ(window.lastShown.edTelefono, u"88886666"_s);
}

TEST_F(TopUpOperationsTest, ReQueryAndBalanceSendWhatTheyNeed)
{
    enterSale(1, u"1000"_s, u"88887777"_s);
    operations->btnAceptarClick();
    const int voucher = operations->comprobante();
    // The print question from the sale is dropped, so the box check below sees only what came
    // after it.
    dialogs.boxes.clear();

    // The re-query still sends the hidden carrier and telephone.
    form().cbOperacion = TopUpForm::kReconsulta;
    form().operacionText = u"Reconsulta"_s;
    // The click switches the form to the re-query layout: a document field appears and the sale
    // fields are hidden.
    operations->cbOperacionClick();
    EXPECT_TRUE(window.lastShown.edDocumentoVisible);
    EXPECT_FALSE(window.lastShown.saleFieldsVisible);
    EXPECT_EQ(window.lastShown.lbDocCaption, u"Nº Comprobante"_s);
    // The carrier and telephone are still set while hidden, because the re-query sends them.
    form().cbServicio = 1;
    form().edTelefono = u"88887777"_s;
    operations->btnAceptarClick();
    // Without a document the click is refused with a message and sends nothing; the total of three
    // requests below confirms it.
    EXPECT_EQ(dialogs.messages, QStringList {u"Debe ingresar un comprobante."_s});
    form().edDocumento = QString::number(voucher);
    operations->btnAceptarClick();

    // The balance is shown before its row is written.
    int rowsWhenShown = -1;
    // onModal runs while the balance dialog is open, recording how many journal rows existed at
    // that moment.
    window.answer = ScriptedWindow::Answer::Leave;
    window.onModal = [&] { rowsWhenShown = count(u"TRANSACCIONES_RED_TEVO"_s); };
    form().cbOperacion = TopUpForm::kConsultaSaldo;
    form().operacionText = u"Consulta saldo"_s;
    operations->cbOperacionClick();
    operations->btnAceptarClick();

    const auto requests = topUpRequests();
    // The requests are the sale, the re-query and the balance.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].value(u"Operacion"_s), u"Reconsulta"_s);
    EXPECT_EQ(requests[1].value(u"Documento"_s), QString::number(voucher));
    EXPECT_EQ(requests[1].value(u"Monto"_s), u"0"_s);
    EXPECT_EQ(requests[1].value(u"Telefono"_s), u"88887777"_s);
    // Carrier index 1 goes out as "2".
    EXPECT_EQ(requests[1].value(u"Servicio"_s), u"2"_s);
    EXPECT_EQ(requests[2].value(u"Operacion"_s), u"Saldo"_s);
    // A balance sends zero for both the document and the amount.
    EXPECT_EQ(requests[2].value(u"Documento"_s), u"0"_s);
    EXPECT_EQ(requests[2].value(u"Monto"_s), u"0"_s);

    // Two rows, the sale and the re-query, existed while the balance was shown, and its own row
    // came after, giving three.
    EXPECT_EQ(rowsWhenShown, 2);
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 3);
    EXPECT_EQ(confirmation->state().lblLeyendaSaldo, u"Monto Disponible Para Recargas"_s);
    // The balance is shown with thousands separators and two decimals.
    EXPECT_EQ(confirmation->state().lblSaldoDisponible, u"¢249,000.00"_s);
    // Neither asks to print nor charges anything.
    EXPECT_TRUE(dialogs.boxes.size() == 1 && dialogs.boxes[0].title == u"Atención"_s);
    // Only the sale was charged.
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);

    const FieldRow requery = database->readOne(
        u"select FECHA, COMPROBANTE, RECARGA_ESTADO from TRANSACCIONES_RED_TEVO where TIPO_TRANSACCION = 'Reconsulta'"_s);
    // The day of the re-query, read from the short date.
    EXPECT_EQ(requery[0].asDateTime(), QDateTime(kNow.date(), QTime(0, 0)));
    EXPECT_EQ(requery[1].asInteger(), voucher);
    // The re-query stores the state from its answer, here the completed 2, under the original
    // voucher.
    EXPECT_EQ(requery[2].asInteger(), 2);
}

TEST_F(TopUpOperationsTest, TheAnswersStateDecidesTheOutcome)
{
    const struct {
        const char* name;
        QString telephone;
        // A "-" leaves the simulator to answer on its own; any other value, even an empty one, is
        // scripted as RecargaEstado.
        QString scriptedState; // "-" for the network's own answer
        int storedState;
        bool charged;
    } cases[] = {
        {"completed", u"88881111"_s, u"-"_s, 2, true},
        {"failed", u"88005555"_s, u"-"_s, 5, false},
        {"not verified", u"88009999"_s, u"-"_s, 99, false},
        {"no state", u"88882222"_s, QString(), 0, false},
    };
    for (const auto& c : cases) {
        // The cash rows and boxes are cleared on each pass so the charge and box counts belong to
        // one case only.
        database->execute(u"delete from CAJA_DIARIA"_s);
        dialogs.boxes.clear();
        if (c.scriptedState != u"-"_s) {
            // An empty QString yields an empty RecargaEstado element, which is stored as 0.
            scriptAnswer({{u"Operacion"_s, u"Recarga"_s}, {u"Servicio"_s, u"1"_s}, {u"Telefono"_s, c.telephone},
                {u"Monto"_s, u"1000"_s}, {u"Documento"_s, u"1"_s}, {u"ErrorCodigo"_s, u"0"_s},
                {u"ErrorDes"_s, u"Sin estado"_s}, {u"RecargaEstado"_s, c.scriptedState}});
        }
        enterSale(0, u"1000"_s, c.telephone);
        operations->btnAceptarClick();

        // Only state 2 is charged; 5, 99 and 0 are all handled as a failed sale.
        EXPECT_EQ(journalRow(u"RECARGA_ESTADO"_s)[0].asInteger(), c.storedState) << c.name;
        EXPECT_EQ(count(u"CAJA_DIARIA"_s), c.charged ? 1 : 0) << c.name;
        // Each case shows one box: the print question when charged, and the failure warning
        // otherwise.
        ASSERT_EQ(dialogs.boxes.size(), 1) << c.name;
        if (c.charged) {
            EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Question) << c.name;
        } else {
            EXPECT_EQ(dialogs.boxes[0].title, u"Recarga Fallida"_s) << c.name;
            EXPECT_EQ(dialogs.boxes[0].text,
                u"Ocurrió un error a la hora de realizar la recarga!\r\nRevise las recargas anteriores para más detalles."_s);
            EXPECT_EQ(window.lastShown.logBackground, TopUpForm::LogBackground::Failure) << c.name;
            EXPECT_TRUE(window.lastShown.logWhiteText);
            // A failed sale clears the telephone; a completed sale with a printed ticket resets
            // the entry as well.
            EXPECT_EQ(window.lastShown.edTelefono, QString()) << c.name;
        }
    }
}

TEST_F(TopUpOperationsTest, ACompletedSaleWithValuesThatDoNotConvertIsStillRecordedAndCharged)
{
    // The empty Servicio, the dashed telephone, the year-first date and the worded commission
    // cannot be converted.
    scriptAnswer({{u"Operacion"_s, u"Recarga"_s}, {u"Servicio"_s, QString()}, {u"Telefono"_s, u"8888-1234"_s},
        {u"Monto"_s, u"1000"_s}, {u"Documento"_s, u"1"_s}, {u"Fecha"_s, u"2026-12-12"_s}, {u"Comision"_s, u"treinta"_s},
        {u"ErrorCodigo"_s, u"0"_s}, {u"ErrorDes"_s, u"Transacción exitosa"_s}, {u"RecargaEstado"_s, u"2"_s},
        {u"RecargaDetalle"_s, u"Recarga exitosa"_s}});
    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();

    const FieldRow row
        = journalRow(u"COD_SERVICIO, TELEFONO, FECHA, COMISION, MONTO, RECARGA_ESTADO, RECARGA_DETALLE"_s);
    // Each value that cannot be converted is stored as null, and the sale goes on.
    EXPECT_TRUE(row[0].isNull());
    EXPECT_TRUE(row[1].isNull());
    // A date in another format is the moment of recording, so the history still lists the sale.
    EXPECT_EQ(row[2].asDateTime(), kNow);
    // The commission "treinta" is stored as null.
    EXPECT_TRUE(row[3].isNull());
    EXPECT_EQ(row[4].asCurrency(), Currency::fromScaled(1000, 0));
    EXPECT_EQ(row[5].asInteger(), 2);
    EXPECT_EQ(row[6].asString(), u"Recarga exitosa"_s);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    // These problems go to the log only, never to a dialog.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
    const QStringList& log = window.lastShown.meDetalle;
    // One log line names each field that was not valid.
    for (const QString& named : {u"Servicio"_s, u"Telefono"_s, u"Fecha"_s, u"Comision"_s}) {
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
            [&](const QString& line) { return line.contains(u" de "_s + named + u" no es válido"_s); }))
            << named.toStdString() << " not in " << log.join(u" | "_s).toStdString();
    }
    // The rejected date is quoted in the log as received.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& line) {
        return line.contains(u"\"2026-12-12\""_s);
    })) << log.join(u" | "_s).toStdString();

    // The history is filtered to today's successful sales; finding the row proves the substituted
    // FECHA falls on that day.
    TopUpHistory(*datos, dialogs, formats).Filtrar({kNow.date(), kNow.date(), {}, {}, TopUpFilters::kExitosa});
    DataSet& listed = datos->TTransaccionesRedTevo;
    listed.first();
    ASSERT_FALSE(listed.eof());
    EXPECT_EQ(listed.fieldByName(u"RECARGA_DETALLE"_s).asString(), u"Recarga exitosa"_s);
}

TEST_F(TopUpOperationsTest, APrinterThatTakesNothingStopsTheTicketOnceTheSaleIsRecorded)
{
    // As the station sets it.
    IniFile(datos->settingsPath()).writeString(u"Ticket"_s, u"TiempoEspera"_s, u"1"_s);
    session->cargarVariables();
    // The port is a FIFO that is never read and already full, so each write can only end by timing
    // out.
    const PrinterFifo printer(ticketDir.filePath(u"LPT1"_s), PrinterFifo::Reader::NeverReadsAndFull);
    session->puertoTicket = printer.path();
    window.drawer = true;
    enterSale(0, u"1000"_s, u"88881234"_s);
    QElapsedTimer timer;
    timer.start();
    operations->btnAceptarClick();

    // Far below the default ten seconds: the station's one second was waited, once.
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(dialogs.messages,
        QStringList {u"No se pudo escribir en el puerto de impresión \"%1\": %2"_s.arg(
            printer.path(), QString::fromLocal8Bit(std::generic_category().message(ETIMEDOUT)))});
    // The journal row and the charge were written before the ticket failed, and both remain.
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 1);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    // The sale stops at its ticket: the entry stays for a reprint and the drawer gets nothing.
    EXPECT_EQ(window.lastShown.edTelefono, u"88881234"_s);
}

TEST_F(TopUpOperationsTest, EachFailureOfTheServiceIsToldAndLeavesNoRow)
{
    // A ping answer whose element is the lower-case "pong" is handled as an unavailable service.
    const QString pongInLowerCase = u"<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                                    "<pong>Pong</pong></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s;
    // Once the sale has left, the till cannot know whether the network charged it.
    const QString inDoubt = RedTevoConnection::kSupportMessage + PendingOperations::kInDoubtNotice;
    const struct {
        const char* name;
        QJsonObject script;
        QString logLine;
        QString message;
    } cases[] = {
        {"ping answers pong", {{u"operation"_s, u"Ping"_s}, {u"raw"_s, pongInLowerCase}}, u"Sistema no disponible"_s,
            RedTevoConnection::kSupportMessage},
        {"ping fault", {{u"operation"_s, u"Ping"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"caído"_s}}}},
            u"Sistema no disponible"_s, RedTevoConnection::kSupportMessage},
        {"ping HTTP error", {{u"operation"_s, u"Ping"_s}, {u"httpStatus"_s, 503}}, u"Sistema no disponible"_s,
            RedTevoConnection::kSupportMessage},
        {"operation fault",
            {{u"operation"_s, u"ProcesoGeneral"_s}, {u"fault"_s, QJsonObject {{u"string"_s, u"Error interno"_s}}}},
            kConnectionError, inDoubt},
        {"operation HTTP error", {{u"operation"_s, u"ProcesoGeneral"_s}, {u"httpStatus"_s, 500}}, kConnectionError,
            inDoubt},
        {"operation time-out", {{u"operation"_s, u"ProcesoGeneral"_s}, {u"delayMs"_s, 2500}}, kConnectionError,
            inDoubt},
        {"operation malformed", {{u"operation"_s, u"ProcesoGeneral"_s}, {u"malformed"_s, true}}, kConnectionError,
            inDoubt},
        {"operation dropped", {{u"operation"_s, u"ProcesoGeneral"_s}, {u"drop"_s, true}}, kConnectionError, inDoubt},
        {"answer lost after the sale", {{u"operation"_s, u"ProcesoGeneral"_s}, {u"dropAfterApplying"_s, true}},
            kConnectionError, inDoubt},
    };
    // Each case starts with no messages and no pending rows, so the counts below belong to that
    // case alone.
    for (const auto& c : cases) {
        dialogs.messages.clear();
        database->execute(u"delete from REDTEVO_PENDIENTES"_s);
        // The script applies to the next call of the named operation only.
        sandbox->scriptNext(c.script);
        enterSale(0, u"1000"_s, u"88881234"_s);
        operations->btnAceptarClick();

        EXPECT_EQ(dialogs.messages, QStringList {c.message}) << c.name;
        // The last log line shows where the sale stopped: at the ping or at the operation.
        EXPECT_TRUE(window.lastShown.meDetalle.last().endsWith(c.logLine)) << c.name;
        EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 0) << c.name;
        EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0) << c.name;
        // A sale that left stays open, as sent, with what was sent.
        EXPECT_EQ(count(u"REDTEVO_PENDIENTES where ESTADO = 'Enviada' and OPERACION = 'Recarga' and "
                        "COD_SERVICIO = '1' and REFERENCIA = '%1' and LLAVE = '88881234' and MONTO = '1000'"_s.arg(
                            operations->comprobante())),
            c.message == inDoubt ? 1 : 0)
            << c.name;
        // No other pending row is left in either case.
        EXPECT_EQ(count(u"REDTEVO_PENDIENTES"_s), c.message == inDoubt ? 1 : 0) << c.name;
    }

    // A balance that is no amount fails its display, unrecorded.
    dialogs.messages.clear();
    // The modal count is reset so that zero shows the balance dialog never opened.
    window.modals = 0;
    scriptAnswer({{u"Operacion"_s, u"Saldo"_s}, {u"Saldo"_s, u"mucho"_s}, {u"ErrorCodigo"_s, u"0"_s}});
    form().cbOperacion = TopUpForm::kConsultaSaldo;
    // The click reads the operation set on the form directly, without cbOperacionClick.
    operations->btnAceptarClick();
    EXPECT_EQ(dialogs.messages, QStringList {RedTevoConnection::kSupportMessage});
    EXPECT_EQ(window.modals, 0);
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 0);
}

TEST_F(TopUpOperationsTest, AnUnreachableServiceIsToldAndLeavesNoRow)
{
    // Port 1 on the loopback address is used as an address where nothing answers.
    database->execute(
        u"update CONFIG set RED_TEVO_URL_CONEXION = 'http://127.0.0.1:1/kpzIntegraTEVOQUIRANTE/KPZws?wsdl'"_s);
    // The flows are rebuilt while the address is unreachable.
    start();
    // Restoring the row does not reach the flows already built, and the sale below still fails at
    // the connection check.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1'"_s.arg(sandbox->topUpWsdlLocation()));
    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();
    EXPECT_EQ(dialogs.messages, QStringList {RedTevoConnection::kSupportMessage});
    EXPECT_TRUE(window.lastShown.meDetalle.last().endsWith(u"Sistema no disponible"_s));
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 0);
}

TEST_F(TopUpOperationsTest, VouchersIncreaseAndAStoppedSaleLeavesAGap)
{
    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();
    const int first = operations->comprobante();

    // The second sale stops at the ping, after its voucher was taken.
    sandbox->scriptNext(QJsonObject {{u"operation"_s, u"Ping"_s}, {u"httpStatus"_s, 503}});
    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();
    // The stopped sale still used up a number: the vouchers go first, first + 1, first + 2.
    EXPECT_EQ(operations->comprobante(), first + 1);

    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();
    EXPECT_EQ(operations->comprobante(), first + 2);
    // Only the first and the third sales reached the network.
    EXPECT_EQ(topUpRequests().size(), 2);
}

TEST_F(TopUpOperationsTest, ASecondClickWhileTheServiceIsAskedSellsNothing)
{
    // Runs while the operations are busy with the first sale and tries all three ways in: a second
    // click, a direct sale call and the dialog's sell button.
    window.whileBusy = [this] {
        operations->btnAceptarClick();
        operations->RealizarRecarga();
        confirmation->btnRealizarTramiteClick();
    };
    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();
    // Cleared so the callback cannot fire again after this test's sale.
    window.whileBusy = nullptr;

    // Each count is one, so none of the three attempts sold a second time or opened a second
    // dialog.
    EXPECT_EQ(topUpRequests().size(), 1);
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 1);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    EXPECT_EQ(window.modals, 1);
}

} // namespace

TEST_F(TopUpOperationsTest, ASaleIsRefusedBeforeAnythingIsSentWhenTheDatabaseIsGone)
{
    // The station's connection cut, as when the server goes away.
    datos->Query_Lee.setSql(u"select current_connection as ID from rdb$database"_s);
    datos->Query_Lee.execute();
    const qint64 attachment = datos->Query_Lee.fieldByName(u"ID"_s).asInt64();
    // The query is closed before its connection is cut.
    datos->Query_Lee.close();
    // The statement runs through the suite's other connection; deleting a row from mon$attachments
    // ends that attachment on the server.
    database->execute(u"delete from mon$attachments where mon$attachment_id = %1"_s.arg(attachment));

    enterSale(0, u"1000"_s, u"88881234"_s);
    operations->btnAceptarClick();

    ASSERT_EQ(dialogs.messages.size(), 1);
    // Only the start of the message is checked, since more text may follow.
    EXPECT_TRUE(dialogs.messages[0].startsWith(u"No se pudo tomar el número de comprobante de la base de datos, así "
                                               "que la recarga no se envió a Red Tevo y no se cobró nada."_s))
        << dialogs.messages[0].toStdString();
    // With no voucher taken, nothing was sent, remembered or recorded.
    EXPECT_TRUE(topUpRequests().isEmpty());
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES"_s), 0);
    EXPECT_EQ(count(u"TRANSACCIONES_RED_TEVO"_s), 0);
}
