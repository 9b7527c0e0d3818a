// redtevo-tool reprint-service and the service report of render-report, run as support staff run
// them, against a real database, a ticket port that is a real file and a real PDF file.
#include "CoreApplication.h"
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "PdfText.h"
#include "ServiceReprint.h"
#include "ServiceToolSuite.h"
#include "StoredServiceRows.h"
#include "ToolProcess.h"
#include "frmRDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One demo database serves the whole suite. Each test gets a new temp folder for the tool to run
// in, a data module, a row helper, a PUERTOS row for this computer and a datos.ini.
class ReprintService : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        CoreApplication::ensure();
        database = new TestDatabase(u"ReprintService"_s, /*withDemoData=*/true);
    }

    void SetUp() override
    {
        // The folder must exist because it is the tool's working folder and holds the port file.
        ASSERT_TRUE(dir.isValid());
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        rows = std::make_unique<StoredServiceRows>(*database, *datos);
        // This station prints to TICKET.TXT in the folder the tool runs in.
        database->execute(u"delete from PUERTOS"_s);
        // The row is keyed by this computer's name, so the tool, running on the same host, finds
        // till 1 and its relative port TICKET.TXT.
        database->execute(u"insert into PUERTOS(TICKET, COMPUTADORA, NRO_CAJA) values('TICKET.TXT', '%1', 1)"_s.arg(
            datos->GetComputerName().value_or(QString())));
        // The default settings have no extra sections.
        writeSettings({});
    }

    // The station's datos.ini: the test database, the host's separators, and `extra`.
    void writeSettings(const QByteArray& extra)
    {
        QFile ini(settings);
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The decimal separator is written explicitly as "." and the thousands separator as ",".
        // Any extra sections are appended after them.
        ini.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8()
            + "[Formatos]\nSeparadorDecimal=.\nSeparadorMiles=,\n" + extra);
    }

    // The tool runs inside dir, so the relative port TICKET.TXT is created there.
    ToolProcess::Outcome tool(const QStringList& arguments) const { return ToolProcess::run(arguments, dir.path()); }

    ToolProcess::Outcome reprint(int consecutivo) const
    {
        return tool({u"reprint-service"_s, u"--consecutivo"_s, QString::number(consecutivo), u"--ini"_s, settings});
    }

    QByteArray port() const
    {
        QFile file(dir.filePath(u"TICKET.TXT"_s));
        // A missing file yields a marker text, not empty bytes, so a reprint that wrote nothing
        // cannot match an expected empty ticket.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<sin archivo>");
    }

    void fillPort(const QByteArray& bytes) const
    {
        QFile file(dir.filePath(u"TICKET.TXT"_s));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

    // The printed lines, the date and time of the printing left out.
    static QList<QByteArray> withoutMoment(const QByteArray& printed)
    {
        // Ticket lines end in CR LF. Splitting on LF and then chopping a trailing CR compares the
        // lines alone.
        QList<QByteArray> lines = printed.split('\n');
        for (QByteArray& line : lines) {
            line.chop(line.endsWith('\r') ? 1 : 0);
        }
        if (lines.size() > 5) {
            lines.removeAt(5);
        }
        return lines;
    }

    QTemporaryDir dir;
    QString settings = dir.filePath(u"datos.ini"_s);
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<StoredServiceRows> rows;
};

// A successful row by default. Passing another codError, such as "14" or "99", makes it
// unsuccessful.
QMap<QString, QString> operation(const QString& code, const QString& kind, const QString& codError = u"00"_s)
{
    return {{u"COD_SERVICIO"_s, code}, {u"TIPO_TRANSACCION"_s, kind}, {u"COD_ERROR"_s, codError},
        {u"NOMBRE"_s, u"José Núñez"_s}, {u"NUMERO_RECIBO"_s, u"5566"_s}, {u"MES_COBRO"_s, u"4"_s},
        {u"MONTO"_s, u"15000"_s}, {u"IMPUESTO"_s, u"1950.5"_s}, {u"ALUMBRADO_PUBLICO"_s, u"120"_s}};
}

} // namespace

