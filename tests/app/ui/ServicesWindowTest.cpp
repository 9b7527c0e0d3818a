// The reversal and the re-query of a payment through the real window: the collection tab's
// controls, the grid and the confirmation dialog, shown modally, used as the cashier uses them,
// against the simulated network over HTTP, the local Firebird server and a real ticket file.
#include "DataGrid.h"
#include "DataSetModel.h"
#include "PendingOperations.h"
#include "PendingOperationsTab.h"
#include "SandboxProcess.h"
#include "ServicesForm.h"
#include "ServicesTab.h"
#include "SessionSettings.h"
#include "WindowSuite.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"
#include "frmRecargas.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime kStartup(QDate(2026, 3, 16), QTime(9, 30));
// A bill of ICE Telefonía in the simulator's demo seed.
const QString kKey = u"24451010"_s;
const QString kCustomer = u"Carlos Alberto Mora Vargas"_s;

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// The cashier at the confirmation dialog, which the window shows modally inside the click that
// opened it: once the dialog is up, `answer` runs in its event loop, once. A dialog the answer
// leaves open is closed, so the click that opened it returns.
class ConfirmationAnswer {
public:
    ConfirmationAnswer(TfrmConfirmar& dialog, std::function<void(TfrmConfirmar&)> answer)
        : m_answer(std::move(answer))
    {
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, &dialog, [this, &dialog] {
            if (m_answered || QApplication::activeModalWidget() != &dialog) {
                return;
            }
            m_answered = true;
            m_answer(dialog);
            if (dialog.isVisible()) {
                m_leftOpen = true;
                dialog.done(QDialog::Rejected);
            }
        });
        m_watch.start();
    }

    bool answered() const { return m_answered; }
    bool leftOpen() const { return m_leftOpen; }

private:
    std::function<void(TfrmConfirmar&)> m_answer;
    QTimer m_watch;
    bool m_answered = false;
    bool m_leftOpen = false;
};

// The window while it asks the network. Before its busy state ends it runs the window's events
// once, to drop the clicks made meanwhile; each such pass is looked at here. Clicks queued for
// the window are noted as they arrive: busy or not, and on a starter that was enabled or not.
class BusyWatch : public QObject {
public:
    BusyWatch(QList<QWidget*> starters, std::function<bool()> operationSent)
        : m_starters(std::move(starters))
        , m_operationSent(std::move(operationSent))
    {
        m_pass.setInterval(0);
        connect(&m_pass, &QTimer::timeout, this, [this] {
            if (!busy()) {
                return;
            }
            ++passes;
            if (m_operationSent()) {
                ++passesAfterTheRequest;
            }
            for (QWidget* starter : std::as_const(m_starters)) {
                if (starter->isEnabled()) {
                    enabledWhileBusy.append(starter->objectName());
                }
            }
        });
        m_pass.start();
    }

    // A click of the cashier at `at` on `target`, waiting in the window's queue.
    void queueClick(QWidget* target, QPoint at)
    {
        target->installEventFilter(this);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(target,
                new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        }
        ++queued;
    }

    // Two clicks on each starter; on the tabs, on the first one, which is not the collection tab.
    void queueStarterClicks()
    {
        for (QWidget* starter : std::as_const(m_starters)) {
            auto* tabs = qobject_cast<QTabBar*>(starter);
            const QPoint at = tabs != nullptr ? tabs->tabRect(0).center() : starter->rect().center();
            queueClick(starter, at);
            queueClick(starter, at);
        }
    }

    int passes = 0;
    int passesAfterTheRequest = 0;
    int queued = 0;
    QStringList enabledWhileBusy;
    int clicksWhileBusy = 0;
    QStringList clicksWhileIdle;
    QStringList clicksOnEnabledStarters;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The test's own clicks come as from the platform; the queued ones do not.
        if (event->type() != QEvent::MouseButtonPress || event->spontaneous()) {
            return false;
        }
        if (busy()) {
            ++clicksWhileBusy;
        } else {
            clicksWhileIdle.append(watched->objectName());
        }
        auto* starter = qobject_cast<QWidget*>(watched);
        if (m_starters.contains(starter) && starter->isEnabled()) {
            clicksOnEnabledStarters.append(starter->objectName());
        }
        return false;
    }

private:
    static bool busy() { return QApplication::overrideCursor() != nullptr; }

    QList<QWidget*> m_starters;
    std::function<bool()> m_operationSent;
    QTimer m_pass;
};

