#pragma once

#include <QString>

class ResponseReader;

// The sixteen outputs of ProcesoGeneral, each empty when the service left it out.
struct TopUpAnswer {
    QString Operacion;
    QString Servicio;
    QString Telefono;
    QString Monto;
    QString Vendedor;
    QString Documento;
    QString Fecha;
    QString TransProveedor;
    QString Recibo;
    QString Serie;
    QString Comision;
    QString Saldo;
    QString ErrorCodigo;
    QString ErrorDes;
    QString RecargaEstado;
    QString RecargaDetalle;

    // From the top-up tree of the last answer.
    static TopUpAnswer read(const ResponseReader& reader);
};
