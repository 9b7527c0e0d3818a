/*
 * Serialises the top-up service's two records into pugi XML and makes its two calls through a
 * SoapBinding. Each record's write() adds one text element per field, in the order the request
 * carries them.
 */
#include "KPZws_recargas.h"

#include "XmlRecord.h"

namespace KPZws_recargas {

void tipoSeguridad::write(pugi::xml_node record) const
{
    XmlRecord::addText(record, "Entidad", Entidad);
    XmlRecord::addText(record, "Usuario", Usuario);
    XmlRecord::addText(record, "Clave", Clave);
}

void tipoTransaccion::write(pugi::xml_node record) const
{
    XmlRecord::addText(record, "Operacion", Operacion);
    XmlRecord::addText(record, "Servicio", Servicio);
    XmlRecord::addText(record, "Telefono", Telefono);
    XmlRecord::addText(record, "Monto", Monto);
    XmlRecord::addText(record, "Vendedor", Vendedor);
    XmlRecord::addText(record, "Documento", Documento);
    XmlRecord::addText(record, "Fecha", Fecha);
    XmlRecord::addText(record, "Latitud", Latitud);
    XmlRecord::addText(record, "Longitud", Longitud);
}

SoapBinding::Contract TevoIntegraQUIRANTE::contract()
{
    return {QStringLiteral("TevoIntegraQUIRANTE"), QStringLiteral("TevoIntegraQUIRANTE"),
        QStringLiteral("http://ws.redtevo.cr/TEVO-QUIRANTE/")};
}

// Only a reference is kept, so the binding must outlive this object.
TevoIntegraQUIRANTE::TevoIntegraQUIRANTE(SoapBinding& binding)
    : m_binding(binding)
{
}

void TevoIntegraQUIRANTE::Ping()
{
    // Sends an empty operation element and reads nothing back.
    m_binding.call(QStringLiteral("Ping"), [](pugi::xml_node) {});
}

void TevoIntegraQUIRANTE::ProcesoGeneral(const tipoSeguridad& Seguridad, const tipoTransaccion& Transaccion)
{
    // The top-up goes with AtMostOnce delivery, while Ping takes the binding's default; its answer
    // is not read here.
    m_binding.call(
        QStringLiteral("ProcesoGeneral"),
        [&](pugi::xml_node operation) {
            Seguridad.write(operation.append_child("Seguridad"));
            Transaccion.write(operation.append_child("Transaccion"));
        },
        SoapBinding::Delivery::AtMostOnce);
}

} // namespace KPZws_recargas
