#include "ServiceCodes.h"

#include "NumberText.h"

using namespace Qt::Literals::StringLiterals;

bool ServiceCodes::procedimientoExitoso(const QString& errorCodigo)
{
    return !errorCodigo.isEmpty() && NumberText::wholeNumber(errorCodigo) == 0;
}

QString ServiceCodes::RetornaTipoLlave(const QString& tipoLlave)
{
    switch (NumberText::wholeNumber(tipoLlave)) {
    case 1:
        return u"Cedula"_s;
    // The network takes "2" as it is: it stands for "Contrato" or "NISE-CNFL" by service.
    case 2:
        return u"2"_s;
    case 3:
        return u"Factura"_s;
    case 4:
        return u"Localizacion"_s;
    case 5:
        return u"NISE"_s;
    case 7:
        return u"Telefono"_s;
    case 8:
        return u"Red"_s;
    default:
        return {};
    }
}
