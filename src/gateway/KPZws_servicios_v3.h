#pragma once

#include "KPZws_recargas.h"
#include "SoapBinding.h"

#include <QList>

// The public-services contract, INTEGRACIONSP. Request records write their fields in the
// declared order; the answer records the flows decode read them back. Lists are written and
// read inline: the list's elements repeated directly inside the record.
namespace KPZws_servicios_v3 {

// One record type per operation on the wire, all with the three fields of the top-up contract's.
using tipoInfoSeguridad = KPZws_recargas::tipoSeguridad;
using tipoInfoSeguridad1 = tipoInfoSeguridad;
using tipoInfoSeguridad2 = tipoInfoSeguridad;
using tipoInfoSeguridad3 = tipoInfoSeguridad;
using tipoInfoSeguridad4 = tipoInfoSeguridad;
using tipoInfoSeguridad5 = tipoInfoSeguridad;
using tipoInfoSeguridad6 = tipoInfoSeguridad;
using tipoSeguridad = tipoInfoSeguridad;

struct tipoItem8 {
    QString Nombre;
    QString Valor;
    QString Tipo;
    QString Etiqueta;
    QString Formato;
    void write(pugi::xml_node record) const;
    static tipoItem8 read(const pugi::xml_node& record);
};

// Etiqueta and Formato swap places against tipoItem8.
struct tipoSaldo {
    QString Nombre;
    QString Valor;
    QString Tipo;
    QString Formato;
    QString Etiqueta;
    static tipoSaldo read(const pugi::xml_node& record);
};

// Every additional-data block: repeated Item elements.
struct tipoAdicional {
    QList<tipoItem8> Item;
    void write(pugi::xml_node record) const;
    static tipoAdicional read(const pugi::xml_node& record);
};
using tipoAdicional1 = tipoAdicional;
using tipoAdicional2 = tipoAdicional;
using tipoAdicional3 = tipoAdicional;
using tipoAdicional4 = tipoAdicional;
using tipoAdicionales = tipoAdicional;
using tipoAdicionales1 = tipoAdicional;
using tipoInfoAdicional = tipoAdicional;
using tipoInfoServicioAdicional = tipoAdicional;

struct tipoRecibo {
    QString LlavePago;
    QString Numero;
    QString Nombre;
    QString Moneda;
    QString Monto;
    tipoAdicional2 Adicional;
    static tipoRecibo read(const pugi::xml_node& record);
};

struct tipoRecibos {
    QList<tipoRecibo> Recibo;
    static tipoRecibos read(const pugi::xml_node& record);
};

struct tipoServicioConsultado {
    QString Servicio;
    QString TipoLlave;
    QString Llave;
    QString Identificacion;
    QString Nombre;
    tipoInfoServicioAdicional InfoServicioAdicional;
    tipoRecibos Recibos;
    static tipoServicioConsultado read(const pugi::xml_node& record);
};

struct tipoinfoServicios {
    tipoServicioConsultado ServicioConsultado;
    static tipoinfoServicios read(const pugi::xml_node& record);
};

struct tipotransaccionResulta {
    QString recaudador;
    QString servicio;
    QString fechaHora;
    QString llave;
    QString factura;
    QString referencia;
    QString total;
    QString comision;
    QString estado;
    QString periodo;
    static tipotransaccionResulta read(const pugi::xml_node& record);
};

struct tipotransacciones {
    QList<tipotransaccionResulta> transaccionResulta;
    static tipotransacciones read(const pugi::xml_node& record);
};

struct tipoSaldos {
    QList<tipoSaldo> Saldo;
    static tipoSaldos read(const pugi::xml_node& record);
};

// Seven fields here; the top-up contract's record of the same name has nine.
struct tipoTransaccion {
    QString Operacion;
    QString Servicio;
    QString Telefono;
    QString Monto;
    QString Vendedor;
    QString Documento;
    QString Fecha;
    void write(pugi::xml_node record) const;
};

struct tipoInfoServicio {
    QString Llave;
    QString Servicio;
    QString Referencia;
    tipoAdicionales Adicionales;
    void write(pugi::xml_node record) const;
};

struct tipoInfoServicio1 {
    QString Servicio;
    QString TipoLlave;
    QString Llave;
    tipoAdicionales1 Adicionales;
    void write(pugi::xml_node record) const;
};

struct tipoInfoServicio2 {
    QString Servicio;
    QString TipoLlave;
    QString Llave;
    QString Identificador;
    QString LlavePago;
    QString TotalPago;
    QString Referencia;
    tipoAdicional3 Adicional;
    void write(pugi::xml_node record) const;
};

// The outputs of each operation the flows use, read from the answer's own element: a value
// the network writes there is found however much additional data comes before it.
struct ConsultarServicioResult {
    QString Servicio;
    QString TipoLlave;
    QString Llave;
    QString ErrorCodigo;
    QString ErrorDes;
    tipoInfoAdicional InfoAdicional;
    tipoinfoServicios infoServicios;
};

struct PagarServicioResult {
    QString Servicio;
    QString TipoLlave;
    QString Llave;
    QString Moneda;
    QString Monto;
    QString Referencia;
    QString ErrorCodigo;
    QString ErrorDesc;
    QString FechaPago;
    QString Comision;
    tipoAdicional4 Adicional;
};

struct ReversarServicioResult {
    QString Servicio;
    QString Llave;
    QString Monto;
    QString Referencia;
    QString ErrorCodigo;
    QString ErrorDes;
    QString FechaReversion;
    tipoAdicional Adicional;
};

// Servicio2 and Referencia2 are the declared names; the network answers them as Servicio and
// Referencia, which is what is read.
struct ReconsultaServicioResult {
    QString Servicio2;
    QString TipoLlave;
    QString Llave;
    QString Moneda;
    QString Monto;
    QString Referencia2;
    QString ErrorCodigo;
    QString ErrorDesc;
    QString FechaPago;
    QString Comision;
    tipoAdicional1 Adicional;
    QString Estado;
};

struct TransaccionesServicioResult {
    QString ErrorCodigo;
    QString ErrorDes;
    QString totalTransacciones;
    tipotransacciones transacciones;
};

// The outputs whose declared names end in 2 are answered under their plain names, as they are read.
struct CierreServicioResult {
    QString Servicio;
    QString TransaccionesExitosas2;
    QString TransaccionesReversadas2;
    QString NotaCredito2;
    QString ErrorCodigo;
    QString ErrorDes;
    QString FechaCierre2;
    QString MontoRecaudado;
    QString ComisionGanada2;
};

struct ConsultarSaldoResult {
    QString ErrorCodigo;
    QString ErrorDes;
    tipoSaldos Saldos;
};

// The flows read most answers from the response tree; the operations whose outputs are used
// as records give them decoded.
class INTEGRACIONSP {
public:
    static SoapBinding::Contract contract();

