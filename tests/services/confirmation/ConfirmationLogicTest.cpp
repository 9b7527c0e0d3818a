/*
 * Tests ConfirmationLogic against a RecordingHost that stands in for the rest of the module. Each
 * modal show runs FormShow, keeps a copy of state() and then presses the button the test chose, so
 * a test can read back both what the cashier saw and the ordered host calls. The fixture connects
 * a data module to a per-suite database and builds the logic over the TFiltraServiciosRedTevo data
 * set, so actions read their arguments from a real journal row. One logic object serves every case
 * of a table, so each case checks that a load overwrites what the case before it left.
 */
#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "DatabaseSuite.h"
#include "RedTevoError.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The rest of the module as the dialog sees it. The modal show runs the show event, keeps what
// the cashier would see and then presses the button the test chose.
class RecordingHost : public ConfirmationHost {
public:
    // Nothing leaves the form open, Confirm clicks the action button and Leave clicks Salir.
    enum class Then { Nothing, Confirm, Leave };

    // The press happens inside this call, so a load returns only after the action or exit has run,
    // as a real modal loop would make it.
    void showModal() override
    {
        ++shows;
        logic->FormShow();
        // The copy is taken before any press, so it holds what was displayed, not what the click
        // changes afterwards.
        shown = logic->state();
        if (then == Then::Confirm) {
            logic->btnRealizarTramiteClick();
        } else if (then == Then::Leave) {
            logic->btnSalirClick();
        }
    }
    // Only recorded: nothing is hidden, so the same logic can be loaded again in the next case.
    void closeDialog() override { calls << u"close"_s; }

    QString keyLabelCaption() const override { return keyLabel; }
    QString keyText() const override { return key; }
    void selectFirstService() override { calls << u"selectFirstService"_s; }
    // The mode is kept in the text, so tests can check the order: each bill action expects mode 3
    // before it and mode 1 after it.
    void LimpiaPestanaCobroServicios(int modo) override { calls << u"LimpiaPestanaCobroServicios %1"_s.arg(modo); }
    bool modoReversion() const override { return reversion; }
    void setLecturaServicios(bool value) override
    {
        lecturaServicios = value;
        // Written as text so that kExitSteps can compare it as "lecturaServicios false".
        calls << u"lecturaServicios %1"_s.arg(value ? u"true"_s : u"false"_s);
    }

    // All four operations go through operation(), so duringOperation can throw or click in the
    // middle of any of them.
    void RealizarRecarga() override { operation(u"RealizarRecarga"_s); }
    void PagarServicio(const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& llavePago,
        const QString& monto, const QString& referencia) override
    {
        // The arguments are joined with '|' in parameter order, so a test compares the whole
        // argument list as one string, e.g. "PagarServicio
        // 25|Telefono|22223333|LP-77|18250.75|<id>".
        operation(
            u"PagarServicio "_s + QStringList {codigo, tipoLlave, llave, llavePago, monto, referencia}.join(u'|'));
    }
    void ReversionarServicio(const QString& codigo, const QString& llave, const QString& referencia) override
    {
        operation(u"ReversionarServicio "_s + QStringList {codigo, llave, referencia}.join(u'|'));
    }
    void ReconsultarServicio(
        const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& referencia) override
    {
        operation(u"ReconsultarServicio "_s + QStringList {codigo, tipoLlave, llave, referencia}.join(u'|'));
    }

    // Set by useFormats; showModal dereferences it, so it must be set before any form is loaded.
    ConfirmationLogic* logic = nullptr;
    Then then = Then::Nothing;
    QString keyLabel = u"Teléfono"_s;
    QString key;
    // Returned by modoReversion; when true the period is shown exactly as passed and the service
    // code is not read.
    bool reversion = false;
    // Starts true so a test can see Salir turn it off.
    bool lecturaServicios = true;
    // Runs inside every operation, as the operation's own message boxes would.
    std::function<void()> duringOperation;

    int shows = 0;
    // Empty until the first show; tests dereference it after loads that are expected to show.
    std::optional<ConfirmationState> shown;
    QStringList calls;

private:
    // The call is recorded before duringOperation runs, so an operation that throws still appears
    // once in calls.
    void operation(const QString& call)
    {
        calls << call;
        if (duringOperation) {
            duringOperation();
        }
    }
};