class ServicesWindow : public WindowSuite {
protected:
    ServicesWindow()
        : WindowSuite(kStartup)
    {
    }

    static void SetUpTestSuite()
    {
        database = new TestDatabase(u"ventana_servicios"_s, /*withDemoData=*/true);
        sandbox = new SandboxProcess();
        database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = '%1'"_s.arg(sandbox->servicesWsdlLocation()));
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
        WindowSuite::TearDownTestSuite();
    }

    void SetUp() override
    {
        startAfresh();
        startWindow();
        // As start-up makes it: a child of the window, attached before anything runs.
        confirmation = new TfrmConfirmar(window.get());
        window->attachConfirmation(*confirmation);
        session->puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);
        window->pRecargas->setCurrentWidget(window->tbServicios);
    }

    // The network at its seed and no payment in either journal.
    static void startAfresh()
    {
        sandbox->reset();
        database->execute(u"delete from SERVICIOS_REDTEVO"_s);
        database->execute(u"delete from CAJA_DIARIA"_s);
        database->execute(u"delete from REDTEVO_PENDIENTES"_s);
    }

    ServicesTab& tab() const { return *window->tbServicios; }

    // The operation picked from its list and the key typed; the service stays ICE Telefonía.
    void enter(int operation, const QString& key) const
    {
        QComboBox* operations = tab().cmbOperacionCS;
        operations->setCurrentIndex(operation);
        emit operations->activated(operation);
        tab().edLlaveCS->clear();
        QTest::keyClicks(tab().edLlaveCS, key);
    }

    // "Pagar factura" for the key, confirmed with the dialog's "Pagar". The simulator forgets the
    // requests so far, and the ticket file what was printed.
    void payTheBill() const
    {
        enter(ServicesForm::kPagarFactura, kKey);
        const ConfirmationAnswer pay(*confirmation, [](TfrmConfirmar& dialog) { click(dialog.btnRealizarTramite); });
        click(tab().btnProcesarCS);
        ASSERT_TRUE(pay.answered());
        ASSERT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago' and COD_ERROR = '00'"_s), 1);
        ASSERT_EQ(count(u"CAJA_DIARIA"_s), 1);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
        sandbox->resetKeepingLedger();
        QFile::remove(session->puertoTicket);
    }

    // Clicks the grid's row as the cashier does, on its first cell.
    void clickGridRow(int row) const
    {
        DataGrid* grid = tab().GFiltraServicios;
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    static int count(const QString& sql) { return database->readOne(u"select count(*) from "_s + sql)[0].asInteger(); }

    // The requests of one operation the simulator received.
    static QList<SandboxProcess::Request> sent(const QString& operation)
    {
        QList<SandboxProcess::Request> found = sandbox->requests();
        found.removeIf([&operation](const SandboxProcess::Request& request) {
            return request.method != u"POST"_s || !request.header(u"SOAPAction"_s).endsWith(operation + u'"');
        });
        return found;
    }

    QByteArray printed() const
    {
        QFile ticket(session->puertoTicket);
        return ticket.open(QIODevice::ReadOnly) ? ticket.readAll() : QByteArray();
    }

    // The tab as a finished operation leaves it: the first operation, no key, an empty grid, the
    // action button put away, "Procesar" ready and the dialog closed.
    void expectTabReset() const
    {
        EXPECT_EQ(tab().cmbOperacionCS->currentIndex(), ServicesForm::kConsultarSaldoFactura);
        EXPECT_EQ(tab().edLlaveCS->text(), QString());
        EXPECT_EQ(tab().lookedUpPaymentsModel->rowCount(), 0);
        EXPECT_TRUE(tab().btnPagaTransaccion->isHidden());
        EXPECT_FALSE(tab().btnPagaTransaccion->isEnabled());
        EXPECT_TRUE(tab().btnProcesarCS->isEnabled());
        EXPECT_FALSE(confirmation->isVisible());
    }

    static inline SandboxProcess* sandbox = nullptr;
    QTemporaryDir ticketDir;
    // Owned by the window.
    TfrmConfirmar* confirmation = nullptr;
};

} // namespace

