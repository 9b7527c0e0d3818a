/*
 * Drives the real TfrmConfirmar window, attached to ConfirmationLogic, through a WindowHost whose
 * modal show is a plain show. Loads therefore return with the window on screen, so the test can
 * grab its image, check which panel, labels and buttons appear and where, then send keys and
 * clicks. Closing is the real one: done(Accepted) hides the window, which is how tests see that a
 * path closed it. SetUp points the host at the dialog before the logic is built and attached, and
 * the grid is filled from a per-suite database so Pagar acts on a real journal row.
 */
#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "DatabaseSuite.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window's side. The modal show is replaced by a plain show, so the test can look at
// the window and press its keys; closing is the real one.
class WindowHost : public ConfirmationHost {
public:
    // A plain show returns at once, with nothing pressed.
    void showModal() override { dialog->show(); }
    void closeDialog() override
    {
        calls << u"close"_s;
        // done hides the window, so tests can check closing through isVisible.
        dialog->done(QDialog::Accepted);
    }

    QString keyLabelCaption() const override { return u"Contrato"_s; }
    QString keyText() const override { return {}; }
    void selectFirstService() override { calls << u"selectFirstService"_s; }
    void LimpiaPestanaCobroServicios(int modo) override { calls << u"LimpiaPestanaCobroServicios %1"_s.arg(modo); }
    bool modoReversion() const override { return false; }
    // arg(bool) writes 0 or 1, hence "lecturaServicios 0" in kExitSteps here.
    void setLecturaServicios(bool value) override { calls << u"lecturaServicios %1"_s.arg(value); }

    void RealizarRecarga() override { calls << u"RealizarRecarga"_s; }
    void PagarServicio(const QString& codigo, const QString&, const QString& llave, const QString&, const QString&,
        const QString&) override
    {
        // Records only the code and the key, enough to tell which row was paid.
        calls << u"PagarServicio %1 %2"_s.arg(codigo, llave);
    }
    void ReversionarServicio(const QString&, const QString&, const QString&) override
    {
        calls << u"ReversionarServicio"_s;
    }
    void ReconsultarServicio(const QString&, const QString&, const QString&, const QString&) override
    {
        calls << u"ReconsultarServicio"_s;
    }

    TfrmConfirmar* dialog = nullptr;
    QStringList calls;
};

// The order Salir, Escape and closing must all produce.
const QStringList kExitSteps = {u"selectFirstService"_s, u"lecturaServicios 0"_s, u"close"_s};

class ConfirmationDialogTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite() { database = new TestDatabase(u"ConfirmationDialog"_s); }

    // The host needs the dialog before anything can show it, and attach needs the built logic, so
    // this order is required.
    void SetUp() override
    {
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        host.dialog = &dialog;
        logic
            = std::make_unique<ConfirmationLogic>(host, datos->TFiltraServiciosRedTevo, dialogs, WorkstationFormats {});
        dialog.attach(*logic);
    }

    // The suite's database keeps rows between cases, so the query takes the newest row with this
    // key.
    void showQueryInGrid()
    {
        database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_LLAVE, LLAVE, LLAVE_PAGO, NOMBRE, MONTO, "
                          "REFERENCIA, TIPO_TRANSACCION) values ('23', '2', '600123', 'LP-5', 'LUIS SOTO', '9800', "
                          "'REF-5', 'CnsltPago')"_s);
        DataSet& grid = datos->TFiltraServiciosRedTevo;
        grid.close();
        grid.setSelectSql(u"select first 1 * from SERVICIOS_REDTEVO where LLAVE = '600123' "
                          "order by CONSECUTIVO_TRANSACCION desc"_s);
        grid.open();
    }

    void loadBill()
    {
        // The period is passed already as "03/2026" and shown unchanged.
        logic->CargaVentanaConfirmacion(
            u"LUIS SOTO"_s, u"600123"_s, u"03/2026"_s, u"9800"_s, ConfirmationLogic::kPagar, u"23"_s, false);
    }

    std::unique_ptr<TRDatos> datos;
    // Declared before logic, so it outlives the logic attached to it.
    TfrmConfirmar dialog;
    WindowHost host;
    std::unique_ptr<ConfirmationLogic> logic;
};

// A label member of the window paired with the text it must show.
struct LabelText {
    QLabel* TfrmConfirmar::*label;
    QString text;
};

} // namespace

