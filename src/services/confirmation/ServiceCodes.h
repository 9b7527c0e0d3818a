#pragma once

#include <QString>

// The codes of the public-services answers and journal rows, read the way the host reads a
// whole number. A code that is not one raises a ConversionError for the caller to handle.
class ServiceCodes {
public:
    // An answer succeeded when its error code is zero ("0", "00", ...); an empty code did not.
    static bool procedimientoExitoso(const QString& errorCodigo);
    // The key type as the payment sends it, from the code stored with the query; a code
    // without a name gives an empty text.
    static QString RetornaTipoLlave(const QString& tipoLlave);
};
