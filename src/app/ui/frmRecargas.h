#pragma once

#include "CashJournal.h"
#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "HttpTransport.h"
#include "PendingOperations.h"
#include "ResponseReader.h"
#include "ServiceHistory.h"
#include "ServiceOperations.h"
#include "ServicesHost.h"
#include "SoapBinding.h"
#include "TopUpHistory.h"
#include "TopUpHost.h"
#include "TopUpOperations.h"

#include <QWidget>

class Clock;
class ContactTab;
class Dialogs;
class PendingOperationsTab;
class QCheckBox;
class QPushButton;
class QTabWidget;
class ServiceHistoryTab;
class ServicesTab;
class SessionSettings;
class TopUpHistoryTab;
class TfrmConfirmar;
class TopUpTab;
class TRDatos;

// The module's one window: five tabs, the drawer preference and "Cerrar". It has no close box,
// so "Cerrar" is the only way out. It owns the service binding, the reader of the answers and
// the flows, and is the host of the confirmation dialog and of the top-up steps.
class TfrmPrincipal : public QWidget, public ConfirmationHost, public TopUpHost, public ServicesHost {
    Q_OBJECT

public:
    TfrmPrincipal(TRDatos& datos, SessionSettings& session, const WorkstationFormats& formats, Dialogs& dialogs,
        const Clock& clock, QWidget* parent = nullptr);

    // The hidden confirmation dialog made at start-up; its buttons run through this window.
    void attachConfirmation(TfrmConfirmar& dialog);

    TopUpOperations& topUps() { return m_topUps; }
    // What start-up tells of this station's operations in doubt; empty when there are none.
    QString operationsInDoubtNotice();
    ServiceOperations& services() { return m_services; }
    const ResponseReader& reader() const { return m_reader; }

    // Ends the module at once, in the middle of an entry too; nothing is asked.
    void btnCerrarClick();
    // A later start of the module only brings this window back.
    void activate();

    QTabWidget* pRecargas;
    TopUpTab* TabSheet1;
    TopUpHistoryTab* TabSheet2;
    ServicesTab* tbServicios;
    ServiceHistoryTab* TabSheet4;
    ContactTab* TabSheet3;
    PendingOperationsTab* tbPendientes;
    QCheckBox* chAbreCajonRedTevo;
    QPushButton* btnCerrar;

    // TopUpHost
    void showForm(const TopUpForm& form) override;
    void setBusy(bool busy) override;
    void dropPendingClicks() override;
    bool abreCajon() const override;
    void showReport(const Report& report) override;

    // ServicesHost, beside the busy state and the drawer box above
    void showForm(const ServicesForm& form) override;
    void focusOn(Control control) override;

    // ConfirmationHost
    void showModal() override;
    void closeDialog() override;
    QString keyLabelCaption() const override;
    QString keyText() const override;
    void selectFirstService() override;
    void LimpiaPestanaCobroServicios(int modo) override;
    bool modoReversion() const override { return m_services.modoReversion(); }
    void setLecturaServicios(bool value) override { m_reader.lecturaServicios = value; }
    void RealizarRecarga() override;
    void PagarServicio(const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& llavePago,
        const QString& monto, const QString& referencia) override;
    void ReversionarServicio(const QString& codigo, const QString& llave, const QString& referencia) override;
    void ReconsultarServicio(
        const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& referencia) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void connectTopUpTab();
    void connectTopUpHistoryTab();
    void connectServicesTab();
    // The controls that must not start anything while the service is asked.
    void enableStarters(bool enabled);

    void Filtrar();
    void dtpHastaChange();
    void btLimpiarClick();
    void pRecargasChange(int index);
    void btnReporteClick();
    void btnReimprimirTicketClick();

    // "Historial de servicios": the tab's controls run the service history's steps.
    void connectServiceHistoryTab();
    void FiltrarCS();
    void dtpDesdeCSChange();
    void dtpHastaCSChange();
    void btnLimpiaFiltroCSClick();
    void btnReporteCSClick();
    void btnReimprimeTicketClick();
    // A reprint goes to the station's ticket port; a port error is told to the cashier.
    void printTicket(const Ticket& ticket);

    TRDatos& m_datos;
    SessionSettings& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    HttpTransport m_transport;
    ResponseReader m_reader;
    SoapBinding HTTPRIO1;
    SoapBinding HTTPRIO1_Servicios;
    CashJournal m_cashJournal;
    PendingOperations m_pending;
    ConfirmationLogic m_confirmation;
    TopUpOperations m_topUps;
    ServiceOperations m_services;
    TopUpHistory m_history;
    ServiceHistory m_serviceHistory;
    TfrmConfirmar* m_dialog = nullptr;
    // The starters the busy state took out of use, to give back when it ends.
    QList<QWidget*> m_disabledWhileBusy;
    // The service is being asked (setBusy).
    bool m_busy = false;
    bool m_shown = false;
    bool m_closing = false;
};