TEST_F(ReprintService, PaymentsAndReversalsPrintTheirReceiptInPlaceOfWhatThePortHeld)
{
    // The clock for the expected receipt. Its moment differs from the tool's own, which
    // withoutMoment removes before comparing.
    const FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const ServiceReceipts receipts(u"1001"_s, WorkstationFormats {}, clock);
    for (const QString& code : {u"25"_s, u"27"_s, u"28"_s, u"22"_s, u"21"_s, u"23"_s, u"24"_s}) {
        for (const QString& kind : {u"Pago"_s, u"Reversion"_s}) {
            const std::string name = (code + u' ' + kind).toStdString();
            const int key = rows->store(operation(code, kind));
            // A longer earlier ticket: none of it may be left behind.
            fillPort(QByteArray(4000, 'x'));

            const ToolProcess::Outcome run = reprint(key);
            ASSERT_EQ(run.exitCode, 0) << name << run.err.toStdString();
            EXPECT_EQ(run.out, u"Operación %1 reimpresa en TICKET.TXT\n"_s.arg(key)) << name;
            // The expected bytes come from the same reprint code, applied to the row as it was
            // stored.
            const QByteArray expected = ServiceReprint(rows->read(key)).receipt(receipts).bytes();
            EXPECT_EQ(withoutMoment(port()), withoutMoment(expected)) << name;
        }
    }
}

TEST_F(ReprintService, OtherRowsPrintNothingAndSayWhy)
{
    const struct {
        QMap<QString, QString> row;
        QString message;
    } cases[] = {
        {operation(u"25"_s, u"Consulta"_s), ServiceReprint::kOnlyPaymentsOrReversals},
        {operation(u"27"_s, u"CnsltPago"_s), ServiceReprint::kOnlyPaymentsOrReversals},
        {operation(u"28"_s, u"Reconsulta"_s), ServiceReprint::kOnlyPaymentsOrReversals},
        {operation(u"31"_s, u"Pago"_s), ServiceReprint::kOnlyPaymentsOrReversals},
        {operation(u"23"_s, u"Pago"_s, u"14"_s), ServiceReprint::kNotSuccessful},
        {operation(u"24"_s, u"Reversion"_s, u"99"_s), ServiceReprint::kNotSuccessful},
    };
    for (const auto& c : cases) {
        // A known content that must still be there after each refused reprint.
        fillPort("anterior");
        const ToolProcess::Outcome run = reprint(rows->store(c.row));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, u"Ticket no disponible. "_s + c.message + u'\n');
        EXPECT_EQ(port(), "anterior");
    }

    // 999999 is taken to be a consecutive number with no row.
    const ToolProcess::Outcome missing = reprint(999999);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, u"No hay una operación de servicios con el consecutivo 999999.\n"_s);
    // A number that is not numeric is an argument error, so the exit code is 2, not 1.
    EXPECT_EQ(tool({u"reprint-service"_s, u"--consecutivo"_s, u"uno"_s}).exitCode, 2);
}