TEST_F(ServicesWindow, APaymentIsReversedThroughTheTabAndTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(payTheBill());
    const FieldRow payment = database->readOne(
        u"select REFERENCIA, NOMBRE, LLAVE, PERIODO from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s);
    const QString referencia = payment.at(0).asString();

    enter(ServicesForm::kReversion, kKey);
    struct {
        QString title;
        QString action;
        bool actionEnabled = false;
        QString nombre;
        QString llave;
        QString periodo;
        QString monto;
    } shown;
    const ConfirmationAnswer revert(*confirmation, [&shown](TfrmConfirmar& dialog) {
        shown = {dialog.windowTitle(), dialog.btnRealizarTramite->text(), dialog.btnRealizarTramite->isEnabled(),
            dialog.lblANombreDe->text(), dialog.lblTel_Doc->text(), dialog.lblPeriodo->text(), dialog.lblMonto->text()};
        click(dialog.btnRealizarTramite);
    });
    click(tab().btnProcesarCS);

    ASSERT_TRUE(revert.answered());
    EXPECT_FALSE(revert.leftOpen());
    // The payment's own values, as its row keeps them.
    EXPECT_EQ(shown.title, u"Información del Recibo"_s);
    EXPECT_EQ(shown.action, u"Revertir"_s);
    EXPECT_TRUE(shown.actionEnabled);
    EXPECT_EQ(shown.nombre, kCustomer);
    EXPECT_EQ(shown.nombre, payment.at(1).asString());
    EXPECT_EQ(shown.llave, payment.at(2).asString());
    EXPECT_EQ(shown.periodo, payment.at(3).asString());
    EXPECT_EQ(shown.monto, u"¢8,412.85"_s);

    const QList<SandboxProcess::Request> reversals = sent(u"ReversarServicio"_s);
    ASSERT_EQ(reversals.size(), 1);
    EXPECT_TRUE(reversals[0].body.contains("<Referencia>" + referencia.toUtf8() + "</Referencia>"));
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reversion' and COD_ERROR = '00' and REFERENCIA = '"_s
                  + referencia + u"'"_s),
        1);

    const FieldRow cash = database->readOne(u"select IMPORTE_EFECTIVO, CONCEPTO from CAJA_DIARIA"_s);
    EXPECT_EQ(cash.at(0).asCurrency(), Currency());
    EXPECT_TRUE(cash.at(1).asString().startsWith(u"Reversión - Servicio Público Red Tevo, "_s))
        << cash.at(1).asString().toStdString();

    const QByteArray ticket = printed();
    EXPECT_TRUE(ticket.contains("** REVERSION **")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Nombre del Cliente: " + kCustomer.toLatin1() + "\r\n")) << ticket.toStdString();

    EXPECT_EQ(tab().lblEstadoTransaccion->text(), u"Reversión aplicada con éxito"_s);
    EXPECT_FALSE(tab().lblEstadoTransaccion->isHidden());
    expectTabReset();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
}

TEST_F(ServicesWindow, APaymentIsRequeriedFromItsGridRow)
{
    ASSERT_NO_FATAL_FAILURE(payTheBill());
    const QString referencia
        = database->readOne(u"select REFERENCIA from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Pago'"_s)
              .at(0)
              .asString();
    const QString cashBefore = u"CAJA_DIARIA where IMPORTE_EFECTIVO = 8412.85 and CONCEPTO = '%1'"_s.arg(
        database->readOne(u"select CONCEPTO from CAJA_DIARIA"_s).at(0).asString());

    enter(ServicesForm::kReconsultarFactura, kKey);
    click(tab().btnProcesarCS);
    // The lookup shows the payment and asks nothing yet.
    ASSERT_EQ(tab().lookedUpPaymentsModel->rowCount(), 1);
    EXPECT_EQ(tab().lookedUpPaymentsModel->index(0, 0).data().toString(), kCustomer);
    EXPECT_EQ(tab().lblANombreDe->text(), kCustomer);
    EXPECT_TRUE(tab().btnPagaTransaccion->isHidden());
    EXPECT_TRUE(sandbox->requests().isEmpty());

    clickGridRow(0);
    QPushButton* action = tab().btnPagaTransaccion;
    EXPECT_FALSE(action->isHidden());
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->text(), u"Reconsultar"_s);
    EXPECT_TRUE(sandbox->requests().isEmpty());

    click(action);

    const QList<SandboxProcess::Request> requeries = sent(u"ReconsultaServicio"_s);
    ASSERT_EQ(requeries.size(), 1);
    EXPECT_TRUE(requeries[0].body.contains("<Referencia>" + referencia.toUtf8() + "</Referencia>"));
    EXPECT_EQ(sent(u"Ping"_s).size(), 1);
    EXPECT_EQ(sandbox->requests().size(), 2);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta' and COD_ERROR = '00' and REFERENCIA = '"_s
                  + referencia + u"'"_s),
        1);
    // Nothing printed, the drawer not opened, the cash journal as the payment left it.
    EXPECT_FALSE(QFile::exists(session->puertoTicket));
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    EXPECT_EQ(count(cashBefore), 1);

    EXPECT_EQ(tab().lblEstadoTransaccion->text(), u"Reconsulta realizada con éxito"_s);
    expectTabReset();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
}

