#pragma once

#include "KPZws_recargas.h"

class DataSet;

// The security record every request to either service carries, made fresh for each call from
// the configuration row; the password is deciphered only into it.
class NetworkCredentials {
public:
    static KPZws_recargas::tipoSeguridad security(const DataSet& TConfig);
};
