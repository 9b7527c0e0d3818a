/*
 * Simulates the public-services side of the network. Each SOAP operation is answered from the
 * seed's catalogue, customers and bills, a running balance in cents, and a PaymentLedger of the
 * payments taken in this run. Every handler reads the request and picks one outcome from a chain
 * of checks where the first failing check wins. It then builds the response with SoapAnswer and
 * fills the data fields only when the outcome equals the seed's success code. PagarServicio debits
 * the balance, marks the bill paid and records the payment, and ReversarServicio undoes all three;
 * re-queries, transaction lists and closings only read.
 */
#include "PublicServices.h"

#include "Money.h"
#include "ReferenceNumbers.h"
#include "ServiceContract.h"
#include "SoapAnswer.h"
#include "SoapRequest.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <optional>

namespace {

const std::string& targetNamespace()
{
    return ServiceContract::of(ServiceContract::Kind::PublicServices).targetNamespace;
}

QString dateTimeText(const QDateTime& moment)
{
    // Day first with a 24-hour clock and seconds; used for payment, reversal and transaction times
    // alike.
    return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

std::string now()
{
    return dateTimeText(QDateTime::currentDateTime()).toStdString();
}

void addItems(pugi::xml_node block, const std::vector<SeedData::Item>& items)
{
    // Each item's fields are appended in the order Nombre, Valor, Tipo, Etiqueta, Formato.
    for (const SeedData::Item& item : items) {
        pugi::xml_node element = block.append_child("Item");
        SoapAnswer::add(element, "Nombre", item.Nombre);
        SoapAnswer::add(element, "Valor", item.Valor);
        SoapAnswer::add(element, "Tipo", item.Tipo);
        SoapAnswer::add(element, "Etiqueta", item.Etiqueta);
        SoapAnswer::add(element, "Formato", item.Formato);
    }
}

// The element name of the description is passed in because the operations differ: PagarServicio
// and ReconsultaServicio use "ErrorDesc", and the others "ErrorDes".
void addOutcome(
    pugi::xml_node response, const char* descriptionName, const std::string& codigo, const std::string& descripcion)
{
    SoapAnswer::add(response, "ErrorCodigo", codigo);
    SoapAnswer::add(response, descriptionName, descripcion);
}

// The till sends a key type by its code in a query and by its name in a payment.
std::string keyTypeCode(const std::string& nameOrCode)
{
    // Names are compared case-insensitively, so "telefono" becomes "7". Text found in no entry,
    // including a code already sent as one, is returned unchanged.
    static const std::array<std::pair<const char*, const char*>, 7> names = {{{"Cedula", "1"}, {"Contrato", "2"},
        {"Factura", "3"}, {"Localizacion", "4"}, {"NISE", "5"}, {"Telefono", "7"}, {"Red", "8"}}};
    for (const auto& [name, code] : names) {
        if (QString::fromStdString(nameOrCode).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return code;
        }
    }
    return nameOrCode;
}

std::optional<QDate> dayOf(const std::string& text)
{
    // No date means today, so a listing or closing sent without a date covers the current day.
    if (text.empty()) {
        return QDate::currentDate();
    }
    // The first pattern that gives a valid date wins. Text matching none gives nullopt, which the
    // callers answer with code 45.
    for (const char* pattern : {"dd/MM/yyyy", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate day = QDate::fromString(QString::fromStdString(text), QLatin1String(pattern));
        if (day.isValid()) {
            return day;
        }
    }
    return std::nullopt;
}

bool holdsKey(const SeedData::Customer& customer, const std::string& llave)
{
    // Only the key value is compared, not its type, so a value held under any of the customer's
    // key types passes.
    return std::any_of(
        customer.llaves.begin(), customer.llaves.end(), [&](const auto& key) { return key.second == llave; });
}

std::string keyTypeOf(const SeedData::Customer& customer, const std::string& llave, const std::string& fallback)
{
    // Returns the type under which the customer holds that value, or the caller's fallback when
    // none matches.
    for (const auto& [type, key] : customer.llaves) {
        if (key == llave) {
            return type;
        }
    }
    return fallback;
}

} // namespace

PublicServices::PublicServices(SeedData seed, ReferenceNumbers& numbers, const AnswerShape& shape)
    : m_seed(std::move(seed))
    , m_numbers(numbers)
    , m_shape(shape)
{
    // The first balance entry with a non-empty Valor is the one payments draw on, and
    // ConsultarSaldo shows the live balance in the same entry. If that text is not an amount, the
    // balance starts at zero.
    for (const SeedData::Item& saldo : m_seed.servicios.saldos) {
        if (!saldo.Valor.empty()) {
            m_balance = Money::parseCents(saldo.Valor).value_or(0);
            break;
        }
    }
    // Commission charged on each successful payment; text that is not an amount gives zero.
    m_commissionPerPayment = Money::parseCents(m_seed.servicios.comision).value_or(0);
}

bool PublicServices::handles(const std::string& operation)
{
    for (const char* name : {"ConsultarServicio", "PagarServicio", "ReversarServicio", "ReconsultaServicio",
             "ConsultarSaldo", "TransaccionesServicio", "CierreServicio"}) {
        if (operation == name) {
            return true;
        }
    }
    return false;
}

// Any operation not matched by name here gets a CierreServicio answer.
std::string PublicServices::answer(const SoapRequest& request)
{
    const std::string operation = request.operation();
    if (operation == "ConsultarServicio") {
        return ConsultarServicio(request);
    }
    if (operation == "PagarServicio") {
        return PagarServicio(request);
    }
    if (operation == "ReversarServicio") {
        return ReversarServicio(request);
    }
    if (operation == "ReconsultaServicio") {
        return ReconsultaServicio(request);
    }
    if (operation == "ConsultarSaldo") {
        return ConsultarSaldo(request);
    }
    if (operation == "TransaccionesServicio") {
        return TransaccionesServicio(request);
    }
    return CierreServicio(request);
}

bool PublicServices::authorized(const SoapRequest& request) const
{
    // The entity, user and password are read from the InfoSeguridad block, and the seed's
    // credentials decide.
    return m_seed.credenciales.accept(request.value({"InfoSeguridad", "Entidad"}),
        request.value({"InfoSeguridad", "Usuario"}), request.value({"InfoSeguridad", "Clave"}));
}

const SeedData::Service* PublicServices::service(const std::string& codigo) const
{
    // Linear search of the catalogue; an unknown code gives nullptr.
    for (const SeedData::Service& known : m_seed.servicios.catalogo) {
        if (known.codigo == codigo) {
            return &known;
        }
    }
    return nullptr;
}

// Six characters: the width of the till's confirmation column.
std::string PublicServices::confirmation(const std::string& referencia) const
{
    // The code depends only on the reference text, so within a run one reference always yields the
    // same confirmation. std::hash is implementation-defined, so the digits can differ between
    // builds.
    const std::size_t hash = std::hash<std::string> {}(referencia);
    // The remainder is left-padded with '0' to width 6, so a remainder of 42 becomes "000042".
    return QStringLiteral("%1").arg(static_cast<qulonglong>(hash % 1000000), 6, 10, QChar(u'0')).toStdString();
}

std::string PublicServices::ConsultarServicio(const SoapRequest& request)
{
    const std::string servicio = request.value({"InfoServicio", "Servicio"});
    const std::string tipoLlave = request.value({"InfoServicio", "TipoLlave"});
    const std::string llave = request.value({"InfoServicio", "Llave"});

    const SeedData::Customer* customer = nullptr;
    Outcome outcome;
    const SeedData::Service* known = service(servicio);
    // The checks run in order (credentials, service, key type, customer, pending bill), and the
    // first one that fails sets the code.
    if (!authorized(request)) {
        outcome = {"10", "Credenciales inválidas: verifique la entidad, el usuario y la clave"};
    } else if (known == nullptr) {
        outcome = {"40", "El servicio " + servicio + " no está disponible"};
    } else if (std::find(known->tiposLlave.begin(), known->tiposLlave.end(), tipoLlave) == known->tiposLlave.end()) {
        outcome = {"43", "El tipo de llave " + tipoLlave + " no es válido para " + known->nombre};
    } else {
        // Takes the first customer of this service who holds exactly this key under this type.
        for (const SeedData::Customer& candidate : m_seed.servicios.clientes) {
            const auto key = candidate.llaves.find(tipoLlave);
            if (candidate.servicio == servicio && key != candidate.llaves.end() && key->second == llave) {
                customer = &candidate;
                break;
            }
        }
        // Only customers with at least one unpaid bill can be consulted; a customer whose bills
        // are all paid gets code 42.
        const bool due = customer != nullptr
            && std::any_of(customer->facturas.begin(), customer->facturas.end(),
                [](const SeedData::Bill& bill) { return !bill.pagada; });
        if (customer == nullptr) {
            outcome = {"41", "No se encontró un cliente de " + known->nombre + " con la llave " + llave};
        } else if (!due) {
            outcome = {"42", "El cliente no tiene facturas pendientes"};
        } else {
            outcome = success("Consulta realizada con éxito");
        }
    }

    SoapAnswer soap("ConsultarServicioResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    SoapAnswer::add(response, "Servicio", request.raw({"InfoServicio", "Servicio"}));
    SoapAnswer::add(response, "TipoLlave", request.raw({"InfoServicio", "TipoLlave"}));
    SoapAnswer::add(response, "Llave", request.raw({"InfoServicio", "Llave"}));
    addOutcome(response, "ErrorDes", outcome.codigo, outcome.descripcion);
    // Empty unless the seed stages it for the customer: the till takes the customer's name
    // from the first "Nombre" element with a value, and items placed here come before it.
    const pugi::xml_node infoAdicional = SoapAnswer::add(response, "InfoAdicional");
    const pugi::xml_node info = SoapAnswer::add(response, "infoServicios");
    // On any failure customer may be null, so the response stops here with InfoAdicional and
    // infoServicios present but empty.
    if (outcome.codigo != m_seed.servicios.codigoExito) {
        return soap.text();
    }
    // Items go into the InfoAdicional element created above, which precedes infoServicios and thus
    // every Nombre below.
    addItems(infoAdicional, customer->infoAdicional);
    const pugi::xml_node consulted = SoapAnswer::add(info, "ServicioConsultado");
    SoapAnswer::add(consulted, "Servicio", servicio);
    SoapAnswer::add(consulted, "TipoLlave", tipoLlave);
    SoapAnswer::add(consulted, "Llave", llave);
    SoapAnswer::add(consulted, "Identificacion", customer->identificacion);
    // A customer marked sinNombre gets no Nombre here nor in any Recibo.
    if (!customer->sinNombre) {
        SoapAnswer::add(consulted, "Nombre", customer->nombre);
    }
    addItems(SoapAnswer::add(consulted, "InfoServicioAdicional"), customer->adicionales);
    // Oldest bill first: the till reads the first receipt's values.
    const pugi::xml_node receipts = SoapAnswer::add(consulted, "Recibos");
    // Paid bills are skipped; the rest follow the seed's order of facturas.
    for (const SeedData::Bill& bill : customer->facturas) {
        if (bill.pagada) {
            continue;
        }
        const pugi::xml_node receipt = SoapAnswer::add(receipts, "Recibo");
        SoapAnswer::add(receipt, "LlavePago", bill.llavePago);
        SoapAnswer::add(receipt, "Numero", bill.numero);
        if (!customer->sinNombre) {
            SoapAnswer::add(receipt, "Nombre", customer->nombre);
        }
        SoapAnswer::add(receipt, "Moneda", bill.moneda);
        SoapAnswer::add(receipt, "Monto", bill.monto);
        addItems(SoapAnswer::add(receipt, "Adicional"), bill.consulta);
    }
    return soap.text();
}

std::string PublicServices::PagarServicio(const SoapRequest& request)
{
    const std::string servicio = request.value({"InfoServicio", "Servicio"});
    const std::string llave = request.value({"InfoServicio", "Llave"});
    const std::string llavePago = request.value({"InfoServicio", "LlavePago"});
    // The payment names the key type, so the name is turned into its code for the response.
    std::string tipoLlave = keyTypeCode(request.value({"InfoServicio", "TipoLlave"}));

    std::size_t customerIndex = 0;
    std::size_t billIndex = 0;
    SeedData::Bill* bill = nullptr;
    // The bill is found by service and payment key alone; whether the request's key belongs to
    // that customer is checked afterwards. The outer loop stops once a bill is found.
    for (std::size_t c = 0; c < m_seed.servicios.clientes.size() && bill == nullptr; ++c) {
        SeedData::Customer& candidate = m_seed.servicios.clientes[c];
        for (std::size_t b = 0; b < candidate.facturas.size(); ++b) {
            if (candidate.servicio == servicio && candidate.facturas[b].llavePago == llavePago) {
                customerIndex = c;
                billIndex = b;
                bill = &candidate.facturas[b];
                break;
            }
        }
    }
    // customerIndex is meaningful only when a bill was found, hence the null guard.
    const SeedData::Customer* customer = bill != nullptr ? &m_seed.servicios.clientes[customerIndex] : nullptr;
    const std::optional<std::int64_t> amount = Money::parseCents(request.value({"InfoServicio", "TotalPago"}));

    Outcome outcome;
    // Checks run in order: credentials, service, bill, the key held by the bill's customer, bill
    // not yet paid, exact amount, then balance.
    if (!authorized(request)) {
        outcome = {"10", "Credenciales inválidas: verifique la entidad, el usuario y la clave"};
    } else if (service(servicio) == nullptr) {
        outcome = {"40", "El servicio " + servicio + " no está disponible"};
    } else if (bill == nullptr) {
        outcome = {"50", "No existe una factura con la llave de pago " + llavePago};
    } else if (!holdsKey(*customer, llave)) {
        outcome = {"44", "La llave " + llave + " no corresponde a la factura"};
    } else if (bill->pagada) {
        outcome = {"51", "La factura ya fue pagada"};
    } else if (!amount || amount != Money::parseCents(bill->monto)) {
        outcome = {"52", "El monto a pagar no coincide con el monto de la factura"};
    } else if (*amount > m_balance) {
        outcome = {"53", "Saldo insuficiente para realizar el pago"};
    } else {
        outcome = success("Pago aplicado con éxito");
    }

    SoapAnswer soap("PagarServicioResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    const bool paid = outcome.codigo == m_seed.servicios.codigoExito;
    // On failure payment stays default-built, so Moneda, Monto and Referencia below go out empty.
    PaymentLedger::Payment payment;
    if (paid) {
        // On success the key type echoed is the one the customer holds the key under, falling back
        // to the request's code.
        tipoLlave = keyTypeOf(*customer, llave, tipoLlave);
        // Two numbers are drawn per payment, the network reference first and then the receipt
        // number, so each success advances the shared counter twice.
        payment.referencia = m_numbers.next();
        payment.referenciaCaja = request.value({"InfoServicio", "Referencia"});
        payment.servicio = servicio;
        payment.tipoLlave = tipoLlave;
        payment.llave = request.raw({"InfoServicio", "Llave"});
        payment.llavePago = llavePago;
        payment.factura = bill->numero;
        payment.periodo = bill->periodo;
        payment.moneda = bill->moneda;
        payment.monto = bill->monto;
        payment.cents = *amount;
        payment.comisionCents = m_commissionPerPayment;
        payment.numeroRecibo = m_numbers.next();
        // Derived from the network reference; ReconsultaServicio answers with this stored value.
        payment.confirmacion = confirmation(payment.referencia);
        payment.fechaPago = QDateTime::currentDateTime();
        payment.customer = customerIndex;
        payment.bill = billIndex;
        // Marking the bill paid, debiting the balance and recording the entry are the three
        // changes ReversarServicio undoes.
        bill->pagada = true;
        m_balance -= *amount;
        // The ledger gets its own copy, and the local payment still feeds the response below.
        m_ledger.record(payment);
    }
    SoapAnswer::add(response, "Servicio", request.raw({"InfoServicio", "Servicio"}));
    // A code, not the name the till sent: the till stores it in a column of ten characters.
    SoapAnswer::add(response, "TipoLlave", tipoLlave);
    SoapAnswer::add(response, "Llave", request.raw({"InfoServicio", "Llave"}));
    SoapAnswer::add(response, "Moneda", payment.moneda);
    SoapAnswer::add(response, "Monto", payment.monto);
    SoapAnswer::add(response, "Referencia", payment.referencia);
    addOutcome(response, "ErrorDesc", outcome.codigo, outcome.descripcion);
    SoapAnswer::add(response, "FechaPago", paid ? dateTimeText(payment.fechaPago).toStdString() : std::string());
    SoapAnswer::add(response, "Comision", paid ? Money::format(payment.comisionCents) : std::string());
    const pugi::xml_node additional = SoapAnswer::add(response, "Adicional");
    if (paid) {
        // The confirmation and receipt items come first, followed by the seed's payment items for
        // this bill.
        addItems(additional,
            {{"confirmacion", payment.confirmacion, "Texto", "Código de confirmación", ""},
                {"NumeroRecibo", payment.numeroRecibo, "Texto", "Comprobante de pago", ""}});
        addItems(additional, bill->pago);
    }
    return soap.text();
}

std::string PublicServices::ReversarServicio(const SoapRequest& request)
{
    const std::string servicio = request.value({"InfoServicio", "Servicio"});
    const std::string referencia = request.value({"InfoServicio", "Referencia"});
    const std::string llave = request.value({"InfoServicio", "Llave"});
    // Reversal looks up only the network reference from the payment answer, never the till's own
    // reference.
    PaymentLedger::Payment* payment = m_ledger.find(servicio, referencia);

    Outcome outcome;
    // Checks run in order: credentials, payment found, key matching, not already reversed, paid
    // today.
    if (!authorized(request)) {
        outcome = {"10", "Credenciales inválidas: verifique la entidad, el usuario y la clave"};
    } else if (payment == nullptr) {
        outcome = {"60", "No existe un pago con la referencia " + referencia};
    } else if (QString::fromStdString(payment->llave).trimmed().toStdString() != llave) {
        outcome = {"63", "La llave " + llave + " no corresponde al pago"};
    } else if (payment->reversada) {
        outcome = {"61", "El pago ya fue reversado"};
    } else if (payment->fechaPago.date() != QDate::currentDate()) {
        outcome = {"62", "Solo se pueden reversar pagos realizados el día de hoy"};
    } else {
        outcome = success("Reversión aplicada con éxito");
    }

    const bool reversed = outcome.codigo == m_seed.servicios.codigoExito;
    if (reversed) {
        payment->reversada = true;
        // Exactly the cents debited at payment time go back to the balance.
        m_balance += payment->cents;
        // The bill is due again: the customer still owes it.
        m_seed.servicios.clientes[payment->customer].facturas[payment->bill].pagada = false;
    }
    SoapAnswer soap("ReversarServicioResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    SoapAnswer::add(response, "Servicio", request.raw({"InfoServicio", "Servicio"}));
    SoapAnswer::add(response, "Llave", request.raw({"InfoServicio", "Llave"}));
    // Monto is shown whenever the payment exists, even if the reversal is refused.
    SoapAnswer::add(response, "Monto", payment != nullptr ? payment->monto : std::string());
    SoapAnswer::add(response, "Referencia", request.raw({"InfoServicio", "Referencia"}));
    addOutcome(response, "ErrorDes", outcome.codigo, outcome.descripcion);
    SoapAnswer::add(response, "FechaReversion", reversed ? now() : std::string());
    const pugi::xml_node additional = SoapAnswer::add(response, "Adicional");
    if (reversed) {
        // The reversal's confirmation is hashed from the reference with "R" appended, so it
        // differs from the payment's own code.
        addItems(additional,
            {{"confirmacion", confirmation(payment->referencia + "R"), "Texto", "Código de confirmación", ""},
                {"NumeroRecibo", payment->numeroRecibo, "Texto", "Comprobante de pago", ""}});
    }
    return soap.text();
}

std::string PublicServices::ReconsultaServicio(const SoapRequest& request)
{
    // A re-query carries Servicio and Referencia at the top level of the request, not under
    // InfoServicio.
    const std::string servicio = request.value({"Servicio"});
    const std::string referencia = request.value({"Referencia"});
    // A till that never heard the payment's answer knows it only by the reference it sent.
    const PaymentLedger::Payment* byNetwork = m_ledger.find(servicio, referencia);
    // The reference is tried first as a network reference. Only if none matches is it read as a
    // till reference, where the newest payment with it wins.
    const PaymentLedger::Payment* payment
        = byNetwork != nullptr ? byNetwork : m_ledger.findByTillReference(servicio, referencia);
    Outcome outcome;
    if (!authorized(request)) {
        outcome = {"10", "Credenciales inválidas: verifique la entidad, el usuario y la clave"};
    } else if (payment == nullptr) {
        outcome = {"60", "No existe un pago con la referencia " + request.value({"Referencia"})};
    } else {
        outcome = success("Reconsulta realizada con éxito");
    }
    const bool found = outcome.codigo == m_seed.servicios.codigoExito;

    SoapAnswer soap("ReconsultaServicioResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    SoapAnswer::add(response, "Servicio", request.raw({"Servicio"}));
    SoapAnswer::add(response, "TipoLlave", found ? payment->tipoLlave : std::string());
    SoapAnswer::add(response, "Llave", found ? payment->llave : std::string());
    SoapAnswer::add(response, "Moneda", found ? payment->moneda : std::string());
    SoapAnswer::add(response, "Monto", found ? payment->monto : std::string());
    // The network's own reference, which the till's cash journal keeps the payment under.
    SoapAnswer::add(
        response, "Referencia", found && byNetwork == nullptr ? payment->referencia : request.raw({"Referencia"}));
    addOutcome(response, "ErrorDesc", outcome.codigo, outcome.descripcion);
    SoapAnswer::add(response, "FechaPago", found ? dateTimeText(payment->fechaPago).toStdString() : std::string());
    SoapAnswer::add(response, "Comision", found ? Money::format(payment->comisionCents) : std::string());
    const pugi::xml_node additional = SoapAnswer::add(response, "Adicional");
    if (found) {
        // The indexes were saved at payment time, so the bill is found again even after a reversal
        // has made it due once more.
        const SeedData::Bill& bill = m_seed.servicios.clientes[payment->customer].facturas[payment->bill];
        addItems(additional,
            {{"confirmacion", payment->confirmacion, "Texto", "Código de confirmación", ""},
                {"NumeroRecibo", payment->numeroRecibo, "Texto", "Comprobante de pago", ""}});
        // A re-query reads "periodo" as year and month, while ICE Telefonía's payment answer
        // gives the billed month under that name: the bill's period takes its place here.
        std::vector<SeedData::Item> items;
        // Items are ordered as the bill's period, then the bill's payment items minus their own
        // "periodo" when the bill has a period, then the re-query items.
        if (!bill.periodo.empty()) {
            items.push_back({"periodo", bill.periodo, "Texto", "Período facturado", ""});
        }
        std::copy_if(bill.pago.begin(), bill.pago.end(), std::back_inserter(items),
            [&](const SeedData::Item& item) { return bill.periodo.empty() || item.Nombre != "periodo"; });
        items.insert(items.end(), bill.reconsulta.begin(), bill.reconsulta.end());
        addItems(additional, items);
    }
    // Estado is blank when nothing was found, and otherwise follows reversada.
    SoapAnswer::add(response, "Estado", found ? (payment->reversada ? "REVERSADO" : "APLICADO") : "");
    return soap.text();
}

std::string PublicServices::ConsultarSaldo(const SoapRequest& request) const
{
    // An unauthorised request still gets a Saldos element, left empty.
    const bool allowed = authorized(request);
    SoapAnswer soap("ConsultarSaldoResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    if (!allowed) {
        addOutcome(response, "ErrorDes", "10", "Credenciales inválidas: verifique la entidad, el usuario y la clave");
    } else {
        addOutcome(response, "ErrorDes", m_seed.servicios.codigoExito, "Consulta de saldo exitosa");
    }
    pugi::xml_node balances = SoapAnswer::add(response, "Saldos");
    // With Balances::None, Saldos stays empty even on success.
    if (!allowed || m_shape.balances == AnswerShape::Balances::None) {
        return soap.text();
    }
    std::vector<SeedData::Item> entries;
    // FirstValueEmpty puts an entry with an empty Valor ahead of the seed's entries.
    if (m_shape.balances == AnswerShape::Balances::FirstValueEmpty) {
        entries.push_back({"SaldoEnTransito", "", "Moneda", "Pagos aún no liquidados", "#,##0.00"});
    }
    bool live = true;
    // Each entry is copied, so only the response shows the live balance and the seed's text is
    // kept.
    for (SeedData::Item saldo : m_seed.servicios.saldos) {
        // The first entry with a value is the balance payments draw on.
        if (live && !saldo.Valor.empty()) {
            saldo.Valor = Money::format(m_balance);
            live = false;
        }
        entries.push_back(std::move(saldo));
    }
    for (const SeedData::Item& saldo : entries) {
        // Unlike addItems, Formato is written before Etiqueta here.
        pugi::xml_node element = balances.append_child("Saldo");
        SoapAnswer::add(element, "Nombre", saldo.Nombre);
        SoapAnswer::add(element, "Valor", saldo.Valor);
        SoapAnswer::add(element, "Tipo", saldo.Tipo);
        SoapAnswer::add(element, "Formato", saldo.Formato);
        SoapAnswer::add(element, "Etiqueta", saldo.Etiqueta);
    }
    return soap.text();
}

std::string PublicServices::TransaccionesServicio(const SoapRequest& request) const
{
    std::string servicio = request.value({"CodigoServicio"});
    // "0" means all services, the same as an empty code, which ofDay treats as every service.
    if (servicio == "0") {
        servicio.clear();
    }
    const QString confirmed = QString::fromStdString(request.value({"Confirmadas"})).toUpper();
    // Confirmadas set to 1, S, SI or TRUE in any case lists only payments not reversed; any other
    // value lists all of them.
    const bool onlyApplied = confirmed == QLatin1String("1") || confirmed == QLatin1String("S")
        || confirmed == QLatin1String("SI") || confirmed == QLatin1String("TRUE");
    const std::optional<QDate> day = dayOf(request.value({"Fecha"}));

    Outcome outcome;
    if (!authorized(request)) {
        outcome = {"10", "Credenciales inválidas: verifique la entidad, el usuario y la clave"};
    } else if (!servicio.empty() && service(servicio) == nullptr) {
        outcome = {"40", "El servicio " + servicio + " no está disponible"};
    } else if (!day) {
        outcome = {"45", "Fecha inválida: " + request.value({"Fecha"})};
    } else {
        outcome = success("Consulta de transacciones exitosa");
    }
    std::vector<const PaymentLedger::Payment*> payments;
    // On any failure the list stays empty and totalTransacciones is "0".
    if (outcome.codigo == m_seed.servicios.codigoExito) {
        for (const PaymentLedger::Payment* payment : m_ledger.ofDay(servicio, *day)) {
            if (!onlyApplied || !payment->reversada) {
                payments.push_back(payment);
            }
        }
    }

    SoapAnswer soap("TransaccionesServicioResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    addOutcome(response, "ErrorDes", outcome.codigo, outcome.descripcion);
    SoapAnswer::add(response, "totalTransacciones", std::to_string(payments.size()));
    pugi::xml_node list = SoapAnswer::add(response, "transacciones");
    for (const PaymentLedger::Payment* payment : payments) {
        pugi::xml_node element = list.append_child("transaccionResulta");
        // Every row carries the seed's credential entity as recaudador, whatever the request says.
        SoapAnswer::add(element, "recaudador", m_seed.credenciales.entidad);
        SoapAnswer::add(element, "servicio", payment->servicio);
        SoapAnswer::add(element, "fechaHora", dateTimeText(payment->fechaPago).toStdString());
        SoapAnswer::add(element, "llave", payment->llave);
        SoapAnswer::add(element, "factura", payment->factura);
        SoapAnswer::add(element, "referencia", payment->referencia);
        SoapAnswer::add(element, "total", payment->monto);
        SoapAnswer::add(element, "comision", Money::format(payment->comisionCents));
        SoapAnswer::add(element, "estado", payment->reversada ? "REVERSADO" : "APLICADO");
        SoapAnswer::add(element, "periodo", payment->periodo);
    }
    return soap.text();
}

std::string PublicServices::CierreServicio(const SoapRequest& request) const
{
    // Unlike TransaccionesServicio, "0" or an empty code is not read as all services; an
    // authorised request with a code the catalogue lacks gets code 40.
    const std::string servicio = request.value({"CodigoServicio"});
    const std::optional<QDate> day = dayOf(request.value({"FechaCierre"}));
    int applied = 0;
    int reversed = 0;
    std::int64_t collected = 0;
    std::int64_t commission = 0;
    // The totals are tallied before any check. Reversed payments are only counted, while applied
    // ones add their cents and commission.
    if (day) {
        for (const PaymentLedger::Payment* payment : m_ledger.ofDay(servicio, *day)) {
            if (payment->reversada) {
                ++reversed;
            } else {
                ++applied;
                collected += payment->cents;
                commission += payment->comisionCents;
            }
        }
    }
    // Counts must match as decimal text, so "03" fails against 3. Amounts are compared in cents,
    // so "150" and "150.00" agree, and text that is not an amount never matches.
    const bool totalsAgree = request.value({"TransaccionesExitosas"}) == std::to_string(applied)
        && request.value({"TransaccionesReversadas"}) == std::to_string(reversed)
        && Money::parseCents(request.value({"TotalRecaudado"})) == collected
        && Money::parseCents(request.value({"ComisionGanada"})) == commission;

    Outcome outcome;
    if (!authorized(request)) {
        outcome = {"10", "Credenciales inválidas: verifique la entidad, el usuario y la clave"};
    } else if (service(servicio) == nullptr) {
        outcome = {"40", "El servicio " + servicio + " no está disponible"};
    } else if (!day) {
        outcome = {"45", "Fecha inválida: " + request.value({"FechaCierre"})};
    } else if (!totalsAgree) {
        outcome = {"70", "Los totales del cierre no coinciden con los registrados por la red"};
    } else {
        outcome = success("Cierre aceptado");
    }
    // The network's figures are returned both on success and on a totals mismatch (code 70), and
    // are blank for codes 10, 40 and 45.
    const bool known = outcome.codigo != "10" && outcome.codigo != "40" && outcome.codigo != "45";

    SoapAnswer soap("CierreServicioResponse", targetNamespace());
    const pugi::xml_node response = soap.response();
    SoapAnswer::add(response, "Servicio", request.raw({"CodigoServicio"}));
    SoapAnswer::add(response, "TransaccionesExitosas", known ? std::to_string(applied) : std::string());
    SoapAnswer::add(response, "TransaccionesReversadas", known ? std::to_string(reversed) : std::string());
    // NotaCredito is echoed as sent.
    SoapAnswer::add(response, "NotaCredito", request.raw({"NotaCredito"}));
    addOutcome(response, "ErrorDes", outcome.codigo, outcome.descripcion);
    SoapAnswer::add(
        response, "FechaCierre", known ? day->toString(QStringLiteral("dd/MM/yyyy")).toStdString() : std::string());
    SoapAnswer::add(response, "MontoRecaudado", known ? Money::format(collected) : std::string());
    SoapAnswer::add(response, "ComisionGanada", known ? Money::format(commission) : std::string());
    return soap.text();
}

QJsonObject PublicServices::ledger() const
{
    // The balance is given as formatted text next to the ledger's payment array.
    return {{QStringLiteral("saldo"), QString::fromStdString(Money::format(m_balance))},
        {QStringLiteral("pagos"), m_ledger.toJson()}};
}