// A reversal is confirmed in the dialog only: a click on the payment's row, while the dialog
// stands open, shows "Revertir" on a disabled action button, and a payment the cash journal no
// longer holds is offered no reversal at all.
TEST_F(ServicesWindow, TheGridRowOffersNoReversalOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(payTheBill());
    QPushButton* action = tab().btnPagaTransaccion;

    enter(ServicesForm::kReversion, kKey);
    struct {
        QString caption;
        bool visible = false;
        bool enabled = true;
    } offered;
    const ConfirmationAnswer leave(*confirmation, [&](TfrmConfirmar& dialog) {
        const QModelIndex row = tab().GFiltraServicios->model()->index(0, 0);
        emit tab().GFiltraServicios->clicked(row);
        offered = {action->text(), !action->isHidden(), action->isEnabled()};
        click(action);
        click(dialog.btnSalir);
    });
    click(tab().btnProcesarCS);

    ASSERT_TRUE(leave.answered());
    EXPECT_FALSE(leave.leftOpen());
    EXPECT_EQ(offered.caption, u"Revertir"_s);
    EXPECT_TRUE(offered.visible);
    EXPECT_FALSE(offered.enabled);
    EXPECT_TRUE(sandbox->requests().isEmpty());
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION in ('Reversion', 'Reconsulta')"_s), 0);

    // The entry left the cash journal: the lookup says so and opens no dialog, and a click on
    // the row it shows offers the re-query, never the reversal.
    database->execute(u"delete from CAJA_DIARIA"_s);
    enter(ServicesForm::kReversion, kKey);
    const ConfirmationAnswer never(*confirmation, [](TfrmConfirmar& dialog) { click(dialog.btnSalir); });
    click(tab().btnProcesarCS);
    EXPECT_FALSE(never.answered());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Registro No Disponible"_s);
    ASSERT_EQ(tab().lookedUpPaymentsModel->rowCount(), 1);

    clickGridRow(0);
    EXPECT_EQ(action->text(), u"Reconsultar"_s);
    EXPECT_TRUE(action->isEnabled());
    click(action);
    EXPECT_EQ(sent(u"ReversarServicio"_s).size(), 0);
    EXPECT_EQ(sent(u"ReconsultaServicio"_s).size(), 1);
}

