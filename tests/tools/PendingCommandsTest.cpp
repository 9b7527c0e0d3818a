// redtevo-tool pending and verify-pending, run as support staff run them on a station with
// operations in doubt: the real tool, the simulated network over HTTP, the station's database and
// a ticket port that is a real file.
#include "ServiceToolSuite.h"
#include "frmRDatos.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test starts with the journals of top-ups, services and cash emptied, and with no pending
// records. The station's own name is read through a connected data module, and it is the name used
// by both the PUERTOS row and remember.
class PendingCommands : public ServiceToolSuite {
protected:
    void SetUp() override
    {
        ServiceToolSuite::SetUp();
        for (const QString& table :
            {u"TRANSACCIONES_RED_TEVO"_s, u"SERVICIOS_REDTEVO"_s, u"CAJA_DIARIA"_s, u"REDTEVO_PENDIENTES"_s}) {
            database->execute(u"delete from "_s + table);
        }
        // If the module reports no computer name, an empty name is used instead.
        station = database->connectDataModule(dialogs, WorkstationFormats {})->GetComputerName().value_or(QString());
        // This station prints to TICKET.TXT in the folder the tool runs in, from till 3.
        database->execute(u"delete from PUERTOS"_s);
        database->execute(
            u"insert into PUERTOS(TICKET, COMPUTADORA, NRO_CAJA) values('TICKET.TXT', '%1', 3)"_s.arg(station));
    }

    // A bill of Carlos Mora's paid at the network with the reference the till sends, "s" and
    // the number of its query row, whose answer the till never heard: the query row and the
    // record the till left open. The record's key.
    qint64 lostPayment()
    {
        database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_LLAVE, LLAVE, LLAVE_PAGO, MONTO, NOMBRE, "
                          "PERIODO, COD_ERROR, TIPO_TRANSACCION, FECHA_TRANSACCION) values ('25', '7', '24451010', "
                          "'ICE-24451010-202603', '8412.85', 'Carlos Alberto Mora Vargas', '03/2026', '00', "
                          "'CnsltPago', current_date)"_s);
        // The reference is "s" followed by the query row's consecutive number. For example, row 57
        // gives "s57".
        const QString referencia = u"s"_s
            + database->readOne(u"select max(CONSECUTIVO_TRANSACCION) from SERVICIOS_REDTEVO"_s).at(0).asString();
        payAtTheNetwork(referencia);
        // The record is left in state Enviada, just as the till leaves a payment whose answer
        // never came back.
        return remember(u"Pago"_s, u"25"_s, referencia, u"24451010"_s, u"8412.85"_s);
    }

    qint64 remember(const QString& operacion, const QString& servicio, const QString& referencia, const QString& llave,
        const QString& monto, const QString& estacion = QString()) const
    {
        // The fixed moment 2026-03-05 10:20:30 is what the pending listing shows as 05/03/2026
        // 10:20:30.
        database->execute(u"insert into REDTEVO_PENDIENTES(ESTACION, USUARIO, FECHA_HORA, OPERACION, COD_SERVICIO, "
                          "REFERENCIA, LLAVE, MONTO, ESTADO) values('%1', 'cajero1', '2026-03-05 10:20:30', '%2', "
                          "'%3', '%4', '%5', '%6', 'Enviada')"_s.arg(
                              estacion.isEmpty() ? station : estacion, operacion, servicio, referencia, llave, monto));
        // The highest key is taken to be the row just inserted.
        return database->readOne(u"select max(ID_PENDIENTE) from REDTEVO_PENDIENTES"_s).at(0).asInt64();
    }

    QString estado(qint64 id) const
    {
        return database->readOne(u"select ESTADO from REDTEVO_PENDIENTES where ID_PENDIENTE = %1"_s.arg(id))
            .at(0)
            .asString();
    }

    // Without --completar the tool only asks the network and records the answer. With it, the tool
    // also enters the payment in the till and prints it.
    static QStringList verify(qint64 id, bool complete = false)
    {
        QStringList arguments {u"verify-pending"_s, u"--id"_s, QString::number(id)};
        if (complete) {
            arguments << u"--completar"_s;
        }
        return arguments;
    }

    QString station;
};

} // namespace