TEST_F(ReprintService, APortThatCannotBeOpenedGetsThePortErrorAndNothingIsWritten)
{
    // A folder that is not there, relative to where the tool runs.
    database->execute(u"update PUERTOS set TICKET = 'no-existe/TICKET.TXT'"_s);
    const ToolProcess::Outcome run = reprint(rows->store(operation(u"23"_s, u"Pago"_s)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(u"No se pudo abrir el puerto de impresión \"no-existe/TICKET.TXT\": "_s))
        << run.err.toStdString();
    // The tool must not create the missing folder or the file.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"no-existe/TICKET.TXT"_s)));
    EXPECT_EQ(run.out, QString());
}

TEST_F(ReprintService, TheStationsCharacterTableReachesThePaperAndTheViewer)
{
    const int key = rows->store(operation(u"22"_s, u"Pago"_s));
    const struct {
        QByteArray settings;
        QByteArray cedula;
        QByteArray name;
    } cases[] = {
        {{},
            "C\x82"
            "dula Juridica: 3-101-000000",
            "Nombre del Cliente: Jos\x82 N\xA3\xA4"
            "ez"},
        {"[Ticket]\nTablaCaracteres=1252\n",
            "C\xE9"
            "dula Juridica: 3-101-000000",
            "Nombre del Cliente: Jos\xE9 N\xFA\xF1"
            "ez"},
    };
    for (const auto& c : cases) {
        writeSettings(c.settings);
        ASSERT_EQ(reprint(key).exitCode, 0);
        const QList<QByteArray> lines = port().split('\n');
        EXPECT_EQ(lines.at(1), c.cedula + '\r');
        EXPECT_EQ(lines.at(14), c.name + '\r');
        // The amount 120 is preceded by 11 spaces and the same currency byte under both tables.
        EXPECT_EQ(lines.at(21),
            "Alumbrado Publico:  " + QByteArray(11, ' ')
                + "\x9B"
                  "120\r");

        // The viewer reads the ticket with the station's table: accents and the colón sign as printed.
        const ToolProcess::Outcome shown
            = tool({u"show-ticket"_s, dir.filePath(u"TICKET.TXT"_s), u"--ini"_s, settings});
        ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        EXPECT_TRUE(shown.out.contains(u"\n     Cédula Juridica: 3-101-000000\n"_s)) << shown.out.toStdString();
        EXPECT_TRUE(shown.out.contains(u"\n     Nombre del Cliente: José Núñez\n"_s)) << shown.out.toStdString();
    }
}

TEST_F(ReprintService, TheServiceReportListsTheDaysAsTheHistoryDoesOrSaysItIsEmpty)
{
    // Stores a service-25 payment with the given name and date, and returns its consecutive
    // number.
    const auto stored = [this](const QString& nombre, const QString& day) {
        QMap<QString, QString> row = operation(u"25"_s, u"Pago"_s);
        row.insert(u"NOMBRE"_s, nombre);
        row.insert(u"FECHA_TRANSACCION"_s, day);
        return rows->store(row);
    };
    const int listedKey = stored(u"LISTADA UNO"_s, u"2025-02-10"_s);
    stored(u"LISTADA DOS"_s, u"2025-02-11"_s);
    stored(u"FUERA DEL REPORTE"_s, u"2025-02-12"_s);
    // Points the tool at the report templates. It is removed only after the second render, which
    // needs it too.
    qputenv("PathReportes", REDTEVO_REPORTS_DIR);
    const QString pdf = dir.filePath(u"servicios.pdf"_s);
    const auto render = [&](const QString& desde, const QString& hasta) {
        return tool({u"render-report"_s, u"Red_Tevo_ServPublicos.fr3"_s, u"--pdf"_s, pdf, u"--ini"_s, settings,
            u"--desde"_s, desde, u"--hasta"_s, hasta});
    };

    // The range 10 to 11 February includes both end days: two rows are listed, and the one from 12
    // February is left out.
    const ToolProcess::Outcome run = render(u"2025-02-10"_s, u"2025-02-11"_s);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(pdf).simplified();
    for (const QString& shown : {u"Operaciones realizadas entre 10/02/2025 y 11/02/2025."_s, u"LISTADA UNO"_s,
             u"LISTADA DOS"_s, u"ICE TELEFONIA"_s, QString::number(listedKey)}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing from: " << text.toStdString();
    }
    EXPECT_FALSE(text.contains(u"FUERA DEL REPORTE"_s)) << text.toStdString();

    // The PDF is removed so the empty run can be checked for writing no file.
    QFile::remove(pdf);
    // A day with no stored rows.
    const ToolProcess::Outcome empty = render(u"2025-03-01"_s, u"2025-03-01"_s);
    qunsetenv("PathReportes");
    EXPECT_EQ(empty.exitCode, 1);
    // Beside whatever Qt itself warns about on a console without a desktop session.
    EXPECT_TRUE(empty.err.split(u'\n').contains(u"Reporte Vacío. No hay datos para mostrar."_s))
        << empty.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

// query-bill, services-balance and requery-payment, as an installer or support staff check a
// station against the network.
class ServiceQueries : public ServiceToolSuite {
protected:
    // Builds the arguments of query-bill for one service, key type and key.
    static QStringList queryBill(const QString& servicio, const QString& tipoLlave, const QString& llave)
    {
        return {u"query-bill"_s, u"--servicio"_s, servicio, u"--tipo-llave"_s, tipoLlave, u"--llave"_s, llave};
    }

    static QStringList requery(const QString& consecutivo)
    {
        return {u"requery-payment"_s, u"--consecutivo"_s, consecutivo};
    }
};

} // namespace

TEST_F(ServiceQueries, ABillIsShownRefusedOrNotReachedWithItsExitCode)
{
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QStringList printed; // lines of standard output
        QString told; // the start of standard error
    } cases[] = {
        {"shown", queryBill(u"25"_s, u"7"_s, u"22801234"_s), 0,
            {u"A nombre de: María Fernanda Solís Rojas"_s, u"Llave: 22801234"_s, u"Periodo: 02/2026"_s,
                u"Monto: ¢12,424.35"_s},
            {}},
        {"refused", queryBill(u"24"_s, u"2"_s, u"999"_s), 1, {u"No se encontró un cliente de CNFL con la llave 999"_s},
            {}},
        {"no key", {u"query-bill"_s, u"--servicio"_s, u"25"_s, u"--tipo-llave"_s, u"7"_s}, 2, {},
            u"uso: redtevo-tool query-bill"_s},
    };
    for (const auto& c : cases) {
        const ToolProcess::Outcome run = tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.err.toStdString();
        for (const QString& line : c.printed) {
            EXPECT_TRUE(run.out.contains(line + u'\n')) << c.name << ": " << run.out.toStdString();
        }
        EXPECT_TRUE(run.err.startsWith(c.told)) << c.name << ": " << run.err.toStdString();
    }
    // As the tab records them, the refused one too.
    EXPECT_EQ(database->readOne(u"select count(*) from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Consulta'"_s)
                  .at(0)
                  .asInteger(),
        2);
    // The refused query's row keeps the network's error code 41.
    EXPECT_EQ(
        database->readOne(u"select COD_ERROR from SERVICIOS_REDTEVO where LLAVE = '999'"_s).at(0).asString(), u"41"_s);

    // A network that cannot be reached is the third outcome, for both commands.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = 'http://127.0.0.1:1/kpzIntegraSP/KPZws?wsdl'"_s);
    // Port 1 on loopback: both commands exit with 2, with one message on standard output and
    // another on standard error.
    for (const QStringList& arguments : {queryBill(u"25"_s, u"7"_s, u"22801234"_s), {u"services-balance"_s}}) {
        const ToolProcess::Outcome run = tool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.first().toStdString();
        EXPECT_TRUE(run.out.contains(u"Sistema no disponible"_s)) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(u"Revise su conexión a internet"_s)) << run.err.toStdString();
    }
}

