#include "ConfirmationLogic.h"

#include "ConfirmationHost.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "NumberText.h"
#include "RedTevoError.h"
#include "ScopedFlag.h"
#include "ServiceCodes.h"
#include "ServiceDates.h"
#include "ServiceGrid.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCaptionPagar = u"Pagar"_s;
const QString kCaptionRevertir = u"Revertir"_s;
const QString kCaptionReconsultar = u"Reconsultar"_s;
const QString kCaptionRecargar = u"Recargar"_s;
const QString kCaptionAceptar = u"Aceptar"_s;

} // namespace

ConfirmationLogic::ConfirmationLogic(
    ConfirmationHost& host, DataSet& TFiltraServiciosRedTevo, Dialogs& dialogs, const WorkstationFormats& formats)
    : m_host(host)
    , m_grid(TFiltraServiciosRedTevo)
    , m_dialogs(dialogs)
    , m_formats(formats)
{
}

void ConfirmationLogic::CargaVentanaConfirmacion(const QString& nombre, const QString& llave, const QString& periodo,
    const QString& monto, int accion, const QString& servicio, bool esRecarga)
{
    if (esRecarga) {
        m_state.caption = u"Información de Recarga"_s;
        // As typed, not reformatted: the cashier checks it against the amount just keyed in.
        m_state.lblMontoRecarga = u"¢"_s + monto + u" colones"_s;
        m_state.lblTelefonoRecarga = llave;
        m_state.actionCaption = kCaptionRecargar;
        m_state.confirmaRecarga = true;
        m_state.front = ConfirmationState::Panel::TopUp;
        m_host.showModal();
        return;
    }

    // Both conversions come first, so a refused bill leaves the dialog as it was.
    const QString amount = m_formats.moneyText(monto);
    const QString period = periodText(periodo, servicio);

    m_state.caption = u"Información del Recibo"_s;
    m_state.lblANombreDe = nombre;
    m_state.lblTel_Doc = llave;
    m_state.lblMonto = amount;
    m_state.lblPeriodo = period;
    switch (accion) {
    case kPagar:
        m_state.actionCaption = kCaptionPagar;
        break;
    case kRevertir:
        m_state.actionCaption = kCaptionRevertir;
        break;
    case kReconsultar:
        m_state.actionCaption = kCaptionReconsultar;
        break;
    default:
        // A caption left from an earlier use would run an operation this bill never announced.
        m_state.actionCaption = kCaptionAceptar;
        break;
    }
    m_state.front = ConfirmationState::Panel::Bill;
    m_state.confirmaRecarga = false;
    m_host.showModal();
}

void ConfirmationLogic::CargaSaldoEnVentanaConfirmacion(const QString& leyenda, const QString& monto)
{
    const QString amount = m_formats.moneyText(monto);

    m_state.caption = u"Información de Saldo"_s;
    m_state.lblLeyendaSaldo = leyenda;
    m_state.lblSaldoDisponible = amount;
    m_state.actionVisible = false;
    m_state.muestraSaldo = true;
    m_state.exitLeft = ConfirmationState::kLoneExitLeft;
    m_state.front = ConfirmationState::Panel::Balance;
    m_host.showModal();
}

void ConfirmationLogic::FormShow()
{
    m_state.lbltipollave = m_host.keyLabelCaption();
}

void ConfirmationLogic::btnRealizarTramiteClick()
{
    // A click that arrives while the operation still runs, or on the balance form whose button
    // is hidden, must not start a second sale or payment.
    if (m_busy || !m_state.actionVisible) {
        return;
    }
    {
        const ScopedFlag busy(m_busy);
        if (m_state.confirmaRecarga) {
            showingErrors([this] { m_host.RealizarRecarga(); });
        } else {
            showingErrors([this] {
                m_host.LimpiaPestanaCobroServicios(3);
                runAnnouncedOperation();
            });
            showingErrors([this] { m_host.LimpiaPestanaCobroServicios(1); });
        }
    }
    // Closed after a failure too: the operation may have reached the network, and an open
    // dialog would invite a second payment of the same bill.
    m_host.closeDialog();
}

void ConfirmationLogic::btnSalirClick()
{
    if (m_busy) {
        return;
    }
    showingErrors([this] { m_host.selectFirstService(); });
    showingErrors([this] { ServiceGrid::empty(m_grid); });
    m_host.setLecturaServicios(false);
    if (m_state.muestraSaldo) {
        m_state.muestraSaldo = false;
        m_state.exitLeft = ConfirmationState::kExitLeft;
        m_state.actionVisible = true;
        m_state.actionLeft = ConfirmationState::kActionLeft;
    }
    m_host.closeDialog();
}

QString ConfirmationLogic::periodText(const QString& periodo, const QString& servicio) const
{
    // A reversal shows the period as the payment's row keeps it, already converted.
    if (m_host.modoReversion()) {
        return periodo;
    }
    switch (NumberText::wholeNumber(servicio)) {
    // These answer the period packed as YYYYMM. CNFL is shown the way the bill query shows it.
    case 24:
    case 25:
    case 27:
    case 31:
        return ServiceDates::RetornaFechaPeriodoCS(periodo);
    // The ESPH services, JASEC and AyA answer it ready to read. Any other service shows its
    // text too, rather than the period of the bill confirmed before.
    default:
        return periodo;
    }
}

void ConfirmationLogic::runAnnouncedOperation()
{
    const QString& caption = m_state.actionCaption;
    if (caption != kCaptionPagar && caption != kCaptionRevertir && caption != kCaptionReconsultar) {
        return;
    }
    if (!gridHasRow()) {
        // Without a row every value would be empty; nothing could be paid or reversed.
        m_dialogs.showMessageBox(u"Recibo no encontrado"_s,
            u"No hay un recibo en la tabla para realizar el trámite."_s + u"\r\n"_s
                + u"Consulte la factura de nuevo."_s,
            Dialogs::Icon::Warning);
        return;
    }
    const auto field = [this](const QString& name) { return m_grid.fieldByName(name).asString(); };
    if (caption == kCaptionPagar) {
        // The key-type name first: a stored code that does not convert stops the payment unsent.
        const QString tipoLlave = ServiceCodes::RetornaTipoLlave(field(u"TIPO_LLAVE"_s));
        m_host.PagarServicio(field(u"COD_SERVICIO"_s), tipoLlave, field(u"LLAVE"_s), field(u"LLAVE_PAGO"_s),
            field(u"MONTO"_s), QString::number(m_grid.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asInt64()));
    } else if (caption == kCaptionRevertir) {
        m_host.ReversionarServicio(field(u"COD_SERVICIO"_s), field(u"LLAVE"_s), field(u"REFERENCIA"_s));
    } else {
        m_host.ReconsultarServicio(
            field(u"COD_SERVICIO"_s), field(u"TIPO_LLAVE"_s), m_host.keyText(), field(u"REFERENCIA"_s));
    }
}

bool ConfirmationLogic::gridHasRow() const
{
    return m_grid.isOpen() && m_grid.currentRow() >= 0;
}

template <typename Step> void ConfirmationLogic::showingErrors(Step step)
{
    try {
        step();
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
}