TEST_F(PendingCommands, ALostPaymentIsListedVerifiedAndCompletedOnce)
{
    const qint64 id = lostPayment();
    // The reference exactly as the simulator's ledger recorded it: the last payment of
    // "servicios".
    const QString referencia
        = sandbox->ledger()[u"servicios"_s][u"pagos"_s].toArray().last().toObject()[u"referencia"_s].toString();

    const ToolProcess::Outcome listed = tool({u"pending"_s});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.startsWith(u"%1  05/03/2026 10:20:30  Pago  servicio 25  referencia s"_s.arg(id)))
        << listed.out.toStdString();
    EXPECT_TRUE(listed.out.endsWith(u"llave 24451010  monto 8412.85  Enviada\n"_s)) << listed.out.toStdString();

    const ToolProcess::Outcome verified = tool(verify(id));
    EXPECT_EQ(verified.exitCode, 0) << verified.err.toStdString();
    // Verifying alone marks the record Aplicada and adds a "Reconsulta" row, but enters nothing in
    // the cash journal.
    EXPECT_EQ(estado(id), u"Aplicada"_s);
    EXPECT_TRUE(verified.out.endsWith(u"Aplicada: Reconsulta realizada con éxito (APLICADO)\n"_s))
        << verified.out.toStdString();
    EXPECT_TRUE(verified.err.contains(u"Red Tevo aplicó el pago de ¢8412.85 de la llave 24451010"_s))
        << verified.err.toStdString();
    EXPECT_EQ(
        count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta' and REFERENCIA = '%1'"_s.arg(referencia)), 1);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);

    const ToolProcess::Outcome completed = tool(verify(id, true));
    EXPECT_EQ(completed.exitCode, 0) << completed.err.toStdString();
    EXPECT_EQ(estado(id), u"Completada"_s);
    EXPECT_TRUE(completed.err.contains(u"¿Desea completar el pago de ¢8412.85"_s)) << completed.err.toStdString();
    // Entered in this station's till, by the cashier who took the money.
    EXPECT_EQ(count(u"CAJA_DIARIA where CODIGO_MOVIMIENTO = 9 and IMPORTE_EFECTIVO = 8412.85 and NRO_CAJA = 3 and "
                    "USUARIO = 'cajero1' and COMPROBANTE = '%1'"_s.arg(referencia.rightJustified(12, u'0'))),
        1);
    QFile ticket(dir.filePath(u"TICKET.TXT"_s));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ticket.readAll().contains("CONVENIO: ICE TELEFONIA"));
    ticket.close();
    // The ticket is removed so the test can tell whether the repeated completion prints again.
    ticket.remove();

    const ToolProcess::Outcome again = tool(verify(id, true));
    // A record that is already Completada exits with 1 and adds neither a cash entry nor a ticket.
    EXPECT_EQ(again.exitCode, 1) << again.err.toStdString();
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"TICKET.TXT"_s)));

    const ToolProcess::Outcome none = tool({u"pending"_s});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, u"No hay operaciones pendientes en la estación %1.\n"_s.arg(station));
}

TEST_F(PendingCommands, EachEndOfAVerificationHasItsExitCode)
{
    // A top-up the simulator has no record of: there is no recarga with document 4711.
    const qint64 neverSold = remember(u"Recarga"_s, u"1"_s, u"4711"_s, u"88881234"_s, u"1000"_s);
    const qint64 otherTill = remember(u"Pago"_s, u"25"_s, u"s1"_s, u"24451010"_s, u"8412.85"_s, u"OTRA-CAJA"_s);
    const qint64 unreachable = remember(u"Pago"_s, u"25"_s, u"s2"_s, u"24451010"_s, u"8412.85"_s);
    const QString usage = u"uso: redtevo-tool verify-pending --id N [--completar] [--ini ARCHIVO]\n"_s;
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString told; // the start of standard error
    } cases[] = {
        {"a sale the network never saw", verify(neverSold, true), 0,
            u"Verificación de operación: Red Tevo no aplicó la recarga de ¢1000 al teléfono 88881234 (comprobante "
            "4711): No existe una recarga con el documento 4711."_s},
        {"a record already resolved", verify(neverSold), 1,
            u"Verificación de operación: La operación %1 ya no está pendiente"_s.arg(neverSold)},
        {"another till's record", verify(otherTill), 2,
            u"Verificación de operación: La operación %1 es de la estación OTRA-CAJA"_s.arg(otherTill)},
        {"no such record", verify(otherTill + 100), 2,
            u"Verificación de operación: No existe la operación pendiente %1."_s.arg(otherTill + 100)},
        {"no number", {u"verify-pending"_s, u"--id"_s, u"uno"_s}, 2, usage},
        {"no option", {u"verify-pending"_s}, 2, usage},
    };
    for (const auto& c : cases) {
        const ToolProcess::Outcome run = tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.told)) << c.name << ": " << run.err.toStdString();
    }
    EXPECT_EQ(estado(neverSold), u"No aplicada"_s);
    EXPECT_EQ(estado(otherTill), u"Enviada"_s);

    // A network that cannot be reached leaves the record as it was.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = 'http://127.0.0.1:1/kpzIntegraSP/KPZws?wsdl'"_s);
    const ToolProcess::Outcome run = tool(verify(unreachable, true));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.contains(u"Sistema no disponible"_s)) << run.out.toStdString();
    // The record stays Enviada and nothing reaches the cash journal.
    EXPECT_EQ(estado(unreachable), u"Enviada"_s);
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 0);
}
