/*
 * Builds, once each, the two service contracts as plain data: a list of record types and a list of
 * operations whose inputs and outputs are ordered fields. Small helpers make text fields from bare
 * names and join field lists, so a typed field can sit between text fields in its exact place. The
 * top-up contract and the public-services contract share the security fields and the
 * ProcesoGeneral outputs, so that operation has the same shape in both. Callers reach the
 * contracts only through of(), which hands out references to function-local constants.
 */
#include "ServiceContract.h"

#include <algorithm>

namespace {

using Field = ServiceContract::Field;
using RecordType = ServiceContract::RecordType;
using Operation = ServiceContract::Operation;

// Every name becomes a plain-text field (empty type), not repeated, and the list keeps its order
// because that order is the element order.
std::vector<Field> texts(std::initializer_list<const char*> names)
{
    std::vector<Field> fields;
    for (const char* name : names) {
        fields.push_back({name, {}});
    }
    return fields;
}

// Takes the head by value and appends the tail to that copy, so chains like texts(...) + {typed} +
// texts(...) build one ordered list without changing any operand. Example: {Servicio, Referencia}
// + {InfoSeguridad} gives three fields in that order.
std::vector<Field> operator+(std::vector<Field> head, const std::vector<Field>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Shared by every security type of both contracts, so each one carries the same three text fields
// in the same order.
const std::vector<Field> kSecurityFields = texts({"Entidad", "Usuario", "Clave"});

// Answered by both services to ProcesoGeneral.
const std::vector<Field> kTopUpOutputs
    = texts({"Operacion", "Servicio", "Telefono", "Monto", "Vendedor", "Documento", "Fecha", "TransProveedor", "Recibo",
        "Serie", "Comision", "Saldo", "ErrorCodigo", "ErrorDes", "RecargaEstado", "RecargaDetalle"});

ServiceContract makeTopUp()
{
    ServiceContract contract;
    contract.kind = ServiceContract::Kind::TopUp;
    contract.shortName = "recargas";
    contract.serviceName = "TevoIntegraQUIRANTE";
    contract.portName = "TevoIntegraQUIRANTE";
    contract.interfaceName = "TevoIntegraQUIRANTE";
    contract.targetNamespace = "http://ws.redtevo.cr/TEVO-QUIRANTE/";
    contract.path = "/kpzIntegraTEVOQUIRANTE/KPZws";
    contract.types = {
        {"tipoSeguridad", kSecurityFields},
        {"tipoTransaccion",
            texts({"Operacion", "Servicio", "Telefono", "Monto", "Vendedor", "Documento", "Fecha", "Latitud",
                "Longitud"})},
    };
    // Ping declares no inputs and no outputs, which leaves it an empty input wrapper and no output
    // fields.
    contract.operations = {
        {"Ping", {}, {}},
        {"ProcesoGeneral", {{"Seguridad", "tipoSeguridad"}, {"Transaccion", "tipoTransaccion"}}, kTopUpOutputs},
    };
    return contract;
}

// Output parameters whose plain name is also an input of the same operation travel under
// the plain name: only the client's interface renames them (Servicio2, Referencia2, ...).
ServiceContract makePublicServices()
{
    ServiceContract contract;
    contract.kind = ServiceContract::Kind::PublicServices;
    contract.shortName = "servicios";
    contract.serviceName = "Voru";
    contract.portName = "Voru";
    contract.interfaceName = "INTEGRACIONSP";
    contract.targetNamespace = "http://ws.redtevo.cr/TEVO-kpzIntegraSP/";
    contract.path = "/kpzIntegraSP/KPZws";

    // Eight security types with identical fields: each operation below refers to its own one by
    // name, so a type renamed here must be renamed in its operation too.
    for (const char* name : {"tipoInfoSeguridad", "tipoInfoSeguridad1", "tipoInfoSeguridad2", "tipoInfoSeguridad3",
             "tipoInfoSeguridad4", "tipoInfoSeguridad5", "tipoInfoSeguridad6", "tipoSeguridad"}) {
        contract.types.push_back({name, kSecurityFields});
    }
    contract.types.push_back({"tipoInfoServicio",
        texts({"Llave", "Servicio", "Referencia"}) + std::vector<Field> {{"Adicionales", "tipoAdicionales"}}});
    contract.types.push_back({"tipoInfoServicio1",
        texts({"Servicio", "TipoLlave", "Llave"}) + std::vector<Field> {{"Adicionales", "tipoAdicionales1"}}});
    contract.types.push_back({"tipoInfoServicio2",
        texts({"Servicio", "TipoLlave", "Llave", "Identificador", "LlavePago", "TotalPago", "Referencia"})
            + std::vector<Field> {{"Adicional", "tipoAdicional3"}}});
    // tipoSaldo has the same five names as tipoItem8 but with Formato before Etiqueta; since
    // fields are ordered, the two types are not interchangeable.
    contract.types.push_back({"tipoItem8", texts({"Nombre", "Valor", "Tipo", "Etiqueta", "Formato"})});
    contract.types.push_back({"tipoSaldo", texts({"Nombre", "Valor", "Tipo", "Formato", "Etiqueta"})});
    contract.types.push_back({"tipoRecibo",
        texts({"LlavePago", "Numero", "Nombre", "Moneda", "Monto"})
            + std::vector<Field> {{"Adicional", "tipoAdicional2"}}});
    contract.types.push_back({"tipoServicioConsultado",
        texts({"Servicio", "TipoLlave", "Llave", "Identificacion", "Nombre"})
            + std::vector<Field> {{"InfoServicioAdicional", "tipoInfoServicioAdicional"}, {"Recibos", "tipoRecibos"}}});
    contract.types.push_back({"tipoinfoServicios", {{"ServicioConsultado", "tipoServicioConsultado"}}});
    contract.types.push_back({"tipotransaccionResulta",
        texts({"recaudador", "servicio", "fechaHora", "llave", "factura", "referencia", "total", "comision", "estado",
            "periodo"})});
    contract.types.push_back(
        {"tipoTransaccion", texts({"Operacion", "Servicio", "Telefono", "Monto", "Vendedor", "Documento", "Fecha"})});
    // Each of these types holds a single repeated Item of tipoItem8, so they differ only in name;
    // the record types above and the operations below pick among them by name.
    for (const char* name : {"tipoAdicional", "tipoAdicional1", "tipoAdicional2", "tipoAdicional3", "tipoAdicional4",
             "tipoAdicionales", "tipoAdicionales1", "tipoInfoAdicional", "tipoInfoServicioAdicional"}) {
        contract.types.push_back({name, {{"Item", "tipoItem8", true}}});
    }
    contract.types.push_back({"tipoRecibos", {{"Recibo", "tipoRecibo", true}}});
    contract.types.push_back({"tipoSaldos", {{"Saldo", "tipoSaldo", true}}});
    contract.types.push_back({"tipotransacciones", {{"transaccionResulta", "tipotransaccionResulta", true}}});

    // Operation names must match the local name of a request's operation element for declares() to
    // find them; field names are the element names written, kept verbatim, so variants such as
    // ErrorDesc beside ErrorDes are distinct elements.
    contract.operations = {
        {"ReversarServicio", {{"InfoServicio", "tipoInfoServicio"}, {"InfoSeguridad", "tipoInfoSeguridad"}},
            texts({"Servicio", "Llave", "Monto", "Referencia", "ErrorCodigo", "ErrorDes", "FechaReversion"})
                + std::vector<Field> {{"Adicional", "tipoAdicional"}}},
        {"ReconsultaServicio",
            texts({"Servicio", "Referencia"}) + std::vector<Field> {{"InfoSeguridad", "tipoInfoSeguridad1"}},
            texts({"Servicio", "TipoLlave", "Llave", "Moneda", "Monto", "Referencia", "ErrorCodigo", "ErrorDesc",
                "FechaPago", "Comision"})
                + std::vector<Field> {{"Adicional", "tipoAdicional1"}} + texts({"Estado"})},
        {"Ping", {}, {}},
        {"TransaccionesServicio",
            texts({"CodigoServicio", "Confirmadas", "Fecha"})
                + std::vector<Field> {{"InfoSeguridad", "tipoInfoSeguridad2"}},
            texts({"ErrorCodigo", "ErrorDes", "totalTransacciones"})
                + std::vector<Field> {{"transacciones", "tipotransacciones"}}},
        {"CierreServicio",
            texts({"CodigoServicio", "TransaccionesExitosas", "TransaccionesReversadas", "NotaCredito",
                "TotalRecaudado", "ComisionGanada", "FechaCierre"})
                + std::vector<Field> {{"InfoSeguridad", "tipoInfoSeguridad3"}},
            texts({"Servicio", "TransaccionesExitosas", "TransaccionesReversadas", "NotaCredito", "ErrorCodigo",
                "ErrorDes", "FechaCierre", "MontoRecaudado", "ComisionGanada"})},
        {"ConsultarServicio",
            std::vector<Field> {{"InfoServicio", "tipoInfoServicio1"}, {"InfoSeguridad", "tipoInfoSeguridad4"}}
                + texts({"kpzRef"}),
            texts({"Servicio", "TipoLlave", "Llave", "ErrorCodigo", "ErrorDes"})
                + std::vector<Field> {{"InfoAdicional", "tipoInfoAdicional"}, {"infoServicios", "tipoinfoServicios"}}},
        {"PagarServicio", {{"InfoServicio", "tipoInfoServicio2"}, {"InfoSeguridad", "tipoInfoSeguridad5"}},
            texts({"Servicio", "TipoLlave", "Llave", "Moneda", "Monto", "Referencia", "ErrorCodigo", "ErrorDesc",
                "FechaPago", "Comision"})
                + std::vector<Field> {{"Adicional", "tipoAdicional4"}}},
        {"ProcesoGeneral", {{"Seguridad", "tipoSeguridad"}, {"Transaccion", "tipoTransaccion"}}, kTopUpOutputs},
        {"ConsultarSaldo", std::vector<Field> {{"InfoSeguridad", "tipoInfoSeguridad6"}} + texts({"kpzRef"}),
            texts({"ErrorCodigo", "ErrorDes"}) + std::vector<Field> {{"Saldos", "tipoSaldos"}}},
    };
    return contract;
}

} // namespace

// Both contracts are built on the first call and live until the program ends, so the returned
// reference stays valid; C++ makes that first initialisation happen once even across threads. Any
// kind other than TopUp yields the public-services contract.
const ServiceContract& ServiceContract::of(Kind kind)
{
    static const ServiceContract topUp = makeTopUp();
    static const ServiceContract publicServices = makePublicServices();
    return kind == Kind::TopUp ? topUp : publicServices;
}

// A linear, case-sensitive search by exact name: an empty name, or one that differs only in case,
// is not declared.
bool ServiceContract::declares(std::string_view operation) const
{
    return std::any_of(
        operations.begin(), operations.end(), [&](const Operation& declared) { return declared.name == operation; });
}
