#include "ServiceGrid.h"

#include "DataSet.h"

using namespace Qt::Literals::StringLiterals;

void ServiceGrid::empty(DataSet& TFiltraServiciosRedTevo)
{
    TFiltraServiciosRedTevo.close();
    TFiltraServiciosRedTevo.setSelectSql(u"select * from SERVICIOS_REDTEVO where 1 <> 1"_s);
    TFiltraServiciosRedTevo.open();
}
