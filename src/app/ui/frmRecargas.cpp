/*
 * Serves as the module's main window. It owns the two web-service clients, the shared response
 * reader, the cash journal, the pending-operations store, the confirmation, and the top-up,
 * services and two history flows, and it builds six tabs around them. The tabs hold only controls.
 * The window connects their signals to the flows, copying a tab's inputs into the flow's form
 * before each step. It also answers the calls the flows make back: show a form, set busy, focus,
 * run or close the dialog, show a report. While a web call runs, setBusy disables every enabled
 * widget that could start another operation, records it in m_disabledWhileBusy, and afterwards
 * re-enables only those. The window can be closed only through "Cerrar".
 */
#include "frmRecargas.h"

#include "Artwork.h"
#include "Clock.h"
#include "ContactTab.h"
#include "DataGrid.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "KPZws_recargas.h"
#include "KPZws_servicios_v3.h"
#include "PendingOperationsTab.h"
#include "PendingVerification.h"
#include "PictureButton.h"
#include "RedTevoError.h"
#include "ReportPreview.h"
#include "ResponseTreeView.h"
#include "ServiceHistoryTab.h"
#include "ServicesTab.h"
#include "SessionSettings.h"
#include "TicketPort.h"
#include "TopUpHistoryTab.h"
#include "TopUpTab.h"
#include "WindowFonts.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The clients take m_transport and m_reader, and the flows take the clients, journals and
// confirmation by reference, so each of these must already be constructed when the flows are.
TfrmPrincipal::TfrmPrincipal(TRDatos& datos, SessionSettings& session, const WorkstationFormats& formats,
    Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , m_datos(datos)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_transport(TransportSettings::fromIni(IniFile(datos.settingsPath())))
    , m_reader(clock, formats)
    , HTTPRIO1(u"HTTPRIO1"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), m_transport, m_reader)
    , HTTPRIO1_Servicios(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), m_transport, m_reader)
    , m_cashJournal(datos, session, dialogs)
    , m_pending(datos, session, clock)
    , m_confirmation(*this, datos.TFiltraServiciosRedTevo, dialogs, formats)
    , m_topUps(*this,
          {datos, session, m_cashJournal, m_pending, m_confirmation, HTTPRIO1, m_reader, dialogs, clock, formats})
    , m_services(*this,
          {datos, session, m_cashJournal, m_pending, m_confirmation, HTTPRIO1_Servicios, m_reader, dialogs, clock,
              formats})
    , m_history(datos, dialogs, formats)
    , m_serviceHistory(datos, dialogs, formats, clock)
{
    setObjectName(u"frmPrincipal"_s);
    setWindowTitle(u"Red Tevo"_s);
    setWindowIcon(Artwork::applicationIcon());
    setFont(WindowFonts::window());

    pRecargas = new QTabWidget;
    pRecargas->setObjectName(u"pRecargas"_s);
    pRecargas->tabBar()->setFont(WindowFonts::tabsAndGroups());
    TabSheet1 = new TopUpTab;
    TabSheet2 = new TopUpHistoryTab(datos.TTransaccionesRedTevo, formats, dialogs);
    tbServicios = new ServicesTab(datos.TFiltraServiciosRedTevo, formats, dialogs);
    TabSheet4 = new ServiceHistoryTab(datos.TServicios_RedTevo, formats, dialogs);
    TabSheet3 = new ContactTab;
    // The pending tab receives this window as its ServicesHost; the static_cast picks that base
    // among those the window has.
    tbPendientes = new PendingOperationsTab({datos, session, m_cashJournal, m_pending, HTTPRIO1, HTTPRIO1_Servicios,
        m_reader, dialogs, clock, formats, *static_cast<ServicesHost*>(this)});
    pRecargas->addTab(TabSheet1, u"Realizar recarga"_s);
    pRecargas->addTab(TabSheet2, u"Recargas realizadas"_s);
    pRecargas->addTab(tbServicios, u"Cobro de servicios"_s);
    pRecargas->addTab(TabSheet4, u"Historial de servicios"_s);
    pRecargas->addTab(TabSheet3, u"Información de contacto"_s);
    pRecargas->addTab(tbPendientes, u"Operaciones pendientes"_s);
    pRecargas->setCurrentIndex(0);

    chAbreCajonRedTevo = new QCheckBox(u"Abrir cajón luego de una recarga o  pago de servicio público"_s);
    chAbreCajonRedTevo->setObjectName(u"chAbreCajonRedTevo"_s);
    btnCerrar = new PictureButton(Artwork::Glyph::Close, u"Cerrar"_s, u"btnCerrar"_s);
    btnCerrar->setMinimumWidth(110);
    connect(btnCerrar, &QPushButton::clicked, this, &TfrmPrincipal::btnCerrarClick);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(chAbreCajonRedTevo);
    bottomRow->addStretch(1);
    bottomRow->addWidget(btnCerrar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pRecargas, 1);
    layout->addLayout(bottomRow);

    // The window has a fixed size and cannot be resized by the cashier.
    setFixedSize(847, 592);
    FormCreate();
    // After FormCreate: setting the pickers' first dates is no change of the cashier's.
    connectTopUpTab();
    connectTopUpHistoryTab();
    connectServicesTab();
    connectServiceHistoryTab();
    // Connected last, so the setCurrentIndex(0) above and the date setting in FormCreate do not
    // count as a tab change.
    connect(pRecargas, &QTabWidget::currentChanged, this, &TfrmPrincipal::pRecargasChange);
}