// The host calls Salir must make, in this order: select the first service, stop reading service
// answers, close.
const QStringList kExitSteps = {u"selectFirstService"_s, u"lecturaServicios false"_s, u"close"_s};

class ConfirmationLogicTest : public DatabaseSuite {
protected:
    // One database per suite, shared by its tests, so rows inserted by one test stay for the next.
    static void SetUpTestSuite() { database = new TestDatabase(u"ConfirmationLogic"_s); }

    void SetUp() override
    {
        // Messages the logic shows go to the suite's dialogs, which the tests read through
        // dialogs.messages.
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        useFormats(WorkstationFormats {});
    }

    // Rebuilds the logic with the given separators and repoints host.logic at it; the old logic is
    // destroyed, so anything it remembered from earlier loads is gone.
    void useFormats(const WorkstationFormats& formats)
    {
        // The logic takes the grid data set itself, so reopening the grid, as showQueryInGrid
        // does, changes the row the action button works on.
        logic = std::make_unique<ConfirmationLogic>(host, datos->TFiltraServiciosRedTevo, dialogs, formats);
        host.logic = logic.get();
    }

    DataSet& grid() { return datos->TFiltraServiciosRedTevo; }

    // A journal row of a query made to pay, shown in the grid as the bill query leaves it.
    qint64 showQueryInGrid(const QString& tipoLlave = u"7"_s)
    {
        // The key type is spliced in by arg, so a case can store a non-numeric type such as "T7"
        // to make the conversion fail.
        database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_LLAVE, LLAVE, COD_ERROR, LLAVE_PAGO, "
                          "NOMBRE, MONTO, PERIODO, REFERENCIA, TIPO_TRANSACCION) values ('25', '%1', '22223333', "
                          "'00', 'LP-77', 'ANA MORA', '18250.75', '05/2013', 'REF-9', 'CnsltPago')"_s.arg(tipoLlave));
        // The highest consecutive number is read back as the row just inserted; the payment case
        // expects this id as PagarServicio's last argument, not the row's REFERENCIA.
        const qint64 id
            = database->readOne(u"select max(CONSECUTIVO_TRANSACCION) from SERVICIOS_REDTEVO"_s).at(0).asInt64();
        // Closed before changing its SQL and parameter and reopened after, so the grid holds
        // exactly this one row.
        grid().close();
        grid().setSelectSql(u"select first 1 * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :id"_s);
        grid().setParam(u"id"_s, id);
        grid().open();
        return id;
    }

    // Defaults give service "25", period "201305" and amount "18250.75"; the final false passed
    // below selects the bill form rather than a top-up.
    void loadBill(int accion, const QString& servicio = u"25"_s, const QString& periodo = u"201305"_s,
        const QString& monto = u"18250.75"_s)
    {
        // Depending on host.then, this call may also run the action and close before it returns.
        logic->CargaVentanaConfirmacion(u"ANA MORA"_s, u"22223333"_s, periodo, monto, accion, servicio, false);
    }

    std::unique_ptr<TRDatos> datos;
    RecordingHost host;
    // Declared after host and datos, so it is destroyed before the host and the data set it refers
    // to.
    std::unique_ptr<ConfirmationLogic> logic;
};

} // namespace

TEST_F(ConfirmationLogicTest, TheBillFormShowsTheCustomersBillWithTheKeyLabelOfTheTab)
{
    // The key label comes from the host, not from the load call.
    host.keyLabel = u"NISE-CNFL"_s;
    logic->CargaVentanaConfirmacion(
        u"ANA MORA"_s, u"4410012345"_s, u"202603"_s, u"18250.75"_s, ConfirmationLogic::kPagar, u"24"_s, false);

    // ASSERT stops the test before the optional is dereferenced if nothing was shown.
    ASSERT_EQ(host.shows, 1);
    const ConfirmationState& shown = *host.shown;
    EXPECT_EQ(shown.caption, u"Información del Recibo"_s);
    EXPECT_EQ(shown.front, ConfirmationState::Panel::Bill);
    EXPECT_EQ(shown.lblANombreDe, u"ANA MORA"_s);
    EXPECT_EQ(shown.lbltipollave, u"NISE-CNFL"_s);
    EXPECT_EQ(shown.lblTel_Doc, u"4410012345"_s);
    EXPECT_EQ(shown.lblPeriodo, u"03/2026"_s);
    EXPECT_EQ(shown.lblMonto, u"¢18,250.75"_s);
    EXPECT_EQ(shown.actionCaption, u"Pagar"_s);
    EXPECT_TRUE(shown.actionVisible);
    EXPECT_FALSE(shown.confirmaRecarga);
}

