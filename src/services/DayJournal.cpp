/*
 * Reads one service's journal rows for one day and folds them into one entry per reference,
 * flagging whether an accepted payment and an accepted reversal were seen; networkDate writes a
 * day the way the network's date fields take it.
 */
#include "DayJournal.h"

#include "NumberText.h"
#include "Statement.h"
#include "frmRDatos.h"

using namespace Qt::Literals::StringLiterals;

QList<DayJournal::Payment> DayJournal::of(TRDatos& datos, const QDate& fecha, const QString& servicio)
{
    Statement select(datos.dbPVentas, datos.TLee,
        u"select TIPO_TRANSACCION, COD_ERROR, REFERENCIA, LLAVE, MONTO, COMISION from SERVICIOS_REDTEVO "
        "where COD_SERVICIO = :servicio and FECHA_TRANSACCION = :fecha and TIPO_TRANSACCION in ('Pago', 'Reversion') "
        "order by CONSECUTIVO_TRANSACCION"_s);
    select.setParam(u"servicio"_s, servicio);
    select.setParam(u"fecha"_s, fecha);
    const std::unique_ptr<Cursor> rows = select.openCursor(datos.TLee);

    QList<Payment> payments;
    FieldRow row;
    while (rows->fetch(row)) {
        // The network's success code is a zero however it is written ("00", "0").
        if (NumberText::toInteger(row[1].asString()) != 0) {
            continue;
        }
        const QString referencia = row[2].asString().trimmed();
        // The first accepted row of a reference supplies its key, amount and commission; later
        // rows only set a flag. A "Pago" then a "Reversion" for one reference give one entry with
        // both flags.
        auto known = std::find_if(payments.begin(), payments.end(),
            [&referencia](const Payment& payment) { return payment.referencia == referencia; });
        if (known == payments.end()) {
            payments.append({referencia, row[3].asString(), row[4].asString(), row[5].asString()});
            known = payments.end() - 1;
        }
        if (row[0].asString() == u"Pago"_s) {
            known->pagado = true;
        } else {
            known->reversado = true;
        }
    }
    return payments;
}

QString DayJournal::networkDate(const QDate& day)
{
    return day.toString(u"dd/MM/yyyy"_s);
}