void TfrmPrincipal::attachConfirmation(TfrmConfirmar& dialog)
{
    // Kept so enableStarters can disable the dialog's buttons during a call and showModal and
    // closeDialog can reach it. It stays null until attached, and every use checks for that.
    m_dialog = &dialog;
    dialog.attach(m_confirmation);
}

QString TfrmPrincipal::operationsInDoubtNotice()
{
    try {
        // A RedTevoError while reading the pending operations becomes the notice text instead of
        // leaving this method.
        return PendingVerification::startupNotice(m_pending.toSeeTo());
    } catch (const RedTevoError& error) {
        return u"No se pudieron revisar las operaciones pendientes de esta caja:\r\n"_s + error.text();
    }
}

void TfrmPrincipal::btnCerrarClick()
{
    // Set before quitting so closeEvent accepts the close that quit() causes.
    m_closing = true;
    QApplication::quit();
}

void TfrmPrincipal::activate()
{
    // A minimized window is restored; otherwise it is brought to the front and given focus.
    if (isMinimized()) {
        showNormal();
    } else {
        raise();
        activateWindow();
    }
}

void TfrmPrincipal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is shown again; only the first show is the module's.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    // Without a close box, only "Cerrar" ends the module; Alt+F4 must not skip it.
    if (m_closing) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TfrmPrincipal::FormCreate()
{
    m_session.FormCreate();
    TabSheet3->lbUsuario->setText(m_session.userCaption);
    chAbreCajonRedTevo->setChecked(m_session.abreCajon);
    connect(chAbreCajonRedTevo, &QCheckBox::clicked, this, [this](bool checked) {
        // The session may refuse the change. The box is then set back to what was stored, with its
        // signals blocked.
        const bool stored = m_session.chAbreCajonRedTevoClick(checked);
        if (stored != checked) {
            const QSignalBlocker quiet(chAbreCajonRedTevo);
            chAbreCajonRedTevo->setChecked(stored);
        }
    });

    // No history can start after the day the module was started.
    const QDate startupDay = m_session.startupMoment.date();
    // Only the "from" pickers get a ceiling. Their dateChanged is not connected yet, so setting
    // them filters nothing here.
    for (QDateEdit* from : {TabSheet2->dtpDesde, TabSheet4->dtpDesdeCS}) {
        from->setMaximumDate(startupDay);
        from->setDate(startupDay);
    }
    for (QDateEdit* to : {TabSheet2->dtpHasta, TabSheet4->dtpHastaCS}) {
        to->setDate(startupDay);
    }
}

void TfrmPrincipal::FormShow()
{
    QComboBox* services = tbServicios->cmbServicioCS;
    // The blocker holds to the end of the method, so selecting the first service and removing
    // items trigger no step.
    const QSignalBlocker quiet(services);
    services->setCurrentIndex(0);

    m_session.FormShow();
    // Answers are read into the top-up tree until a services flow says otherwise.
    m_reader.lecturaServicios = false;
    TabSheet3->lblConstruccion->setText(m_session.buildCaption);

    // Registro Unico and Tigo are kept only for stations that sell the extra services.
    if (!m_session.serviciosAdicionales) {
        // The higher index goes first so that 7 still names the same item: removing 7 first would
        // shift the old 8 down, and the second call would hit what was 9.
        services->removeItem(8);
        services->removeItem(7);
    }
}

