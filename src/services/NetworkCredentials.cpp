/*
 * Builds the security record from the configuration row's entity, user and password columns, the
 * password passed through Desencripta with kPassphrase; nothing is kept between calls.
 */
#include "NetworkCredentials.h"

#include "DataSet.h"
#include "uEncripta.h"

using namespace Qt::Literals::StringLiterals;

KPZws_recargas::tipoSeguridad NetworkCredentials::security(const DataSet& TConfig)
{
    const auto column = [&TConfig](const QString& name) { return TConfig.fieldByName(name).asString(); };
    KPZws_recargas::tipoSeguridad security;
    security.Entidad = column(u"RED_TEVO_ENTIDAD"_s);
    security.Usuario = column(u"RED_TEVO_USUARIO"_s);
    security.Clave = Desencripta(kPassphrase, column(u"RED_TEVO_PASSWORD"_s), 1);
    return security;
}
