#pragma once

#include "CashJournal.h"
#include "ConfirmationHost.h"
#include "ConfirmationLogic.h"
#include "HttpTransport.h"
#include "PendingOperations.h"
#include "ResponseReader.h"
#include "ServiceOperations.h"
#include "ServicesHost.h"
#include "SoapBinding.h"

class StationSetup;
class TRDatos;

// The public-service steps as redtevo-tool runs them: the station's database, configuration and
// network, and no window. The tab's log is printed on standard output as it grows; the cashier's
// messages go to standard error; the confirmation dialog only keeps what it would show.
class ServiceStation : public ServicesHost, public ConfirmationHost {
public:
    explicit ServiceStation(StationSetup& station);

    // The station's database, whose rows the steps act on.
    TRDatos& datos() { return m_datos; }
    ServiceOperations& operations() { return m_operations; }
    const ServiceOperations& operations() const { return m_operations; }
    const ConfirmationState& confirmation() const { return m_confirmation.state(); }

    // ServicesHost: nothing to paint, focus or open.
    void showForm(const ServicesForm& form) override;
    void focusOn(Control) override { }
    void setBusy(bool) override { }
    bool abreCajon() const override { return false; }

    // ConfirmationHost: the dialog is never on screen, so none of its buttons is ever pressed.
    void showModal() override { }
    void closeDialog() override { }
    QString keyLabelCaption() const override;
    QString keyText() const override;
    void selectFirstService() override { }
    void LimpiaPestanaCobroServicios(int) override { }
    bool modoReversion() const override { return false; }
    void setLecturaServicios(bool value) override { m_reader.lecturaServicios = value; }
    void RealizarRecarga() override { }
    void PagarServicio(
        const QString&, const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
    }
    void ReversionarServicio(const QString&, const QString&, const QString&) override { }
    void ReconsultarServicio(const QString&, const QString&, const QString&, const QString&) override { }

private:
    TRDatos& m_datos;
    HttpTransport m_transport;
    ResponseReader m_reader;
    SoapBinding m_binding;
    CashJournal m_cashJournal;
    PendingOperations m_pending;
    ConfirmationLogic m_confirmation;
    ServiceOperations m_operations;
    qsizetype m_printedLines = 0;
};