// One dialog for all cases, as at the till: a case that left the label alone would show the
// period of the bill before it.
TEST_F(ConfirmationLogicTest, ThePeriodFollowsTheServiceUnlessAPaymentIsBeingReversed)
{
    // Service codes whose period is answered as digits are rearranged, "201305" to "05/2013" and
    // "20240115" to "01/2024"; periods already written another way and code "26" pass through
    // unchanged.
    const struct {
        const char* name;
        QString servicio;
        QString periodo;
        bool reversion;
        QString shown;
    } cases[] = {
        {"ICE Telefonía answers YYYYMM", u"25"_s, u"201305"_s, false, u"05/2013"_s},
        {"the same bill being reversed", u"25"_s, u"201305"_s, true, u"201305"_s},
        {"ICE Electricidad", u"27"_s, u"20240115"_s, false, u"01/2024"_s},
        {"Tigo", u"31"_s, u"202602"_s, false, u"02/2026"_s},
        {"CNFL, as the bill query shows it", u"24"_s, u"202603"_s, false, u"03/2026"_s},
        {"Agua ESPH", u"21"_s, u"03/2026"_s, false, u"03/2026"_s},
        {"Electricidad ESPH", u"22"_s, u"Marzo 2026"_s, false, u"Marzo 2026"_s},
        {"JASEC", u"23"_s, u"2026-03"_s, false, u"2026-03"_s},
        {"AyA", u"28"_s, u"02/2026"_s, false, u"02/2026"_s},
        {"a code of no service shows its own period", u"26"_s, u"202511"_s, false, u"202511"_s},
        {"a reversal does not read the code", u"x"_s, u"11/2025"_s, true, u"11/2025"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host keeps its value between cases, so each case sets it; with reversion, "201305"
        // stays "201305" and even the code "x" raises no error.
        host.reversion = c.reversion;
        loadBill(ConfirmationLogic::kPagar, c.servicio, c.periodo);
        // Compared as std::string so a failing case prints readable text.
        EXPECT_EQ(host.shown->lblPeriodo.toStdString(), c.shown.toStdString());
    }
}

TEST_F(ConfirmationLogicTest, AmountsAreShownWithTheStationsSeparators)
{
    // A station whose decimal and thousands separators are swapped.
    WorkstationFormats european;
    european.decimalSeparator = u',';
    european.thousandSeparator = u'.';
    // Input must use the station's decimal separator ("12345,5" for the european case); "
    // 1234567.455 " shows that spaces are accepted and .455 becomes .46.
    const struct {
        const char* name;
        WorkstationFormats formats;
        QString monto;
        QString shown;
    } cases[] = {
        {"twelve thousand three hundred forty-five point five", WorkstationFormats {}, u"12345.5"_s, u"¢12,345.50"_s},
        {"another station's separators", european, u"12345,5"_s, u"¢12.345,50"_s},
        {"rounded to cents", WorkstationFormats {}, u" 1234567.455 "_s, u"¢1,234,567.46"_s},
        {"nothing owed", WorkstationFormats {}, u"0"_s, u"¢0.00"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Formats are fixed when the logic is built, so each case rebuilds it.
        useFormats(c.formats);
        loadBill(ConfirmationLogic::kPagar, u"25"_s, u"201305"_s, c.monto);
        EXPECT_EQ(host.shown->lblMonto.toStdString(), c.shown.toStdString());
        // The balance form hides its action button, so Leave is what closes it.
        host.then = RecordingHost::Then::Leave;
        // The same amount shown as a balance must come out formatted exactly as on the bill.
        logic->CargaSaldoEnVentanaConfirmacion(u"Monto Disponible Para Servicios Públicos"_s, c.monto);
        EXPECT_EQ(host.shown->lblSaldoDisponible.toStdString(), c.shown.toStdString());
        // Restored so the next case's bill form stays open and is not pressed.
        host.then = RecordingHost::Then::Nothing;
    }
}

// The callers catch the error and tell the cashier; the dialog must not appear half filled.
TEST_F(ConfirmationLogicTest, AValueThatDoesNotConvertStopsTheFormBeforeAnythingIsShown)
{
    WorkstationFormats european;
    european.decimalSeparator = u',';
    // The amount must have no grouping and only the station's decimal separator, so "12,345.50" is
    // rejected; "2S" fails because the service code is read as an integer.
    const struct {
        const char* name;
        WorkstationFormats formats;
        bool balance;
        QString monto;
        QString servicio;
        QString error;
    } cases[] = {
        {"letters", WorkstationFormats {}, false, u"abc"_s, u"25"_s, u"'abc' no es un valor de moneda válido"_s},
        {"thousands separators", WorkstationFormats {}, false, u"12,345.50"_s, u"25"_s,
            u"'12,345.50' no es un valor de moneda válido"_s},
        {"a point where the station writes a comma", european, false, u"12345.50"_s, u"25"_s,
            u"'12345.50' no es un valor de moneda válido"_s},
        {"an empty amount", WorkstationFormats {}, false, u""_s, u"25"_s, u"'' no es un valor de moneda válido"_s},
        {"a service code that is not a number", WorkstationFormats {}, false, u"100"_s, u"2S"_s,
            u"'2S' no es un valor entero válido"_s},
        {"a balance in letters", WorkstationFormats {}, true, u"abc"_s, QString(),
            u"'abc' no es un valor de moneda válido"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useFormats(c.formats);
        // Kept so the fields after the failure can be compared against it: a partly filled form
        // would differ here.
        const ConfirmationState before = logic->state();
        try {
            if (c.balance) {
                logic->CargaSaldoEnVentanaConfirmacion(u"Monto Disponible Para Recargas"_s, c.monto);
            } else {
                logic->CargaVentanaConfirmacion(
                    u"ANA MORA"_s, u"22223333"_s, u"201305"_s, c.monto, ConfirmationLogic::kPagar, c.servicio, false);
            }
            // Reached only when the load did not throw.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text().toStdString(), c.error.toStdString());
        }
        // host.shows is never reset in the loop, so this checks that no case showed the form.
        EXPECT_EQ(host.shows, 0);
        EXPECT_EQ(logic->state().caption, before.caption);
        EXPECT_EQ(logic->state().lblANombreDe, before.lblANombreDe);
        EXPECT_EQ(logic->state().actionCaption, before.actionCaption);
        EXPECT_EQ(logic->state().actionVisible, before.actionVisible);
    }
}

TEST_F(ConfirmationLogicTest, RecargarSellsTheTopUpOnceAndSalirSellsNothing)
{
    host.then = RecordingHost::Then::Confirm;
    // The final true selects the top-up form; name, period and service are empty and the action is
    // 0.
    logic->CargaVentanaConfirmacion(QString(), u"88881234"_s, QString(), u"1000"_s, 0, QString(), true);

    const ConfirmationState& shown = *host.shown;
    EXPECT_EQ(shown.caption, u"Información de Recarga"_s);
    EXPECT_EQ(shown.front, ConfirmationState::Panel::TopUp);
    // Unlike the bill, the top-up amount is shown without grouping or cents: "1000" becomes "¢1000
    // colones".
    EXPECT_EQ(shown.lblMontoRecarga, u"¢1000 colones"_s);
    EXPECT_EQ(shown.lblTelefonoRecarga, u"88881234"_s);
    EXPECT_EQ(shown.actionCaption, u"Recargar"_s);
    EXPECT_TRUE(shown.confirmaRecarga);
    // The sale belongs to the top-up tab: the services tab is left as it is.
    EXPECT_EQ(host.calls, (QStringList {u"RealizarRecarga"_s, u"close"_s}));

    host.calls.clear();
    host.then = RecordingHost::Then::Leave;
    // Loading the same top-up again with Leave gives only the exit steps, with no sale.
    logic->CargaVentanaConfirmacion(QString(), u"88881234"_s, QString(), u"1000"_s, 0, QString(), true);
    EXPECT_EQ(host.calls, kExitSteps);
}

TEST_F(ConfirmationLogicTest, TheBalanceFormStandsTheExitButtonAloneUntilSalir)
{
    // A top-up first, so the dialog still knows it confirmed a sale.
    host.then = RecordingHost::Then::Leave;
    logic->CargaVentanaConfirmacion(QString(), u"88881234"_s, QString(), u"1000"_s, 0, QString(), true);

    host.then = RecordingHost::Then::Nothing;
    // Nothing leaves the balance form on screen so its state can be read.
    logic->CargaSaldoEnVentanaConfirmacion(u"Monto Disponible Para Recargas"_s, u"150000"_s);
    const ConfirmationState& balance = *host.shown;
    EXPECT_EQ(balance.caption, u"Información de Saldo"_s);
    EXPECT_EQ(balance.front, ConfirmationState::Panel::Balance);
    EXPECT_EQ(balance.lblLeyendaSaldo, u"Monto Disponible Para Recargas"_s);
    EXPECT_EQ(balance.lblSaldoDisponible, u"¢150,000.00"_s);
    EXPECT_FALSE(balance.actionVisible);
    // Left alone, the exit button sits at 230; beside the action button it returns to 328.
    EXPECT_EQ(balance.exitLeft, 230);
    EXPECT_TRUE(balance.muestraSaldo);

    // The hidden button must not sell the earlier top-up again.
    host.calls.clear();
    // The action button is hidden on this form, so pressing it produces no call.
    logic->btnRealizarTramiteClick();
    EXPECT_TRUE(host.calls.isEmpty());

    // Salir resets the form, so the next bill shows the action button again and no balance.
    logic->btnSalirClick();
    loadBill(ConfirmationLogic::kPagar);
    const ConfirmationState& bill = *host.shown;
    EXPECT_TRUE(bill.actionVisible);
    EXPECT_EQ(bill.actionLeft, 144);
    EXPECT_EQ(bill.exitLeft, 328);
    EXPECT_FALSE(bill.muestraSaldo);
    EXPECT_EQ(bill.front, ConfirmationState::Panel::Bill);
}

TEST_F(ConfirmationLogicTest, SalirEmptiesTheGridSelectsTheFirstServiceAndStopsReadingServiceAnswers)
{
    showQueryInGrid();
    host.then = RecordingHost::Then::Leave;
    // Leave presses Salir as soon as the bill is shown.
    loadBill(ConfirmationLogic::kPagar);

    EXPECT_EQ(host.calls, kExitSteps);
    EXPECT_FALSE(host.lecturaServicios);
    // Open with every column of the journal and no row, as the grid starts.
    EXPECT_TRUE(grid().isOpen());
    EXPECT_TRUE(grid().isEmpty());
    EXPECT_TRUE(grid().fieldNames().contains(u"CONSECUTIVO_TRANSACCION"_s));
    EXPECT_TRUE(grid().fieldNames().contains(u"REFERENCIA"_s));
    // Leaving raises no message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// One dialog for all cases: each bill form sets its own caption, whatever the one before set.
TEST_F(ConfirmationLogicTest, TheActionButtonRunsWhatItsCaptionAnnouncesOnTheGridsRow)
{
    // The row's id is passed to the payment, so it is needed to build the expected call.
    const qint64 id = showQueryInGrid();
    // The key as typed in the tab; only the re-query reads it, the others send the stored LLAVE
    // "22223333".
    host.key = u"2222-3333"_s;
    // Payment turns stored key type 7 into "Telefono" and passes the row id; reversal sends the
    // stored REFERENCIA "REF-9"; re-query sends the raw type "7".
    const struct {
        const char* name;
        int accion;
        QString caption;
        QString operation;
    } cases[] = {
        {"payment", ConfirmationLogic::kPagar, u"Pagar"_s,
            u"PagarServicio 25|Telefono|22223333|LP-77|18250.75|%1"_s.arg(id)},
        {"reversal", ConfirmationLogic::kRevertir, u"Revertir"_s, u"ReversionarServicio 25|22223333|REF-9"_s},
        {"re-query, with the key as typed", ConfirmationLogic::kReconsultar, u"Reconsultar"_s,
            u"ReconsultarServicio 25|7|2222-3333|REF-9"_s},
        {"no action", ConfirmationLogic::kNinguna, u"Aceptar"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        host.then = RecordingHost::Then::Confirm;
        loadBill(c.accion);
        EXPECT_EQ(host.shown->actionCaption, c.caption);
        // Every action, even kNinguna with no operation, is wrapped in mode 3 before and mode 1
        // after, then closes.
        QStringList expected = {u"LimpiaPestanaCobroServicios 3"_s};
        if (!c.operation.isEmpty()) {
            expected << c.operation;
        }
        expected << u"LimpiaPestanaCobroServicios 1"_s << u"close"_s;
        // Joined into one string so a mismatch prints the whole sequence.
        EXPECT_EQ(host.calls.join(u" / "_s).toStdString(), expected.join(u" / "_s).toStdString());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The dialog closes in every case: left open, it would invite a second payment of the bill.
TEST_F(ConfirmationLogicTest, AFailedActionIsToldAndTheDialogStillCloses)
{
    // A bad stored key type and an empty grid stop before the operation runs; a throwing operation
    // runs once and its own error text is what the cashier is told.
    const struct {
        const char* name;
        std::function<void()> prepare;
        bool operationRuns;
        QString message;
    } cases[] = {
        {"a stored key type that is not a number", [this] { showQueryInGrid(u"T7"_s); }, false,
            u"'T7' no es un valor entero válido"_s},
        {"no row in the grid",
            [this] {
                grid().close();
                grid().setSelectSql(u"select * from SERVICIOS_REDTEVO where 1 <> 1"_s);
                grid().open();
            },
            false, u"No hay un recibo en la tabla para realizar el trámite.\r\nConsulte la factura de nuevo."_s},
        {"the operation fails",
            [this] {
                showQueryInGrid();
                host.duringOperation = [] { throw RedTevoError(u"Sin conexión con la red"_s); };
            },
            true, u"Sin conexión con la red"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        // Cleared each case, or a throwing lambda from the case before would still fire.
        host.duringOperation = nullptr;
        dialogs.messages.clear();
        c.prepare();
        host.then = RecordingHost::Then::Confirm;
        loadBill(ConfirmationLogic::kPagar);

        // Exactly one message per failure, with the text of the failure.
        EXPECT_EQ(dialogs.messages, QStringList {c.message});
        EXPECT_EQ(host.calls.filter(u"PagarServicio"_s).size(), c.operationRuns ? 1 : 0);
        ASSERT_FALSE(host.calls.isEmpty());
        // Whatever failed, the last two calls are mode 1 then close.
        EXPECT_EQ(
            host.calls.mid(host.calls.size() - 2), (QStringList {u"LimpiaPestanaCobroServicios 1"_s, u"close"_s}));
    }
}

// Clicks that reach the dialog while the payment still runs (its message boxes run their own
// event loops) must neither pay twice nor pull the row away from under it.
TEST_F(ConfirmationLogicTest, ClicksDuringTheOperationAreIgnored)
{
    showQueryInGrid();
    // Both clicks arrive while PagarServicio runs, as they would from a nested event loop.
    host.duringOperation = [this] {
        logic->btnRealizarTramiteClick();
        logic->btnSalirClick();
    };
    host.then = RecordingHost::Then::Confirm;
    loadBill(ConfirmationLogic::kPagar);

    // One payment, no exit steps and a single close, with the grid's row still in place.
    EXPECT_EQ(host.calls.filter(u"PagarServicio"_s).size(), 1);
    EXPECT_FALSE(host.calls.contains(u"selectFirstService"_s));
    EXPECT_EQ(host.calls.count(u"close"_s), 1);
    EXPECT_FALSE(grid().isEmpty());
}