TEST_F(ServiceQueries, TheBalanceIsPrintedOrTheServicesRefusal)
{
    const ToolProcess::Outcome shown = tool({u"services-balance"_s});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(u"Monto Disponible Para Servicios Públicos: ¢750,000.00\n"_s))
        << shown.out.toStdString();

    // A user the simulator does not accept. The setting is restored before the assertions, so a
    // failed check cannot leave the configuration changed.
    database->execute(u"update CONFIG set RED_TEVO_USUARIO = 'otro.cajero'"_s);
    const ToolProcess::Outcome refused = tool({u"services-balance"_s});
    database->execute(u"update CONFIG set RED_TEVO_USUARIO = 'demo.cajero'"_s);
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.contains(u"Credenciales inválidas: verifique la entidad, el usuario y la clave\n"_s))
        << refused.out.toStdString();
}

TEST_F(ServiceQueries, APaymentIsRequeriedAndRecordedWithoutTheTillOrThePrinter)
{
    // The payment the till recorded and entered in the cash journal.
    database->execute(u"delete from CAJA_DIARIA"_s);
    // The single cash entry, which must be unchanged after the requeries.
    database->execute(u"insert into CAJA_DIARIA (CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, CONCEPTO, USUARIO) "
                      "values (9, '000000000901', 8412.85, 'Pago ICE Telefonia 24451010', 'cajero1')"_s);
    const QString paid = payAtTheNetwork();
    ASSERT_FALSE(paid.isEmpty());
    // Counted first, so the check below can expect exactly two more rows.
    const int requeries = count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s);
    const struct {
        const char* name;
        QString referencia;
        int exitCode;
        QStringList printed; // lines of standard output
        // "<NULL>" stands for a database null. The unknown reference leaves LLAVE null.
        QString llave; // of the "Reconsulta" row: what the network answered
        QString codError;
    } cases[] = {
        {"answered", paid, 0,
            {u"A nombre de: Carlos Alberto Mora Vargas"_s, u"Llave: 24451010"_s, u"Periodo: 202603"_s,
                u"Monto: ¢8412.85"_s, u"Estado: Reconsulta realizada con éxito"_s},
            u"24451010"_s, u"00"_s},
        {"unknown to the network", u"777777"_s, 1, {u"No existe un pago con la referencia 777777"_s}, u"<NULL>"_s,
            u"60"_s},
    };
    for (const auto& c : cases) {
        // Stores a payment row with this reference. Its key is the consecutive number passed to
        // requery-payment.
        const int payment = store(u"Pago"_s, c.referencia);
        const ToolProcess::Outcome run = tool(requery(QString::number(payment)));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.err.toStdString();
        for (const QString& line : c.printed) {
            EXPECT_TRUE(run.out.contains(line + u'\n')) << c.name << ": " << run.out.toStdString();
        }

        // Recorded after the payment, with the payment's own values and the network's answer.
        const FieldRow stored = database->readOne(
            u"select first 1 CONSECUTIVO_TRANSACCION, COD_SERVICIO, REFERENCIA, LLAVE_PAGO, NOMBRE, LLAVE, COD_ERROR, "
            "FECHA_TRANSACCION from SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta' "
            "order by CONSECUTIVO_TRANSACCION desc"_s);
        ASSERT_EQ(stored.size(), 8u) << c.name;
        // A larger key than the payment's shows the requery was recorded after it.
        EXPECT_GT(stored.at(0).asInteger(), payment) << c.name;
        const QStringList expected {
            u"25"_s, c.referencia, u"ICE-24451010-202603"_s, u"Carlos Alberto Mora Vargas"_s, c.llave, c.codError};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Columns 1 to 6 are compared as text, and nulls are rendered as "<NULL>".
            EXPECT_EQ(stored.at(i + 1).isNull() ? u"<NULL>"_s : stored.at(i + 1).asString(), expected[i])
                << c.name << " column " << i + 1;
        }
        EXPECT_EQ(stored.at(7).asDate(), QDate::currentDate()) << c.name;
        // The payment stays as it was.
        EXPECT_EQ(count(u"SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = %1 and TIPO_TRANSACCION = 'Pago' and "
                        "COD_ERROR = '00' and FECHA_TRANSACCION = '2026-01-15'"_s.arg(payment)),
            1)
            << c.name;
    }
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s), requeries + 2);

    // Neither answer touched the cash journal, printed or opened the drawer (both would write to
    // the station's ticket port, TICKET.TXT in the folder the tool ran in).
    EXPECT_EQ(count(u"CAJA_DIARIA"_s), 1);
    const FieldRow entry
        = database->readOne(u"select IMPORTE_EFECTIVO, cast(CONCEPTO as varchar(100)), COMPROBANTE from CAJA_DIARIA"_s);
    EXPECT_EQ(entry.at(0).asString(), u"8412.85"_s);
    EXPECT_EQ(entry.at(1).asString(), u"Pago ICE Telefonia 24451010"_s);
    EXPECT_EQ(entry.at(2).asString(), u"000000000901"_s);
    // Only datos.ini is in the folder, so no TICKET.TXT was written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {u"datos.ini"_s});

    // A network that cannot be reached is the third outcome, and nothing is recorded.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = 'http://127.0.0.1:1/kpzIntegraSP/KPZws?wsdl'"_s);
    // A new payment is stored and then requeried while the network is unreachable. No "Reconsulta"
    // row is added.
    const ToolProcess::Outcome unreached = tool(requery(QString::number(store(u"Pago"_s, paid))));
    EXPECT_EQ(unreached.exitCode, 2);
    EXPECT_TRUE(unreached.out.contains(u"Sistema no disponible"_s)) << unreached.out.toStdString();
    EXPECT_TRUE(unreached.err.startsWith(u"Revise su conexión a internet"_s)) << unreached.err.toStdString();
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s), requeries + 2);
}