    explicit INTEGRACIONSP(SoapBinding& binding);

    ReversarServicioResult ReversarServicio(
        const tipoInfoServicio& InfoServicio, const tipoInfoSeguridad& InfoSeguridad);
    ReconsultaServicioResult ReconsultaServicio(
        const QString& Servicio, const QString& Referencia, const tipoInfoSeguridad1& InfoSeguridad);
    void Ping();
    TransaccionesServicioResult TransaccionesServicio(const QString& CodigoServicio, const QString& Confirmadas,
        const QString& Fecha, const tipoInfoSeguridad2& InfoSeguridad);
    CierreServicioResult CierreServicio(const QString& CodigoServicio, const QString& TransaccionesExitosas,
        const QString& TransaccionesReversadas, const QString& NotaCredito, const QString& TotalRecaudado,
        const QString& ComisionGanada, const QString& FechaCierre, const tipoInfoSeguridad3& InfoSeguridad);
    ConsultarServicioResult ConsultarServicio(
        const tipoInfoServicio1& InfoServicio, const tipoInfoSeguridad4& InfoSeguridad, const QString& kpzRef);
    PagarServicioResult PagarServicio(const tipoInfoServicio2& InfoServicio, const tipoInfoSeguridad5& InfoSeguridad);
    void ProcesoGeneral(const tipoSeguridad& Seguridad, const tipoTransaccion& Transaccion);
    ConsultarSaldoResult ConsultarSaldo(const tipoInfoSeguridad6& InfoSeguridad, const QString& kpzRef);

private:
    SoapBinding& m_binding;
};

} // namespace KPZws_servicios_v3
