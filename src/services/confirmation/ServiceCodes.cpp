#include "ServiceCodes.h"

#include "NumberText.h"
#include "RedTevoError.h"

using namespace Qt::Literals::StringLiterals;

namespace {

int wholeNumber(const QString& text)
{
    const auto number = NumberText::toInteger(text);
    if (!number) {
        throw ConversionError(u"'%1' no es un valor entero válido"_s.arg(text));
    }
    return *number;
}

} // namespace

bool ServiceCodes::procedimientoExitoso(const QString& errorCodigo)
{
    return !errorCodigo.isEmpty() && wholeNumber(errorCodigo) == 0;
}

QString ServiceCodes::RetornaTipoLlave(const QString& tipoLlave)
{
    switch (wholeNumber(tipoLlave)) {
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