TEST_F(ServiceQueries, ANumberThatIsNoPaymentAsksTheNetworkNothing)
{
    // A bill query and a reversal: both have real consecutive numbers, but neither is a payment.
    const QString query = QString::number(store(u"CnsltPago"_s, u"902"_s));
    const QString reversal = QString::number(store(u"Reversion"_s, u"901"_s));
    // 1000 past the reversal's key, so no row has this number.
    const QString missing = QString::number(reversal.toInt() + 1000);
    const auto noPayment
        = [](const QString& number) { return u"No hay un pago con el consecutivo %1.\n"_s.arg(number); };
    const int requeries = count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s);
    const QString usage = u"uso: redtevo-tool requery-payment --consecutivo N [--ini ARCHIVO]\n"_s;
    const struct {
        const char* name;
        QStringList arguments;
        QString told; // standard error
    } cases[] = {
        {"a bill query", requery(query), noPayment(query)},
        {"a reversal", requery(reversal), noPayment(reversal)},
        {"no such row", requery(missing), noPayment(missing)},
        {"no number", requery(u"uno"_s), usage},
        {"no option", {u"requery-payment"_s}, usage},
    };
    for (const auto& c : cases) {
        const ToolProcess::Outcome run = tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_EQ(run.err, c.told) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QString()) << c.name << ": " << run.out.toStdString();
    }
    // None of the cases sent anything to the simulator, and no "Reconsulta" row was added.
    EXPECT_TRUE(sandbox->requests().isEmpty());
    EXPECT_EQ(count(u"SERVICIOS_REDTEVO where TIPO_TRANSACCION = 'Reconsulta'"_s), requeries);
}
