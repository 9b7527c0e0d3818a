/*
 * Provides steps for service-day tests on a suite clocked at the real current time. pay and
 * reverse drive the services form through process() with the confirmation answered Confirm, and
 * store writes a SERVICIOS_REDTEVO row directly.
 */
#include "ServiceDaySuite.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

// The network dates what it takes by its own clock.
ServiceDaySuite::ServiceDaySuite()
    : ServiceFlowSuite(QDateTime::currentDateTime())
{
}

QString ServiceDaySuite::pay(const QString& telefono)
{
    window.answer = ScriptedServicesWindow::Answer::Confirm;
    process(ServicesForm::kPagarFactura, 0, 0, telefono);
    const QJsonArray payments = sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray();
    // The reference of the network's last recorded payment, or an empty string when the ledger
    // holds none.
    return payments.isEmpty() ? QString() : payments.last().toObject()[u"referencia"_s].toString();
}

void ServiceDaySuite::reverse(const QString& telefono)
{
    window.answer = ScriptedServicesWindow::Answer::Confirm;
    process(ServicesForm::kReversion, 0, 0, telefono);
}

void ServiceDaySuite::store(const QString& kind, const QString& servicio, const QString& referencia,
    const QString& monto, const QString& codError, const QDate& day) const
{
    // Key type '7' and key '22000000' are fixed; an invalid day stores today's date in ISO form.
    database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_LLAVE, LLAVE, MONTO, REFERENCIA, COD_ERROR, "
                      "TIPO_TRANSACCION, FECHA_TRANSACCION) values ('%1', '7', '22000000', '%2', '%3', '%4', '%5', "
                      "'%6')"_s.arg(servicio, monto, referencia, codError, kind,
                          (day.isValid() ? day : today()).toString(Qt::ISODate)));
}
