#include "ServiceGrid.h"

#include "DataSet.h"

using namespace Qt::Literals::StringLiterals;

void ServiceGrid::empty(DataSet& TFiltraServiciosRedTevo)
{
    TFiltraServiciosRedTevo.close();
    // The journal's key is never NULL, and its index answers at once. A condition that is false
    // whatever the row ("1 <> 1") makes the server read every row of the journal to say so.
    TFiltraServiciosRedTevo.setSelectSql(u"select * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION is null"_s);
    TFiltraServiciosRedTevo.open();
}

bool ServiceGrid::onRow(DataSet& TFiltraServiciosRedTevo, qint64 consecutivo)
{
    TFiltraServiciosRedTevo.close();
    TFiltraServiciosRedTevo.setSelectSql(
        u"select first 1 * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :consecutivo"_s);
    TFiltraServiciosRedTevo.setParam(u"consecutivo"_s, consecutivo);
    TFiltraServiciosRedTevo.open();
    return !TFiltraServiciosRedTevo.isEmpty();
}