void TfrmPrincipal::connectTopUpTab()
{
    TopUpTab* tab = TabSheet1;
    // Each top-up handler copies the whole entry into the flow's form before the step, so the step
    // never reads stale inputs.
    connect(tab->btnAceptar, &QPushButton::clicked, this, [this] {
        TabSheet1->readInputs(m_topUps.form());
        m_topUps.btnAceptarClick();
    });
    connect(tab->cbOperacion, &QComboBox::activated, this, [this] {
        TabSheet1->readInputs(m_topUps.form());
        m_topUps.cbOperacionClick();
    });
    connect(tab->cbImporte, &QComboBox::activated, this, [this] {
        TabSheet1->readInputs(m_topUps.form());
        m_topUps.cbImporteSelect();
    });
}

void TfrmPrincipal::connectTopUpHistoryTab()
{
    TopUpHistoryTab* tab = TabSheet2;
    connect(tab->dtpDesde, &QDateEdit::dateChanged, this, &TfrmPrincipal::Filtrar);
    connect(tab->dtpHasta, &QDateEdit::dateChanged, this, &TfrmPrincipal::dtpHastaChange);
    connect(tab->edBuscarTelefono, &QLineEdit::textChanged, this, &TfrmPrincipal::Filtrar);
    connect(tab->edBuscarComprobante, &QLineEdit::textChanged, this, &TfrmPrincipal::Filtrar);
    connect(tab->cbTransaccion, &QComboBox::activated, this, &TfrmPrincipal::Filtrar);
    connect(tab->btLimpiar, &QPushButton::clicked, this, &TfrmPrincipal::btLimpiarClick);
    connect(tab->btnReporte, &QPushButton::clicked, this, &TfrmPrincipal::btnReporteClick);
    connect(tab->btnReimprimirTicket, &QAction::triggered, this, &TfrmPrincipal::btnReimprimirTicketClick);
}

void TfrmPrincipal::connectServicesTab()
{
    ServicesTab* tab = tbServicios;
    ServiceEntry& entry = m_services.entry();
    // Each change of the cashier's reaches its step with the whole entry as it stands.
    const auto step = [this, tab](auto run) {
        return [this, tab, run] {
            tab->readInputs(m_services.form());
            run();
        };
    };
    connect(tab->cmbOperacionCS, &QComboBox::activated, this, step([&entry] { entry.cmbOperacionCSChange(); }));
    connect(tab->cmbServicioCS, &QComboBox::activated, this, step([&entry] { entry.cmbServicioCSChange(); }));
    connect(tab->cmbTipoLlaveCS, &QComboBox::activated, this, step([&entry] { entry.cmbTipoLlaveCSChange(); }));
    connect(tab->edLlaveCS, &QLineEdit::returnPressed, this, step([&entry] { entry.edLlaveCSKeyDown(); }));
    connect(tab->btnProcesarCS, &QPushButton::clicked, this, step([this] { m_services.btnProcesarCSClick(); }));
    connect(
        tab->btnPagaTransaccion, &QPushButton::clicked, this, step([this] { m_services.btnPagaTransaccionClick(); }));
    // The grid click first moves the data set's current row to the clicked one, so the step reads
    // that receipt. This handler does not read the inputs.
    connect(tab->GFiltraServicios, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        m_datos.TFiltraServiciosRedTevo.setCurrentRow(index.row());
        m_services.GFiltraServiciosCellClick();
    });
}

void TfrmPrincipal::showForm(const ServicesForm& form)
{
    tbServicios->showForm(form);
    // Outside a web call the form's button states stand as shown.
    if (!m_busy) {
        return;
    }
    // The clicks made during the call arrive before the busy state ends. Those on the grid or
    // the lists still run their step, which shows the form and so would enable its buttons, and
    // a second click on them would then start a nested operation: they stay off until the call
    // ends, and then come back as the form last said.
    for (QPushButton* button : {tbServicios->btnProcesarCS, tbServicios->btnPagaTransaccion}) {
        // The button is removed first so that a second form shown during the same call does not
        // record it twice.
        m_disabledWhileBusy.removeAll(button);
        if (button->isEnabled()) {
            m_disabledWhileBusy.append(button);
            button->setEnabled(false);
        }
    }
}

void TfrmPrincipal::focusOn(Control control)
{
    // Any control other than Key focuses "Procesar".
    if (control == Control::Key) {
        tbServicios->edLlaveCS->setFocus();
    } else {
        tbServicios->btnProcesarCS->setFocus();
    }
}

void TfrmPrincipal::showForm(const TopUpForm& form)
{
    TabSheet1->showForm(form);
}

