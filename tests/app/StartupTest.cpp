/*
 * Runs the whole start-up path under the offscreen platform: Startup reads a datos.ini written
 * into a temporary folder, connects the database, shows the main window and runs until it is
 * closed, returning an exit code. Tests that need the window queue a zero-delay timer before run,
 * so their steps execute inside run's event loop once the window is a top-level widget, and they
 * end by calling btnCerrarClick. The sale tests point CONFIG at a local simulator and move the
 * working folder to the temporary one, then read the printed ticket and the journal rows.
 */
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "SandboxProcess.h"
#include "SingleInstance.h"
#include "ServicesTab.h"
#include "Startup.h"
#include "TopUpTab.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"
#include "frmRecargas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class StartupTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        // Chosen before any QApplication exists, so no display is needed; an application already
        // made in this process is reused rather than built twice.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "app_startup_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            new QApplication(argc, argv);
        }
        database = new TestDatabase(u"Startup"_s, /*withDemoData=*/true);
    }

    // Overwrites datos.ini in the temporary folder with exactly the given text and returns its
    // path.
    QString settings(const QByteArray& text)
    {
        const QString path = dir.filePath(u"datos.ini"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }

    QTemporaryDir dir;
    FixedClock clock {QDateTime(QDate(2026, 12, 12), QTime(8, 0))};
    SingleInstance instance {u"RedTevoPrueba-%1-arranque"_s.arg(QCoreApplication::applicationPid())};
};

} // namespace

