#pragma once

#include "SoapBinding.h"

// The top-up service's contract, TevoIntegraQUIRANTE.
namespace KPZws_recargas {

struct tipoSeguridad {
    QString Entidad;
    QString Usuario;
    QString Clave;
    void write(pugi::xml_node record) const;
};

struct tipoTransaccion {
    QString Operacion;
    QString Servicio;
    QString Telefono;
    QString Monto;
    QString Vendedor;
    QString Documento;
    QString Fecha;
    // Never set by the module; sent empty.
    QString Latitud;
    QString Longitud;
    void write(pugi::xml_node record) const;
};

// The flows read ProcesoGeneral's sixteen outputs from the response tree.
class TevoIntegraQUIRANTE {
public:
    static SoapBinding::Contract contract();

    explicit TevoIntegraQUIRANTE(SoapBinding& binding);

    void Ping();
    void ProcesoGeneral(const tipoSeguridad& Seguridad, const tipoTransaccion& Transaccion);

private:
    SoapBinding& m_binding;
};

} // namespace KPZws_recargas