void TfrmPrincipal::setBusy(bool busy)
{
    // Every setBusy(true) pushes one wait cursor that only setBusy(false) pops, so the two calls
    // must come in pairs.
    m_busy = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        enableStarters(false);
        return;
    }
    // Each call ends with its answer read into the tree the reading switch selects; its hidden
    // view shows it.
    if (m_reader.lecturaServicios) {
        // Only the tree selected by the reader's current switch is mirrored; the other tab's
        // hidden view keeps its previous answer.
        ResponseTreeView::mirror(m_reader.TreeView2(), *tbServicios->TreeView2);
    } else {
        ResponseTreeView::mirror(m_reader.TreeView1(), *TabSheet1->TreeView1);
    }
    enableStarters(true);
    QApplication::restoreOverrideCursor();
}

void TfrmPrincipal::dropPendingClicks()
{
    // Clicks the cashier made while the window was blocked are delivered now, to disabled
    // buttons, and so dropped: a double click never starts a second sale.
    QApplication::processEvents();
}

void TfrmPrincipal::enableStarters(bool enabled)
{
    if (!enabled) {
        // The tab bar and "Cerrar" are included so the cashier cannot leave the tab or the module
        // in the middle of a call.
        QList<QWidget*> starters {TabSheet1->btnAceptar, tbServicios->btnProcesarCS, tbServicios->btnPagaTransaccion,
            pRecargas->tabBar(), btnCerrar};
        if (m_dialog != nullptr) {
            starters << m_dialog->btnRealizarTramite << m_dialog->btnSalir;
        }
        // Only what was enabled comes back: "Procesar" stays off for the whole of its click, the
        // action button for anything but a re-query.
        for (QWidget* starter : starters) {
            if (starter->isEnabled()) {
                m_disabledWhileBusy.append(starter);
            }
        }
    }
    // Re-enabling walks only the recorded widgets and then empties the list. For example, a
    // "Pagar" button that was disabled before the call is not in the list and stays disabled.
    for (QWidget* starter : std::as_const(m_disabledWhileBusy)) {
        starter->setEnabled(enabled);
        // Each widget is repainted at once because the event loop is not running during a call.
        starter->repaint();
    }
    if (enabled) {
        m_disabledWhileBusy.clear();
    }
}

bool TfrmPrincipal::abreCajon() const
{
    return chAbreCajonRedTevo->isChecked();
}

void TfrmPrincipal::showReport(const Report& report)
{
    ReportPreview::show(report, this);
}

void TfrmPrincipal::showModal()
{
    if (m_dialog != nullptr) {
        // exec() runs the dialog modally and returns only when it is done.
        m_dialog->exec();
    }
}

void TfrmPrincipal::closeDialog()
{
    // done(), not reject(): the dialog's reject is its "Salir", which asks for this very close.
    if (m_dialog != nullptr) {
        m_dialog->done(QDialog::Accepted);
    }
}

QString TfrmPrincipal::keyLabelCaption() const
{
    // The caption of the key, which names the key's kind.
    return tbServicios->Label7->text();
}

QString TfrmPrincipal::keyText() const
{
    return tbServicios->edLlaveCS->text();
}

void TfrmPrincipal::selectFirstService()
{
    m_services.entry().selectFirstService();
}

void TfrmPrincipal::LimpiaPestanaCobroServicios(int modo)
{
    m_services.LimpiaPestanaCobroServicios(modo);
}

void TfrmPrincipal::PagarServicio(const QString& codigo, const QString& tipoLlave, const QString& llave,
    const QString& llavePago, const QString& monto, const QString& referencia)
{
    m_services.PagarServicio(codigo, tipoLlave, llave, llavePago, monto, referencia);
}

void TfrmPrincipal::ReversionarServicio(const QString& codigo, const QString& llave, const QString& referencia)
{
    m_services.ReversionarServicio(codigo, llave, referencia);
}

void TfrmPrincipal::ReconsultarServicio(
    const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& referencia)
{
    m_services.ReconsultarServicio(codigo, tipoLlave, llave, referencia);
}

void TfrmPrincipal::RealizarRecarga()
{
    m_topUps.RealizarRecarga();
}

void TfrmPrincipal::Filtrar()
{
    m_history.Filtrar(TabSheet2->filters());
}

void TfrmPrincipal::dtpHastaChange()
{
    // The history flow decides the date to show from the filters and today's date. A different
    // answer is written back with signals blocked, so this handler does not run again for its own
    // change.
    const QDate shown = m_history.dtpHastaChange(TabSheet2->filters(), m_clock.now().date());
    if (shown != TabSheet2->dtpHasta->date()) {
        const QSignalBlocker quiet(TabSheet2->dtpHasta);
        TabSheet2->dtpHasta->setDate(shown);
    }
}

