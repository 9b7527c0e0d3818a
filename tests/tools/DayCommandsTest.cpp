// redtevo-tool reconcile, run as support staff run it at the end of a day: the real tool, the
// simulated network over HTTP, the station's database and a real PDF file.
#include "PdfText.h"
#include "RedTevoConnection.h"
#include "ServiceToolSuite.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test starts with the public-service journal empty on top of the shared suite set-up. The
// helpers build reconcile arguments for the current day.
class DayCommands : public ServiceToolSuite {
protected:
    void SetUp() override
    {
        ServiceToolSuite::SetUp();
        // Emptying the journal makes the counts "pagos en la caja" start from zero in every test.
        database->execute(u"delete from SERVICIOS_REDTEVO"_s);
    }

    // Today's date in ISO form, for example 2026-03-14, which is the form --fecha accepts; the
    // failure test shows 14/03/2026 being refused.
    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }

    static QStringList reconcile(const QStringList& options = {})
    {
        // Extra options go after the date. For example, reconcile({"--servicio","25"}) gives:
        // reconcile --fecha <today> --servicio 25.
        return QStringList {u"reconcile"_s, u"--fecha"_s, today()} + options;
    }
};

} // namespace

TEST_F(DayCommands, ReconcileExitsZeroWhenTheDayMatchesAndOneWithEachDifferencePrinted)
{
    // Nothing on either side, for every service the station offers.
    const ToolProcess::Outcome empty = tool(reconcile());
    EXPECT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    // Without --servicio every service the station offers is reconciled: seven in all (25, 27, 28,
    // 23, 24, 22, 21). The summary line for all of them comes last.
    EXPECT_TRUE(empty.out.endsWith(u"7 servicios: 0 transacciones en la red, 0 pagos en la caja. El día coincide con "
                                   "la red.\n"_s))
        << empty.out.toStdString();
    EXPECT_TRUE(empty.out.contains(u"ICE Telefonía: 0 transacciones en la red, 0 pagos en la caja. El día coincide "
                                   "con la red.\n"_s))
        << empty.out.toStdString();

    // The payment both sides hold.
    const QString paid = payAtTheNetwork();
    // Stored with today's date so the payment falls inside the day being reconciled.
    store(u"Pago"_s, paid, QDate::currentDate());
    const ToolProcess::Outcome matching = tool(reconcile({u"--servicio"_s, u"25"_s}));
    EXPECT_EQ(matching.exitCode, 0) << matching.err.toStdString();
    EXPECT_TRUE(matching.out.endsWith(u"ICE Telefonía: 1 transacción en la red, 1 pago en la caja. El día coincide "
                                      "con la red.\n"_s))
        << matching.out.toStdString();

    // One the network never took, and the report of it.
    store(u"Pago"_s, u"990001"_s, QDate::currentDate());
    // PathReportes tells the tool where the report templates are so it can write the PDF. It is
    // removed again right after, so later tool runs start without it.
    qputenv("PathReportes", REDTEVO_REPORTS_DIR);
    const QString pdf = dir.filePath(u"conciliacion.pdf"_s);
    const ToolProcess::Outcome differing = tool(reconcile({u"--servicio"_s, u"25"_s, u"--pdf"_s, pdf}));
    qunsetenv("PathReportes");
    // Exit code 1 means the day was reconciled and differences were found. Failures use exit code
    // 2.
    EXPECT_EQ(differing.exitCode, 1) << differing.err.toStdString();
    const QString difference = u"La caja registra el pago con referencia 990001 (llave 24451010) por 8412.85 y la "
                               "red no lo tiene."_s;
    EXPECT_TRUE(differing.out.contains(u"ICE Telefonía, solo en la caja: "_s + difference + u'\n'))
        << differing.out.toStdString();
    // One transaction on the network against two in the till: the matching payment plus 990001,
    // which gives one difference.
    const QString summary = u"ICE Telefonía: 1 transacción en la red, 2 pagos en la caja. 1 diferencia."_s;
    EXPECT_TRUE(differing.out.contains(summary + u'\n')) << differing.out.toStdString();
    // simplified() joins the PDF text onto one line with single spaces, so a phrase broken across
    // lines in the PDF still matches.
    const QString text = pdfText(pdf).simplified();
    for (const QString& shown :
        {u"Conciliación con Red Tevo del "_s, summary, u"Solo en la caja"_s, u"990001"_s, u"8412.85"_s, difference}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing from: " << text.toStdString();
    }
}