// However often the cashier clicks while the network is asked, one request goes out: every
// control that starts an operation is disabled until the answer is in, and the clicks made
// meanwhile reach them disabled. Afterwards "Procesar" is back, and the action button is
// enabled only where it re-queries.
TEST_F(ServicesWindow, ClicksWhileTheNetworkIsAskedSendNothingMore)
{
    const QString requeryFailed = u"La operación no finalizo exitosamente, \r\nVerifique la reconsulta en el "
                                  "Historial de Servicios \r\n"_s;
    const QString reversalFailed = u"La operación no finalizo exitosamente, \r\nVerifique la reversión en el "
                                   "Historial de Servicios \r\n"_s;
    const struct {
        const char* name;
        bool reversal;
        bool fails;
        QString message; // the start of the one message shown
        bool actionShown; // afterwards, "Reconsultar" visible and enabled
    } cases[] = {
        {"re-query", false, false, {}, false},
        {"failed re-query", false, true, requeryFailed, true},
        {"reversal", true, false, {}, false},
        {"failed reversal", true, true, reversalFailed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        dialogs.messages.clear();
        ASSERT_NO_FATAL_FAILURE(payTheBill());
        const QString operation = c.reversal ? u"ReversarServicio"_s : u"ReconsultaServicio"_s;
        if (c.fails) {
            sandbox->scriptNext(
                QJsonObject {{u"operation"_s, operation}, {u"service"_s, u"servicios"_s}, {u"httpStatus"_s, 500}});
        }

        QTabBar* tabs = window->pRecargas->tabBar();
        BusyWatch watch({tab().btnProcesarCS, tab().btnPagaTransaccion, tabs, window->btnCerrar,
                            confirmation->btnRealizarTramite, confirmation->btnSalir},
            [&operation] { return !sent(operation).isEmpty(); });
        if (c.reversal) {
            enter(ServicesForm::kReversion, kKey);
            const ConfirmationAnswer revert(*confirmation, [&watch](TfrmConfirmar& dialog) {
                watch.queueStarterClicks();
                click(dialog.btnRealizarTramite);
            });
            click(tab().btnProcesarCS);
            ASSERT_TRUE(revert.answered());
            EXPECT_FALSE(revert.leftOpen());
        } else {
            enter(ServicesForm::kReconsultarFactura, kKey);
            click(tab().btnProcesarCS);
            clickGridRow(0);
            ASSERT_TRUE(tab().btnPagaTransaccion->isEnabled());
            // The row clicked again, then every starter. While the dialog stands open the row is
            // out of the cashier's reach.
            DataGrid* grid = tab().GFiltraServicios;
            watch.queueClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
            watch.queueStarterClicks();
            click(tab().btnPagaTransaccion);
        }
        QCoreApplication::processEvents();

        EXPECT_EQ(sent(operation).size(), 1);
        EXPECT_EQ(sent(u"Ping"_s).size(), 1);
        EXPECT_EQ(sandbox->requests().size(), 2);
        EXPECT_GT(watch.passes, 0) << "the window was never looked at while busy";
        // An error unwinds past the busy state of the call without running the window's events.
        if (!c.fails) {
            EXPECT_GT(watch.passesAfterTheRequest, 0) << "the window was not looked at once the answer was in";
        }
        EXPECT_TRUE(watch.enabledWhileBusy.isEmpty()) << watch.enabledWhileBusy.join(u", "_s).toStdString();
        EXPECT_EQ(watch.clicksWhileBusy, watch.queued);
        EXPECT_TRUE(watch.clicksWhileIdle.isEmpty()) << watch.clicksWhileIdle.join(u", "_s).toStdString();
        EXPECT_TRUE(watch.clicksOnEnabledStarters.isEmpty())
            << watch.clicksOnEnabledStarters.join(u", "_s).toStdString();

        EXPECT_TRUE(tab().btnProcesarCS->isEnabled());
        EXPECT_TRUE(tabs->isEnabled());
        EXPECT_TRUE(window->btnCerrar->isEnabled());
        EXPECT_EQ(window->pRecargas->currentWidget(), window->tbServicios);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(confirmation->isVisible());
        QPushButton* action = tab().btnPagaTransaccion;
        EXPECT_EQ(!action->isHidden(), c.actionShown);
        EXPECT_EQ(action->isEnabled(), c.actionShown);
        if (c.actionShown) {
            EXPECT_EQ(action->text(), u"Reconsultar"_s);
        }
        if (c.fails) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << dialogs.messages[0].toStdString();
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ServicesWindow, APaymentWhoseAnswerWasLostIsVerifiedAndCompletedFromItsTab)
{
    sandbox->scriptNext(QJsonObject {
        {u"operation"_s, u"PagarServicio"_s}, {u"service"_s, u"servicios"_s}, {u"dropAfterApplying"_s, true}});
    enter(ServicesForm::kPagarFactura, kKey);
    const ConfirmationAnswer pay(*confirmation, [](TfrmConfirmar& dialog) { click(dialog.btnRealizarTramite); });
    click(tab().btnProcesarCS);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith(PendingOperations::kInDoubtNotice)) << dialogs.messages[0].toStdString();
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);

    PendingOperationsTab& pending = *window->tbPendientes;
    window->pRecargas->setCurrentWidget(&pending);
    QTableWidget* list = pending.gPendientes;
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 1)->text(), u"Pago"_s);
    EXPECT_EQ(list->item(0, 4)->text(), kKey);
    EXPECT_EQ(list->item(0, 6)->text(), u"Enviada"_s);

    click(pending.btnVerificar);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 6)->text(), u"Aplicada"_s);
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s), 1);

    // The confirmation is answered yes; a second press finds nothing left to complete.
    click(pending.btnCompletar);
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(pending.btnCompletar->isEnabled());
    click(pending.btnCompletar);
    EXPECT_EQ(count(u"CAJA_DIARIA where IMPORTE_EFECTIVO = 8412.85"_s), 1);
    EXPECT_TRUE(QFile::exists(session->puertoTicket));
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES where ESTADO = 'Completada'"_s), 1);
}