void TfrmPrincipal::btLimpiarClick()
{
    m_history.btLimpiarClick();
}

void TfrmPrincipal::pRecargasChange(int index)
{
    // The pending tab refreshes its list and filters nothing else.
    if (index == pRecargas->indexOf(tbPendientes)) {
        tbPendientes->btnActualizarPendientesClick();
        return;
    }
    // The history always opens on the filtered list.
    if (index == pRecargas->indexOf(TabSheet2)) {
        btLimpiarClick();
    }
    // Every other tab, the top-up tab included, reopens the journal with the current filters.
    Filtrar();
}

void TfrmPrincipal::btnReporteClick()
{
    if (const std::optional<Report> report = m_history.btnReporteClick(TabSheet2->filters(), m_clock.now())) {
        showReport(*report);
    }
}

void TfrmPrincipal::btnReimprimirTicketClick()
{
    // With no current cell, -1 goes to the flow, which decides whether anything is reprinted.
    const QModelIndex current = TabSheet2->DBGrid1->currentIndex();
    if (const std::optional<Ticket> ticket
        = m_history.btnReimprimirTicketClick(current.isValid() ? current.row() : -1)) {
        printTicket(*ticket);
    }
}

void TfrmPrincipal::printTicket(const Ticket& ticket)
{
    try {
        // A port is opened for each ticket with the session's port and timeout; a failure is shown
        // to the cashier instead of propagating.
        TicketPort(m_session.puertoTicket, m_session.ticketTimeout).send(ticket.lines());
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
}

void TfrmPrincipal::connectServiceHistoryTab()
{
    ServiceHistoryTab* tab = TabSheet4;
    connect(tab->dtpDesdeCS, &QDateEdit::dateChanged, this, &TfrmPrincipal::dtpDesdeCSChange);
    connect(tab->dtpHastaCS, &QDateEdit::dateChanged, this, &TfrmPrincipal::dtpHastaCSChange);
    connect(tab->edFiltraLlaveCS, &QLineEdit::textChanged, this, &TfrmPrincipal::FiltrarCS);
    connect(tab->edFiltraNombreCS, &QLineEdit::textChanged, this, &TfrmPrincipal::FiltrarCS);
    // Unlike the top-up result list, any change of text filters here, whether picked, typed or set
    // by code.
    connect(tab->cmbFiltraServiciosCS, &QComboBox::currentTextChanged, this, &TfrmPrincipal::FiltrarCS);
    connect(tab->btnLimpiaFiltroCS, &QPushButton::clicked, this, &TfrmPrincipal::btnLimpiaFiltroCSClick);
    connect(tab->btnReporteCS, &QPushButton::clicked, this, &TfrmPrincipal::btnReporteCSClick);
    connect(tab->btnReimprimeTicket, &QAction::triggered, this, &TfrmPrincipal::btnReimprimeTicketClick);
    // The dates FormCreate set are the start-up day's: the history opens on that day's rows.
    FiltrarCS();
}

void TfrmPrincipal::FiltrarCS()
{
    m_serviceHistory.FiltrarCS(TabSheet4->filters());
}

void TfrmPrincipal::dtpDesdeCSChange()
{
    // The flow may adjust the filters, for example the other date, and the tab then shows what it
    // returned.
    TabSheet4->showFilters(m_serviceHistory.dtpDesdeCSChange(TabSheet4->filters()));
}

void TfrmPrincipal::dtpHastaCSChange()
{
    TabSheet4->showFilters(m_serviceHistory.dtpHastaCSChange(TabSheet4->filters()));
}

void TfrmPrincipal::btnLimpiaFiltroCSClick()
{
    // Clearing is based on today's date from the clock, not on the start-up day.
    TabSheet4->showFilters(m_serviceHistory.btnLimpiaFiltroCSClick(m_clock.now().date()));
}

void TfrmPrincipal::btnReporteCSClick()
{
    if (const std::optional<Report> report = m_serviceHistory.btnReporteCSClick(TabSheet4->filters(), m_clock.now())) {
        showReport(*report);
    }
}

void TfrmPrincipal::btnReimprimeTicketClick()
{
    const QModelIndex current = TabSheet4->gServicios->currentIndex();
    if (const std::optional<Ticket> ticket
        = m_serviceHistory.btnReimprimeTicketClick(current.isValid() ? current.row() : -1)) {
        printTicket(*ticket);
    }
}