// A database that cannot be reached: run returns 1 after exactly one message that starts with the
// connection-failure text, and no top-level window is left behind.
TEST_F(StartupTest, WithoutADatabaseItEndsAfterTheMessageWithoutAWindow)
{
    Startup startup(
        dialogs, clock, settings("[BaseDatos]\nServidor=127.0.0.1/1\nUbicacion=/no/hay.fdb\n"), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages.front().startsWith(u"No se Pudo Conectar la base de Datos de dbPVentas.\r\nInforme:\r\n"_s));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(StartupTest, WithTheDatabaseItShowsTheWindowAndEndsWhenAskedTo)
{
    // With REDTEVO_STARTUP_PROBE set, run must end with 0 and no message without any timer closing
    // the window here; the variable is removed after run so the other tests run as usual.
    qputenv("REDTEVO_STARTUP_PROBE", "1");
    Startup startup(dialogs, clock,
        settings(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8()), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 0);
    qunsetenv("REDTEVO_STARTUP_PROBE");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// Types a phone number, clicks Procesar and answers the confirmation from a nested zero-delay
// timer that fires inside the dialog's loop. Afterwards the hidden tree must hold one
// RecargaEstado node whose child reads 2, the ticket must show the number and the cashier, and the
// daily cash journal must hold one row with movement code 8.
TEST_F(StartupTest, ASaleConfirmedInTheRealDialogPrintsItsTicket)
{
    SandboxProcess sandbox;
    // Points the top-up service at the simulator; the CONFIG change stays for the later tests of
    // the suite.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1'"_s.arg(sandbox.topUpWsdlLocation()));
    // The station's ticket port is TICKET.TXT in the working folder.
    const QString before = QDir::currentPath();
    // TICKET.TXT is resolved against the working folder, so the ticket lands in the temporary
    // folder; the previous folder is restored once run returns.
    QDir::setCurrent(dir.path());
    bool confirmed = false;
    bool mirrored = false;
    QTimer::singleShot(0, [&] {
        TfrmPrincipal* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            window = window ? window : qobject_cast<TfrmPrincipal*>(widget);
        }
        ASSERT_NE(window, nullptr);
        window->TabSheet1->edTelefono->setText(u"88881234"_s);
        // Runs inside the confirmation's own loop, once it is on screen.
        QTimer::singleShot(0, [&] {
            auto* dialog = window->findChild<TfrmConfirmar*>();
            // Records that the dialog was on screen with its Recargar caption before its button is
            // pressed.
            confirmed = dialog != nullptr && dialog->isVisible() && dialog->btnRealizarTramite->text() == u"Recargar"_s;
            if (dialog != nullptr) {
                dialog->btnRealizarTramite->click();
            }
        });
        // The click returns only after the confirmation's loop has ended and the sale is done, so
        // the tree read next already holds the answer.
        window->TabSheet1->btnAceptar->click();
        // The hidden tree holds the sale's answer.
        const QList<QTreeWidgetItem*> found
            = window->TabSheet1->TreeView1->findItems(u"RecargaEstado"_s, Qt::MatchExactly | Qt::MatchRecursive);
        // Exactly one RecargaEstado node, with exactly one child whose text is 2.
        mirrored = found.size() == 1 && found[0]->childCount() == 1 && found[0]->child(0)->text(0) == u"2"_s;
        window->btnCerrarClick();
    });
    Startup startup(dialogs, clock,
        settings(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8()), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 0);
    QDir::setCurrent(before);

    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(mirrored);
    QFile ticket(dir.filePath(u"TICKET.TXT"_s));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray printed = ticket.readAll();
    // Ticket lines end in CR LF, so the expected texts carry them.
    EXPECT_TRUE(printed.contains("Numero Recargado: (506) 88881234\r\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Por: cajero1\r\n"));
    EXPECT_EQ(database->readOne(u"select count(*) from CAJA_DIARIA where CODIGO_MOVIMIENTO = 8"_s)[0].asInteger(), 1);
}

// Chooses Pagar factura, the fifth service and its second key type, enters a key and lets a
// repeating 10 ms timer answer the confirmation once it shows Pagar. Afterwards the answer must be
// in the second tree, the tab back at its starting choices, the receipt printed with key and bill
// number, one journal row with movement code 9 and one Pago row whose COD_ERROR is 00.
TEST_F(StartupTest, ABillLookedUpAndPaidInTheRealTabPrintsItsReceipt)
{
    SandboxProcess sandbox;
    // Points the services address at the simulator; like the top-up address, it stays set for
    // later tests.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = '%1'"_s.arg(sandbox.servicesWsdlLocation()));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QString confirmedName;
    QString keyLabel;
    bool mirrored = false;
    bool backAtStart = false;
    QTimer::singleShot(0, [&] {
        TfrmPrincipal* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            window = window ? window : qobject_cast<TfrmPrincipal*>(widget);
        }
        ASSERT_NE(window, nullptr);
        ServicesTab* tab = window->tbServicios;
        window->pRecargas->setCurrentWidget(tab);
        // The cashier's choices, as the lists report them: "Pagar factura", CNFL, "NISE-CNFL".
        for (const auto& [list, index] :
            {std::pair {tab->cmbOperacionCS, 1}, {tab->cmbServicioCS, 4}, {tab->cmbTipoLlaveCS, 1}}) {
            // setCurrentIndex alone does not emit activated, the signal the tab reacts to, so it
            // is emitted by hand as a cashier's choice would.
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
        // Read right after the key type is chosen, because the finished payment puts the caption
        // back to its default.
        keyLabel = tab->Label7->text();
        tab->edLlaveCS->setText(u"2004567"_s);
        // The query's calls run the window's events too: the cashier answers once the bill is on
        // screen, inside the confirmation's own loop.
        QTimer cashier;
        // The timer is stopped before the click, so a later tick cannot press the button again or
        // touch another dialog.
        QObject::connect(&cashier, &QTimer::timeout, [&] {
            auto* dialog = window->findChild<TfrmConfirmar*>();
            if (dialog != nullptr && dialog->isVisible() && dialog->btnRealizarTramite->text() == u"Pagar"_s) {
                cashier.stop();
                confirmedName = dialog->lblANombreDe->text();
                dialog->btnRealizarTramite->click();
            }
        });
        cashier.start(10);
        tab->btnProcesarCS->click();
        // Stopped again in case no confirmation ever showed.
        cashier.stop();
        mirrored
            = !tab->TreeView2->findItems(u"PagarServicioResponse"_s, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
        // Back at start means first operation and first service, an empty key, an enabled Procesar
        // and the default key caption.
        backAtStart = tab->cmbOperacionCS->currentIndex() == 0 && tab->cmbServicioCS->currentIndex() == 0
            && tab->edLlaveCS->text().isEmpty() && tab->btnProcesarCS->isEnabled()
            && tab->Label7->text() == u"Teléfono"_s;
        window->btnCerrarClick();
    });
    Startup startup(dialogs, clock,
        settings(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8()), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 0);
    QDir::setCurrent(before);

    EXPECT_EQ(keyLabel, u"NISE-CNFL"_s);
    EXPECT_EQ(confirmedName, u"Gabriela Sofía Alvarado Méndez"_s);
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(backAtStart);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    QFile ticket(dir.filePath(u"TICKET.TXT"_s));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray printed = ticket.readAll();
    EXPECT_TRUE(printed.contains("NISE:               2004567\r\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Numero factura:     9081726\r\n")) << printed.toStdString();
    EXPECT_EQ(database->readOne(u"select count(*) from CAJA_DIARIA where CODIGO_MOVIMIENTO = 9"_s)[0].asInteger(), 1);
    EXPECT_EQ(database
                  ->readOne(u"select count(*) from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago' and "
                            "COD_ERROR = '00'"_s)[0]
                  .asInteger(),
        1);
}
