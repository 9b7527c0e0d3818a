/*
 * Drives the entry half of the services tab: each handler edits the form state held in m_form and
 * ends by calling show(), which hands the whole form to the host to redraw. Service and key-type
 * choices become catalogue lookups by position, so an out-of-range index yields an empty code or
 * leaves the labels as they were. keyEntered and validarLongitudTipoLlave warn through the dialogs
 * and return false to stop a transaction.
 */
#include "ServiceEntry.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "ServiceCatalogue.h"
#include "ServiceGrid.h"
#include "ServicesHost.h"

using namespace Qt::Literals::StringLiterals;

// Shown by ordenagbDatosCliente whenever the message it is given is empty.
const QString ServiceEntry::kNoAnswerMessage
    = u"La respuesta del servidor no ha sido exitosa, espere unos minutos, he intente de nuevo."_s + u"\r\n"_s
    + u"Si el error persiste contacte al soporte técnico de Quirante."_s;

ServiceEntry::ServiceEntry(ServicesHost& host, DataSet& TFiltraServiciosRedTevo, Dialogs& dialogs)
    : m_host(host)
    , m_grid(TFiltraServiciosRedTevo)
    , m_dialogs(dialogs)
{
}

void ServiceEntry::show()
{
    m_host.showForm(m_form);
}

void ServiceEntry::cmbServicioCSChange()
{
    m_form.keyTypes.clear();
    // Setting -1 before the lookup leaves no key type selected when the position names no service,
    // so keyTypeCode() then returns an empty code.
    m_form.cmbTipoLlaveCS = -1;
    const ServiceCatalogue::Service* service = ServiceCatalogue::at(m_form.cmbServicioCS);
    if (service != nullptr) {
        for (const ServiceCatalogue::KeyType& keyType : service->keyTypes) {
            m_form.keyTypes.append(keyType.caption);
        }
        // The labels name the key type that is selected, ICE Electricidad's "Factura" too. The
        // typed key stays: it may well be the same customer's under another service.
        m_form.cmbTipoLlaveCS = 0;
        showKeyLabels(0);
    }
    show();
}

void ServiceEntry::selectFirstService()
{
    m_form.cmbServicioCS = 0;
    cmbServicioCSChange();
}

void ServiceEntry::cmbTipoLlaveCSChange()
{
    showKeyLabels(m_form.cmbTipoLlaveCS);
    // A service change keeps the typed key, while a key-type change clears it, so a key never
    // carries over to another key type of the same service.
    m_form.edLlaveCS.clear();
    show();
}

void ServiceEntry::cmbOperacionCSChange()
{
    LimpiagbDatosCliente();
    // The own balance needs no service and no key; hidden inputs keep their content.
    m_form.entryVisible = m_form.cmbOperacionCS != ServicesForm::kConsultarMiSaldo;
    show();
}

void ServiceEntry::edLlaveCSKeyDown()
{
    m_host.focusOn(ServicesHost::Control::Procesar);
}

bool ServiceEntry::keyEntered()
{
    // Blanks are a key: only the network can tell whether one is right.
    if (!m_form.edLlaveCS.isEmpty()) {
        return true;
    }
    // QList::value() gives an empty string for -1 or a position past the list, so the message then
    // reads without a caption rather than failing.
    const QString caption = m_form.keyTypes.value(m_form.cmbTipoLlaveCS);
    m_dialogs.showMessageBox(u"Datos Incompletos"_s,
        u"Se requiere un número de "_s + caption + u" para ejecutar la transacción."_s, Dialogs::Icon::Warning);
    m_host.focusOn(ServicesHost::Control::Key);
    return false;
}

bool ServiceEntry::validarLongitudTipoLlave(int tipoLlave, const QString& llave, int servicio)
{
    const ServiceCatalogue::KeyType* keyType = ServiceCatalogue::keyType(servicio, tipoLlave);
    // keyType() takes the service first, the reverse of this method's parameter order. A null key
    // type or a limit of 0 passes, so only the limited key types of code 27 can fail: with a limit
    // of 11, 11 characters pass and 12 are rejected.
    if (keyType == nullptr || keyType->maxLength == 0 || llave.size() <= keyType->maxLength) {
        return true;
    }
    m_dialogs.showMessageBox(u"Verifique la Llave."_s,
        u"El número de "_s + keyType->label + u" ingresado no corresponde al "_s + u"\"Tipo de Servicio\""_s
            + u" definido."_s,
        Dialogs::Icon::Warning);
    return false;
}

void ServiceEntry::LimpiagbDatosCliente()
{
    m_form.lblANombreDe = ServicesForm::kBlank;
    m_form.lblTel_Doc = ServicesForm::kBlank;
    m_form.lblPeriodo = ServicesForm::kBlank;
    m_form.lblMonto = ServicesForm::kBlank;
    m_form.lblEstadoTransaccionVisible = false;
    show();
}

void ServiceEntry::ordenagbDatosCliente(const QString& mensaje, bool mostrarDatos)
{
    m_form.customerDataVisible = mostrarDatos;
    m_form.lblSinRecibos = mensaje.isEmpty() ? kNoAnswerMessage : mensaje;
    show();
}

void ServiceEntry::LimpiaPestanaCobroServicios(int modo)
{
    switch (modo) {
    case 1:
        m_form.cmbOperacionCS = ServicesForm::kConsultarSaldoFactura;
        // The first operation needs the inputs an own balance hid.
        m_form.entryVisible = true;
        m_form.cmbServicioCS = 0;
        cmbServicioCSChange();
        // cmbServicioCSChange keeps a typed key, so mode 1 clears it afterwards.
        m_form.cmbTipoLlaveCS = 0;
        m_form.edLlaveCS.clear();
        break;
    case 2:
        m_form.meDetallesCS.clear();
        break;
    case 4:
        // Mode 4 clears the payment button and the grid, then recurses into mode 1, whose own
        // show() runs before this call's final one.
        m_form.btnPagaTransaccionVisible = false;
        m_form.btnPagaTransaccionEnabled = false;
        ServiceGrid::empty(m_grid);
        LimpiaPestanaCobroServicios(1);
        break;
    default:
        // Mode 3 redraws the hidden answer tree, which the window mirrors after every call.
        return;
    }
    show();
}

QString ServiceEntry::serviceCode() const
{
    const ServiceCatalogue::Service* service = ServiceCatalogue::at(m_form.cmbServicioCS);
    return service != nullptr ? service->code : QString();
}

QString ServiceEntry::keyTypeCode() const
{
    const ServiceCatalogue::KeyType* keyType = ServiceCatalogue::keyType(m_form.cmbServicioCS, m_form.cmbTipoLlaveCS);
    return keyType != nullptr ? keyType->code : QString();
}

void ServiceEntry::showKeyLabels(int keyTypeIndex)
{
    const ServiceCatalogue::KeyType* keyType = ServiceCatalogue::keyType(m_form.cmbServicioCS, keyTypeIndex);
    // An unknown position leaves the previous labels in place.
    if (keyType == nullptr) {
        return;
    }
    m_form.Label7 = keyType->label;
    m_form.Label29 = keyType->label + u':';
    m_form.gridKeyTitle = keyType->label;
}