TEST_F(DayCommands, ReconcileExitsTwoOnEveryFailure)
{
    const QString usage
        = u"uso: redtevo-tool reconcile --fecha AAAA-MM-DD [--servicio N] [--ini ARCHIVO] [--pdf ARCHIVO]\n"_s;
    // Every case is an argument error, is expected to exit with 2 and must show its line somewhere
    // in standard error.
    const struct {
        const char* name;
        QStringList arguments;
        QString told; // a line of standard error, beside what Qt itself warns about
    } cases[] = {
        {"no date", {u"reconcile"_s}, usage},
        {"a date in another form", {u"reconcile"_s, u"--fecha"_s, u"14/03/2026"_s}, usage},
        {"no file for the report", reconcile({u"--pdf"_s}), usage},
        {"a service not offered", reconcile({u"--servicio"_s, u"31"_s}),
            u"El servicio 31 no es uno de los que ofrece la estación (25, 27, 28, 23, 24, 22, 21).\n"_s},
    };
    for (const auto& c : cases) {
        const ToolProcess::Outcome run = tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_TRUE(run.err.contains(c.told)) << c.name << ": " << run.err.toStdString();
    }
    // Rejected arguments must fail before any request reaches the simulator.
    EXPECT_TRUE(sandbox->requests().isEmpty());

    // The network refuses one service's day: the others are still reconciled, and no report is
    // written of an incomplete day.
    sandbox->scriptNext(QJsonObject {{u"operation"_s, u"TransaccionesServicio"_s}, {u"service"_s, u"servicios"_s},
        {u"fault"_s, QJsonObject {{u"string"_s, u"Error interno"_s}}}});
    const QString pdf = dir.filePath(u"conciliacion.pdf"_s);
    const ToolProcess::Outcome refused = tool(reconcile({u"--pdf"_s, pdf}));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(u"No se pudo conciliar el día "_s)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"El reporte no se escribió: la conciliación quedó incompleta."_s));
    EXPECT_TRUE(refused.out.contains(u"6 servicios: "_s)) << refused.out.toStdString();
    // An incomplete day leaves no PDF file behind.
    EXPECT_FALSE(QFile::exists(pdf));

    // Neither the network nor the database can be reached.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = 'http://127.0.0.1:1/kpzIntegraSP/KPZws?wsdl'"_s);
    const ToolProcess::Outcome unreached = tool(reconcile({u"--servicio"_s, u"25"_s}));
    EXPECT_EQ(unreached.exitCode, 2);
    EXPECT_TRUE(unreached.err.contains(RedTevoConnection::kSupportMessage.left(40))) << unreached.err.toStdString();
    // Rewrites the tool's datos.ini so it points at a database file that does not exist. The tool
    // must exit with 2 and print some message.
    QFile ini(settings);
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(dir.filePath(u"NO-EXISTE.FDB"_s)).toUtf8());
    ini.close();
    const ToolProcess::Outcome noDatabase = tool(reconcile());
    EXPECT_EQ(noDatabase.exitCode, 2);
    EXPECT_FALSE(noDatabase.err.trimmed().isEmpty());
}

TEST_F(DayCommands, CloseDaySendsTheConfirmedFiguresAndExitsByTheNetworksAnswer)
{
    // Emptied so that the counts of "Cierre" records below start from zero.
    database->execute(u"delete from REDTEVO_PENDIENTES"_s);
    store(u"Pago"_s, payAtTheNetwork(), QDate::currentDate());
    const QStringList closeDay = {u"close-day"_s, u"--fecha"_s, today(), u"--servicio"_s, u"25"_s};
    // The figures shown at the console: one successful payment, a total of 8,412.85 and a
    // commission of 150.00.
    const QString figures = u"Transacciones exitosas: 1\nTransacciones reversadas: 0\nNotas de crédito: 0\n"
                            "Total recaudado: ¢8,412.85\nComisión ganada: ¢150.00"_s;

    // Declined at the console, or nothing typed: nothing leaves.
    for (const QByteArray& typed : {QByteArray("n\n"), QByteArray()}) {
        const ToolProcess::Outcome declined = tool(closeDay, typed);
        EXPECT_EQ(declined.exitCode, 2) << typed.toStdString();
        EXPECT_TRUE(declined.err.contains(figures + u" [s/N] "_s)) << declined.err.toStdString();
    }
    // Declined runs leave no pending record.
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES"_s), 0);

    const ToolProcess::Outcome accepted = tool(closeDay, "s\n");
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();
    EXPECT_TRUE(accepted.out.contains(u"00 Cierre aceptado. Red: exitosas 1, reversadas 0, recaudado 8412.85, "
                                      "comisión 150.00.\n"_s))
        << accepted.out.toStdString();
    // An accepted close is kept as a pending operation in state Registrada.
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES where OPERACION = 'Cierre' and ESTADO = 'Registrada'"_s), 1);

    // A second close asks about the first, here answered beforehand; the journal now holds a
    // payment the network never took, and the network refuses the figures.
    store(u"Pago"_s, u"990001"_s, QDate::currentDate());
    // --si answers the console question in advance. This run also asks whether to resend, because
    // a close for the day was already sent.
    const ToolProcess::Outcome refused = tool(closeDay + QStringList {u"--si"_s});
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"ya se envió a Red Tevo:"_s)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"Los totales del cierre no coinciden con los registrados por la red (código "
                                     "70)."_s))
        << refused.err.toStdString();
    // The refused close is recorded as well, so there are now two "Cierre" records.
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES where OPERACION = 'Cierre'"_s), 2);

    // Without its service, or for one the station does not offer, it sends nothing.
    for (const QStringList& arguments : {QStringList {u"close-day"_s, u"--fecha"_s, today()},
             QStringList {u"close-day"_s, u"--fecha"_s, today(), u"--servicio"_s, u"1"_s, u"--si"_s}}) {
        const ToolProcess::Outcome run = tool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    // The runs with missing or invalid arguments added no record.
    EXPECT_EQ(count(u"REDTEVO_PENDIENTES where OPERACION = 'Cierre'"_s), 2);
}
