/*
 * Maps the services contract onto pugi XML. Request records write themselves as child elements,
 * and answer records read themselves from them. Each INTEGRACIONSP method builds its operation
 * through a SoapBinding call, finds the answer element in the SOAP body and fills its result
 * struct field by field. Lists go through XmlRecord's addList and readList, and nested records
 * through child(). Reversing, closing, paying and ProcesoGeneral ask for AtMostOnce delivery; the
 * queries, Ping and the listing use the binding's default.
 */
#include "KPZws_servicios_v3.h"

#include "XmlRecord.h"

namespace KPZws_servicios_v3 {

namespace {

using X = XmlRecord;

// The element of the operation's answer ("<Operation>Response"), wherever the body puts it.
pugi::xml_node answerElement(const XmlAnswer& answer)
{
    // Any child of the root whose name ends in "Body" matches, so "soap:Body" and "S:Body" both
    // work. The answer is that element's first child, or a default pugi node when nothing matches.
    for (const pugi::xml_node& child : answer.root().children()) {
        if (QByteArray(child.name()).endsWith("Body")) {
            return child.first_child();
        }
    }
    return {};
}

// An additional-data block the flows leave empty is not sent at all, as the network expects of
// a record nobody filled.
void writeIfAny(pugi::xml_node record, const char* name, const tipoAdicional& block)
{
    // Only Item is checked, since it is the block's sole field.
    if (!block.Item.isEmpty()) {
        block.write(record.append_child(name));
    }
}

} // namespace

void tipoItem8::write(pugi::xml_node record) const
{
    X::addText(record, "Nombre", Nombre);
    X::addText(record, "Valor", Valor);
    X::addText(record, "Tipo", Tipo);
    X::addText(record, "Etiqueta", Etiqueta);
    X::addText(record, "Formato", Formato);
}

tipoItem8 tipoItem8::read(const pugi::xml_node& record)
{
    // Brace initialisation fills members in declaration order, so each list of reads must follow
    // its struct's field order; tipoSaldo reads Formato before Etiqueta, and tipoItem8 the other
    // way round.
    return {X::text(record, "Nombre"), X::text(record, "Valor"), X::text(record, "Tipo"), X::text(record, "Etiqueta"),
        X::text(record, "Formato")};
}

tipoSaldo tipoSaldo::read(const pugi::xml_node& record)
{
    return {X::text(record, "Nombre"), X::text(record, "Valor"), X::text(record, "Tipo"), X::text(record, "Formato"),
        X::text(record, "Etiqueta")};
}

void tipoAdicional::write(pugi::xml_node record) const
{
    X::addList(record, "Item", Item);
}

tipoAdicional tipoAdicional::read(const pugi::xml_node& record)
{
    return {X::readList<tipoItem8>(record, "Item")};
}

tipoRecibo tipoRecibo::read(const pugi::xml_node& record)
{
    return {X::text(record, "LlavePago"), X::text(record, "Numero"), X::text(record, "Nombre"),
        X::text(record, "Moneda"), X::text(record, "Monto"), tipoAdicional::read(X::child(record, "Adicional"))};
}

tipoRecibos tipoRecibos::read(const pugi::xml_node& record)
{
    return {X::readList<tipoRecibo>(record, "Recibo")};
}

tipoServicioConsultado tipoServicioConsultado::read(const pugi::xml_node& record)
{
    // The consulted service carries two nested parts: the extra data under InfoServicioAdicional
    // and the receipts under Recibos, each receipt with its own Adicional block.
    return {X::text(record, "Servicio"), X::text(record, "TipoLlave"), X::text(record, "Llave"),
        X::text(record, "Identificacion"), X::text(record, "Nombre"),
        tipoAdicional::read(X::child(record, "InfoServicioAdicional")), tipoRecibos::read(X::child(record, "Recibos"))};
}

// The wrapper holds a single ServicioConsultado, not a list.
tipoinfoServicios tipoinfoServicios::read(const pugi::xml_node& record)
{
    return {tipoServicioConsultado::read(X::child(record, "ServicioConsultado"))};
}

tipotransaccionResulta tipotransaccionResulta::read(const pugi::xml_node& record)
{
    // XML names are case-sensitive, so these lowercase element names must stay exactly as written.
    return {X::text(record, "recaudador"), X::text(record, "servicio"), X::text(record, "fechaHora"),
        X::text(record, "llave"), X::text(record, "factura"), X::text(record, "referencia"), X::text(record, "total"),
        X::text(record, "comision"), X::text(record, "estado"), X::text(record, "periodo")};
}

tipotransacciones tipotransacciones::read(const pugi::xml_node& record)
{
    return {X::readList<tipotransaccionResulta>(record, "transaccionResulta")};
}

tipoSaldos tipoSaldos::read(const pugi::xml_node& record)
{
    return {X::readList<tipoSaldo>(record, "Saldo")};
}

// Unlike the top-up contract's record of the same name, this one sends no Latitud or Longitud.
void tipoTransaccion::write(pugi::xml_node record) const
{
    X::addText(record, "Operacion", Operacion);
    X::addText(record, "Servicio", Servicio);
    X::addText(record, "Telefono", Telefono);
    X::addText(record, "Monto", Monto);
    X::addText(record, "Vendedor", Vendedor);
    X::addText(record, "Documento", Documento);
    X::addText(record, "Fecha", Fecha);
}

void tipoInfoServicio::write(pugi::xml_node record) const
{
    X::addText(record, "Llave", Llave);
    X::addText(record, "Servicio", Servicio);
    X::addText(record, "Referencia", Referencia);
    // Here and in tipoInfoServicio1 the block is named "Adicionales"; tipoInfoServicio2 sends it
    // as "Adicional".
    writeIfAny(record, "Adicionales", Adicionales);
}

void tipoInfoServicio1::write(pugi::xml_node record) const
{
    X::addText(record, "Servicio", Servicio);
    X::addText(record, "TipoLlave", TipoLlave);
    X::addText(record, "Llave", Llave);
    writeIfAny(record, "Adicionales", Adicionales);
}

void tipoInfoServicio2::write(pugi::xml_node record) const
{
    X::addText(record, "Servicio", Servicio);
    X::addText(record, "TipoLlave", TipoLlave);
    X::addText(record, "Llave", Llave);
    X::addText(record, "Identificador", Identificador);
    X::addText(record, "LlavePago", LlavePago);
    X::addText(record, "TotalPago", TotalPago);
    X::addText(record, "Referencia", Referencia);
    writeIfAny(record, "Adicional", Adicional);
}

SoapBinding::Contract INTEGRACIONSP::contract()
{
    return {QStringLiteral("Voru"), QStringLiteral("Voru"), QStringLiteral("http://ws.redtevo.cr/TEVO-kpzIntegraSP/")};
}

// Only a reference is kept, so the binding must outlive this object.
INTEGRACIONSP::INTEGRACIONSP(SoapBinding& binding)
    : m_binding(binding)
{
}

ReversarServicioResult INTEGRACIONSP::ReversarServicio(
    const tipoInfoServicio& InfoServicio, const tipoInfoSeguridad& InfoSeguridad)
{
    // Reversing asks for AtMostOnce delivery, as paying and closing do.
    const XmlAnswer answer = m_binding.call(
        QStringLiteral("ReversarServicio"),
        [&](pugi::xml_node operation) {
            InfoServicio.write(operation.append_child("InfoServicio"));
            InfoSeguridad.write(operation.append_child("InfoSeguridad"));
        },
        SoapBinding::Delivery::AtMostOnce);
    const pugi::xml_node output = answerElement(answer);
    // ReversarServicio reads its error text from "ErrorDes"; ReconsultaServicio and PagarServicio
    // read "ErrorDesc", so each result keeps its own element name.
    return {X::text(output, "Servicio"), X::text(output, "Llave"), X::text(output, "Monto"),
        X::text(output, "Referencia"), X::text(output, "ErrorCodigo"), X::text(output, "ErrorDes"),
        X::text(output, "FechaReversion"), tipoAdicional::read(X::child(output, "Adicional"))};
}

ReconsultaServicioResult INTEGRACIONSP::ReconsultaServicio(
    const QString& Servicio, const QString& Referencia, const tipoInfoSeguridad1& InfoSeguridad)
{
    // Re-querying sends Servicio and Referencia as plain elements before InfoSeguridad, and uses
    // the binding's default delivery.
    const XmlAnswer answer = m_binding.call(QStringLiteral("ReconsultaServicio"), [&](pugi::xml_node operation) {
        X::addText(operation, "Servicio", Servicio);
        X::addText(operation, "Referencia", Referencia);
        InfoSeguridad.write(operation.append_child("InfoSeguridad"));
    });
    const pugi::xml_node output = answerElement(answer);
    return {X::text(output, "Servicio"), X::text(output, "TipoLlave"), X::text(output, "Llave"),
        X::text(output, "Moneda"), X::text(output, "Monto"), X::text(output, "Referencia"),
        X::text(output, "ErrorCodigo"), X::text(output, "ErrorDesc"), X::text(output, "FechaPago"),
        X::text(output, "Comision"), tipoAdicional::read(X::child(output, "Adicional")), X::text(output, "Estado")};
}

void INTEGRACIONSP::Ping()
{
    // The same empty-operation Ping as the top-up service, sent through this contract's binding.
    m_binding.call(QStringLiteral("Ping"), [](pugi::xml_node) {});
}

TransaccionesServicioResult INTEGRACIONSP::TransaccionesServicio(const QString& CodigoServicio,
    const QString& Confirmadas, const QString& Fecha, const tipoInfoSeguridad2& InfoSeguridad)
{
    // CodigoServicio, Confirmadas and Fecha go as text elements ahead of InfoSeguridad.
    const XmlAnswer answer = m_binding.call(QStringLiteral("TransaccionesServicio"), [&](pugi::xml_node operation) {
        X::addText(operation, "CodigoServicio", CodigoServicio);
        X::addText(operation, "Confirmadas", Confirmadas);
        X::addText(operation, "Fecha", Fecha);
        InfoSeguridad.write(operation.append_child("InfoSeguridad"));
    });
    const pugi::xml_node output = answerElement(answer);
    // The count arrives as text in totalTransacciones; the list itself is read from the
    // transaccionResulta children of the transacciones element.
    return {X::text(output, "ErrorCodigo"), X::text(output, "ErrorDes"), X::text(output, "totalTransacciones"),
        tipotransacciones::read(X::child(output, "transacciones"))};
}

CierreServicioResult INTEGRACIONSP::CierreServicio(const QString& CodigoServicio, const QString& TransaccionesExitosas,
    const QString& TransaccionesReversadas, const QString& NotaCredito, const QString& TotalRecaudado,
    const QString& ComisionGanada, const QString& FechaCierre, const tipoInfoSeguridad3& InfoSeguridad)
{
    // Every figure of the closing travels as text, in the element order added below.
    const XmlAnswer answer = m_binding.call(
        QStringLiteral("CierreServicio"),
        [&](pugi::xml_node operation) {
            X::addText(operation, "CodigoServicio", CodigoServicio);
            X::addText(operation, "TransaccionesExitosas", TransaccionesExitosas);
            X::addText(operation, "TransaccionesReversadas", TransaccionesReversadas);
            X::addText(operation, "NotaCredito", NotaCredito);
            X::addText(operation, "TotalRecaudado", TotalRecaudado);
            X::addText(operation, "ComisionGanada", ComisionGanada);
            X::addText(operation, "FechaCierre", FechaCierre);
            InfoSeguridad.write(operation.append_child("InfoSeguridad"));
        },
        SoapBinding::Delivery::AtMostOnce);
    const pugi::xml_node output = answerElement(answer);
    // The total is sent as TotalRecaudado but read back from MontoRecaudado.
    return {X::text(output, "Servicio"), X::text(output, "TransaccionesExitosas"),
        X::text(output, "TransaccionesReversadas"), X::text(output, "NotaCredito"), X::text(output, "ErrorCodigo"),
        X::text(output, "ErrorDes"), X::text(output, "FechaCierre"), X::text(output, "MontoRecaudado"),
        X::text(output, "ComisionGanada")};
}

ConsultarServicioResult INTEGRACIONSP::ConsultarServicio(
    const tipoInfoServicio1& InfoServicio, const tipoInfoSeguridad4& InfoSeguridad, const QString& kpzRef)
{
    const XmlAnswer answer = m_binding.call(QStringLiteral("ConsultarServicio"), [&](pugi::xml_node operation) {
        InfoServicio.write(operation.append_child("InfoServicio"));
        InfoSeguridad.write(operation.append_child("InfoSeguridad"));
        // kpzRef follows InfoSeguridad in the request, because elements appear in the order they
        // are appended.
        X::addText(operation, "kpzRef", kpzRef);
    });
    const pugi::xml_node output = answerElement(answer);
    // The answer's extra data sits under InfoAdicional and the consulted service under
    // infoServicios; both are read as nested records.
    return {X::text(output, "Servicio"), X::text(output, "TipoLlave"), X::text(output, "Llave"),
        X::text(output, "ErrorCodigo"), X::text(output, "ErrorDes"),
        tipoAdicional::read(X::child(output, "InfoAdicional")),
        tipoinfoServicios::read(X::child(output, "infoServicios"))};
}

PagarServicioResult INTEGRACIONSP::PagarServicio(
    const tipoInfoServicio2& InfoServicio, const tipoInfoSeguridad5& InfoSeguridad)
{
    // Paying asks for AtMostOnce delivery, like reversing and closing.
    const XmlAnswer answer = m_binding.call(
        QStringLiteral("PagarServicio"),
        [&](pugi::xml_node operation) {
            InfoServicio.write(operation.append_child("InfoServicio"));
            InfoSeguridad.write(operation.append_child("InfoSeguridad"));
        },
        SoapBinding::Delivery::AtMostOnce);
    const pugi::xml_node output = answerElement(answer);
    // Reads the same fields as ReconsultaServicio, except Estado.
    return {X::text(output, "Servicio"), X::text(output, "TipoLlave"), X::text(output, "Llave"),
        X::text(output, "Moneda"), X::text(output, "Monto"), X::text(output, "Referencia"),
        X::text(output, "ErrorCodigo"), X::text(output, "ErrorDesc"), X::text(output, "FechaPago"),
        X::text(output, "Comision"), tipoAdicional::read(X::child(output, "Adicional"))};
}

void INTEGRACIONSP::ProcesoGeneral(const tipoSeguridad& Seguridad, const tipoTransaccion& Transaccion)
{
    // The general process returns nothing; its answer is not read here.
    m_binding.call(
        QStringLiteral("ProcesoGeneral"),
        [&](pugi::xml_node operation) {
            Seguridad.write(operation.append_child("Seguridad"));
            Transaccion.write(operation.append_child("Transaccion"));
        },
        SoapBinding::Delivery::AtMostOnce);
}

ConsultarSaldoResult INTEGRACIONSP::ConsultarSaldo(const tipoInfoSeguridad6& InfoSeguridad, const QString& kpzRef)
{
    const XmlAnswer answer = m_binding.call(QStringLiteral("ConsultarSaldo"), [&](pugi::xml_node operation) {
        InfoSeguridad.write(operation.append_child("InfoSeguridad"));
        X::addText(operation, "kpzRef", kpzRef);
    });
    const pugi::xml_node output = answerElement(answer);
    // The balances come as a list of Saldo elements under Saldos.
    return {X::text(output, "ErrorCodigo"), X::text(output, "ErrorDes"), tipoSaldos::read(X::child(output, "Saldos"))};
}

} // namespace KPZws_servicios_v3
