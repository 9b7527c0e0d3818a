/*
 * Fills a TopUpAnswer from the reader's last answer by looking up each output node by name. A
 * table pairs every node name with the member it lands in, so the copy is a single loop.
 */
#include "TopUpAnswer.h"

#include "ResponseReader.h"

using namespace Qt::Literals::StringLiterals;

TopUpAnswer TopUpAnswer::read(const ResponseReader& reader)
{
    TopUpAnswer answer;
    // Each row ties a node name to a pointer to the QString member it fills. A new member needs
    // its own row here, or it stays empty.
    const struct {
        QString name;
        QString TopUpAnswer::*value;
    } outputs[] = {
        {u"Operacion"_s, &TopUpAnswer::Operacion},
        {u"Servicio"_s, &TopUpAnswer::Servicio},
        {u"Telefono"_s, &TopUpAnswer::Telefono},
        {u"Monto"_s, &TopUpAnswer::Monto},
        {u"Vendedor"_s, &TopUpAnswer::Vendedor},
        {u"Documento"_s, &TopUpAnswer::Documento},
        {u"Fecha"_s, &TopUpAnswer::Fecha},
        {u"TransProveedor"_s, &TopUpAnswer::TransProveedor},
        {u"Recibo"_s, &TopUpAnswer::Recibo},
        {u"Serie"_s, &TopUpAnswer::Serie},
        {u"Comision"_s, &TopUpAnswer::Comision},
        {u"Saldo"_s, &TopUpAnswer::Saldo},
        {u"ErrorCodigo"_s, &TopUpAnswer::ErrorCodigo},
        {u"ErrorDes"_s, &TopUpAnswer::ErrorDes},
        {u"RecargaEstado"_s, &TopUpAnswer::RecargaEstado},
        {u"RecargaDetalle"_s, &TopUpAnswer::RecargaDetalle},
    };
    for (const auto& output : outputs) {
        answer.*output.value = reader.valornodo(output.name);
    }
    return answer;
}