TEST_F(ConfirmationDialogTest, EachFormIsDrawnOnItsOwnPanelWithItsButtons)
{
    // Each form names its panel, its labels, whether the action button shows and where the exit
    // button stands.
    const struct {
        const char* name;
        std::function<void()> load;
        QString title;
        QFrame* TfrmConfirmar::*panel;
        std::vector<LabelText> labels;
        bool action;
        QString actionCaption;
        int exitLeft;
    } forms[] = {
        {"bill", [this] { loadBill(); }, u"Información del Recibo"_s, &TfrmConfirmar::gbDatosCliente,
            {{&TfrmConfirmar::lblANombreDe, u"LUIS SOTO"_s}, {&TfrmConfirmar::lbltipollave, u"Contrato"_s},
                {&TfrmConfirmar::lblTel_Doc, u"600123"_s}, {&TfrmConfirmar::lblPeriodo, u"03/2026"_s},
                {&TfrmConfirmar::lblMonto, u"¢9,800.00"_s}, {&TfrmConfirmar::Label1, u"Período"_s}},
            true, u"Pagar"_s, 328},
        {"top-up",
            [this] {
                logic->CargaVentanaConfirmacion(QString(), u"88881234"_s, QString(), u"2500"_s, 0, QString(), true);
            },
            u"Información de Recarga"_s, &TfrmConfirmar::pRecargas,
            {{&TfrmConfirmar::lblMontoRecarga, u"¢2500 colones"_s}, {&TfrmConfirmar::lblTelefonoRecarga, u"88881234"_s},
                {&TfrmConfirmar::Label2, u"Monto de la Recarga"_s}},
            true, u"Recargar"_s, 328},
        {"balance",
            [this] { logic->CargaSaldoEnVentanaConfirmacion(u"Monto Disponible Para Recargas"_s, u"75000.5"_s); },
            u"Información de Saldo"_s, &TfrmConfirmar::pSaldos,
            {{&TfrmConfirmar::lblLeyendaSaldo, u"Monto Disponible Para Recargas"_s},
                {&TfrmConfirmar::lblSaldoDisponible, u"¢75,000.50"_s}},
            false, QString(), 230},
    };
    // Exactly one of these panels may be visible for each form.
    QFrame* TfrmConfirmar::*const allPanels[]
        = {&TfrmConfirmar::gbDatosCliente, &TfrmConfirmar::pRecargas, &TfrmConfirmar::pSaldos};

    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        form.load();
        ASSERT_TRUE(dialog.isVisible());

        // Grabbed at the same size for every form.
        const QImage image = dialog.grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(608, 424));
        // Screenshots are saved only when the environment variable names a folder.
        if (const QString folder = qEnvironmentVariable("REDTEVO_SCREENSHOT_DIR"); !folder.isEmpty()) {
            image.save(QDir(folder).filePath(u"confirmation-%1.png"_s.arg(QString::fromLatin1(form.name))));
        }

        EXPECT_EQ(dialog.windowTitle(), form.title);
        for (QFrame* TfrmConfirmar::*panel : allPanels) {
            // A panel must be visible exactly when it is the form's own.
            EXPECT_EQ((dialog.*panel)->isVisible(), panel == form.panel) << (dialog.*panel)->objectName().toStdString();
        }
        for (const LabelText& expected : form.labels) {
            EXPECT_EQ((dialog.*expected.label)->text().toStdString(), expected.text.toStdString());
        }
        EXPECT_EQ(dialog.btnRealizarTramite->isVisible(), form.action);
        if (form.action) {
            EXPECT_EQ(dialog.btnRealizarTramite->text(), form.actionCaption);
            // When shown, the action button always stands at (144, 376).
            EXPECT_EQ(dialog.btnRealizarTramite->pos(), QPoint(144, 376));
        }
        EXPECT_EQ(dialog.btnSalir->pos(), QPoint(form.exitLeft, 376));

        // Salir closes the window, so the next form loads into a hidden dialog.
        dialog.btnSalir->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConfirmationDialogTest, EnterPaysNothingWhileEscapeAndClosingLeaveAsSalirDoes)
{
    const struct {
        const char* name;
        std::function<void(TfrmConfirmar&)> leave;
    } ways[] = {
        {"Escape", [](TfrmConfirmar& window) { QTest::keyClick(window.btnRealizarTramite, Qt::Key_Escape); }},
        {"the window's close request", [](TfrmConfirmar& window) { window.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Leaving empties the grid, so each way inserts and shows a fresh row.
        showQueryInGrid();
        host.calls.clear();
        loadBill();
        ASSERT_TRUE(dialog.isVisible());

        // Return and keypad Enter on the focused action button must neither pay nor close.
        dialog.btnRealizarTramite->setFocus();
        QTest::keyClick(dialog.btnRealizarTramite, Qt::Key_Return);
        QTest::keyClick(dialog.btnRealizarTramite, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(host.calls.isEmpty());
        EXPECT_TRUE(dialog.isVisible());

        way.leave(dialog);
        EXPECT_EQ(host.calls, kExitSteps);
        EXPECT_FALSE(dialog.isVisible());
        // Leaving by any way empties the grid as Salir does.
        EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty());
    }
}

TEST_F(ConfirmationDialogTest, PagarPaysTheGridsRowAndCloses)
{
    showQueryInGrid();
    loadBill();
    // A mouse click on Pagar runs the payment between the two tab cleanups, then closes.
    QTest::mouseClick(dialog.btnRealizarTramite, Qt::LeftButton);

    EXPECT_EQ(host.calls,
        (QStringList {u"LimpiaPestanaCobroServicios 3"_s, u"PagarServicio 23 600123"_s,
            u"LimpiaPestanaCobroServicios 1"_s, u"close"_s}));
    EXPECT_FALSE(dialog.isVisible());
}
