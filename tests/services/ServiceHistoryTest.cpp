// The service history's filters, report and reprint against the local Firebird server, its
// report written to a real PDF file and read back with pdftotext.
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "PdfText.h"
#include "ReportRenderer.h"
#include "ServiceHistory.h"
#include "ServiceReprint.h"
#include "StoredServiceRows.h"
#include "frmRDatos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the service history against a test database seeded once per suite: the filters that list
// rows by date range, key, name and service, the date pickers that pull each other along,
// clearing, the printed report and the ticket reprint. SetUpTestSuite stores the kListed rows.
// SetUp then connects a fresh data module, opens every data set and builds a ServiceHistory and a
// StoredServiceRows over it. The helpers listed and rowOf read TServicios_RedTevo, the list the
// history fills, and between builds the filters each call takes. ServiceHistoryReportTest adds
// rendering the report to a PDF and reading it back as text.
const QDate kDay(2026, 3, 10);

// One row of each service and kind the filters must tell apart, named by its customer.
const QList<QMap<QString, QString>> kListed = {
    {{u"NOMBRE"_s, u"ANA MORA"_s}, {u"LLAVE"_s, u"88123400"_s}, {u"COD_SERVICIO"_s, u"25"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-10"_s}},
    {{u"NOMBRE"_s, u"Juliana Solano"_s}, {u"LLAVE"_s, u"1234"_s}, {u"COD_SERVICIO"_s, u"27"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-10"_s}},
    {{u"NOMBRE"_s, u"BANANA S.A."_s}, {u"LLAVE"_s, u"50%_7"_s}, {u"COD_SERVICIO"_s, u"28"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-11"_s}},
    {{u"NOMBRE"_s, u"PEDRO ROJAS"_s}, {u"LLAVE"_s, u"5007"_s}, {u"COD_SERVICIO"_s, u"23"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-12"_s}},
    {{u"NOMBRE"_s, u"Mariana Vega"_s}, {u"LLAVE"_s, u"9123"_s}, {u"COD_SERVICIO"_s, u"24"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-09"_s}},
    {{u"NOMBRE"_s, u"LUZ DEL VALLE"_s}, {u"LLAVE"_s, u"777"_s}, {u"COD_SERVICIO"_s, u"22"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-11"_s}},
    {{u"NOMBRE"_s, u"AGUA CLARA"_s}, {u"LLAVE"_s, u"778"_s}, {u"COD_SERVICIO"_s, u"21"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-11"_s}},
    {{u"NOMBRE"_s, u"TIGO PRUEBA"_s}, {u"LLAVE"_s, u"779"_s}, {u"COD_SERVICIO"_s, u"31"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-11"_s}},
    // Recorded the day after the others, by another station.
    {{u"NOMBRE"_s, u"FUERA DE RANGO"_s}, {u"LLAVE"_s, u"123"_s}, {u"COD_SERVICIO"_s, u"25"_s},
        {u"FECHA_TRANSACCION"_s, u"2026-03-13"_s}},
};

// Fixture shared by the filter, clearing and reprint tests; the report tests derive from it.
class ServiceHistoryTest : public DatabaseSuite {
protected:
    // Runs once for the suite. It creates the suite's database, named after the suite and holding
    // the demo data, then stores the nine kListed rows through a data module of its own. That
    // module's dialogs are never checked, so a message raised while seeding cannot fail a test.
    static void SetUpTestSuite()
    {
        database = new TestDatabase(
            QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_suite()->name()), /*withDemoData=*/true);
        ScriptedDialogs quiet;
        const auto datos = database->connectDataModule(quiet, WorkstationFormats {});
        StoredServiceRows rows(*database, *datos);
        for (const QMap<QString, QString>& row : kListed) {
            rows.store(row);
        }
    }

    // Each test gets its own data module bound to the fixture's dialogs, so the messages and boxes
    // a test checks come only from that test. Every data set is opened before the history is built
    // over the module.
    void SetUp() override
    {
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        for (DataSet* dataSet : datos->dataSets()) {
            dataSet->open();
        }
        // The history shares the fixture's FixedClock, so the report and the reprinted ticket show
        // that fixed moment, not the time the test runs.
        history = std::make_unique<ServiceHistory>(*datos, dialogs, WorkstationFormats {}, clock);
        rows = std::make_unique<StoredServiceRows>(*database, *datos);
    }

    // The customers listed, in name order; nothing when the list is closed.
    QStringList listed() const
    {
        DataSet& list = datos->TServicios_RedTevo;
        QStringList names;
        // A closed list yields a one-item list, which cannot equal the empty expectation of a case
        // that should list nothing.
        if (!list.isOpen()) {
            return {u"<cerrada>"_s};
        }
        // Walking the rows moves the list's cursor, so callers must not rely on where it stood.
        // Sorting afterwards makes the comparison independent of the order the history lists in.
        for (list.first(); !list.eof(); list.next()) {
            names.append(list.fieldByName(u"NOMBRE"_s).asString());
        }
        names.sort();
        return names;
    }

    // The listed row of this customer; -1 when it is not listed.
    int rowOf(const QString& nombre) const
    {
        // Counts rows in the list's own order, unsorted, because that index is what
        // btnReimprimeTicketClick takes. The cursor is left on the match, or past the end when
        // there is none.
        DataSet& list = datos->TServicios_RedTevo;
        int row = 0;
        for (list.first(); !list.eof(); list.next(), ++row) {
            if (list.fieldByName(u"NOMBRE"_s).asString() == nombre) {
                return row;
            }
        }
        return -1;
    }

    // Empty key and name texts and service 0 put no condition on those fields, as the date-only
    // cases show: a single day lists rows of different services.
    static ServiceHistoryFilters between(
        const QDate& desde, const QDate& hasta, const QString& llave = {}, const QString& nombre = {}, int servicio = 0)
    {
        return {desde, hasta, llave, nombre, servicio};
    }

    // The reprint test expects this moment on the ticket's sixth line, and the report test expects
    // it in the station's date format.
    FixedClock clock {QDateTime(QDate(2026, 4, 2), QTime(8, 15, 30))};
    // Members are destroyed in reverse order, so rows and history go before the datos they were
    // built on.
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<ServiceHistory> history;
    std::unique_ptr<StoredServiceRows> rows;
};

// Each case filters the same history with FiltrarCS and compares the sorted names. Both dates are
// inclusive. Key and name texts match anywhere, and the name ignores case: "ana" finds four names.
// Percent, underscore and quote are plain characters. For example, "5_0" would match the "500" of
// key 5007 if the underscore were a wildcard, yet it lists nothing. Services 1 to 7 select codes
// 25, 27, 28, 23, 24, 22 and 21, so the row with code 31 is never chosen.
TEST_F(ServiceHistoryTest, FiltersListTheRowsOfTheirDatesKeysNamesAndServices)
{
    // The range runs from the day before kDay to two days after it, which keeps out the row dated
    // three days after kDay. The key "123" therefore finds three rows, not the fourth one that
    // also holds it.
    const QDate week = kDay.addDays(-1);
    const QDate weekEnd = kDay.addDays(2);
    const struct {
        const char* name;
        ServiceHistoryFilters filters;
        QStringList names;
    } cases[] = {
        {"one day, without its time", between(kDay, kDay), {u"ANA MORA"_s, u"Juliana Solano"_s}},
        {"both dates included", between(kDay, kDay.addDays(1)),
            {u"AGUA CLARA"_s, u"ANA MORA"_s, u"BANANA S.A."_s, u"Juliana Solano"_s, u"LUZ DEL VALLE"_s,
                u"TIGO PRUEBA"_s}},
        {"key digits anywhere", between(week, weekEnd, u"123"_s),
            {u"ANA MORA"_s, u"Juliana Solano"_s, u"Mariana Vega"_s}},
        {"a percent sign is no wildcard", between(week, weekEnd, u"0%"_s), {u"BANANA S.A."_s}},
        {"an underscore is no wildcard", between(week, weekEnd, u"5_0"_s), {}},
        {"an underscore found as it stands", between(week, weekEnd, u"%_"_s), {u"BANANA S.A."_s}},
        {"a quote is data", between(week, weekEnd, u"1' or '1'='1"_s), {}},
        {"name letters anywhere, any case", between(week, weekEnd, {}, u"ana"_s),
            {u"ANA MORA"_s, u"BANANA S.A."_s, u"Juliana Solano"_s, u"Mariana Vega"_s}},
        {"a quote in a name is data", between(week, weekEnd, {}, u"O'Brien"_s), {}},
        {"key and name together", between(week, weekEnd, u"12"_s, u"MAR"_s), {u"Mariana Vega"_s}},
        {"ICE Telefonia", between(week, weekEnd, {}, {}, 1), {u"ANA MORA"_s}},
        {"ICE Electricidad", between(week, weekEnd, {}, {}, 2), {u"Juliana Solano"_s}},
        {"Acueductos y Alcantarilla", between(week, weekEnd, {}, {}, 3), {u"BANANA S.A."_s}},
        {"JASEC", between(week, weekEnd, {}, {}, 4), {u"PEDRO ROJAS"_s}},
        {"CNFL", between(week, weekEnd, {}, {}, 5), {u"Mariana Vega"_s}},
        {"Heredia electricidad", between(week, weekEnd, {}, {}, 6), {u"LUZ DEL VALLE"_s}},
        {"Heredia agua", between(week, weekEnd, {}, {}, 7), {u"AGUA CLARA"_s}},
        {"a service typed that is no entry", between(kDay, kDay, {}, {}, -1), {u"ANA MORA"_s, u"Juliana Solano"_s}},
    };
    for (const auto& c : cases) {
        history->FiltrarCS(c.filters);
        EXPECT_EQ(listed(), c.names) << c.name;
    }
    // No case may raise a message, because the quotes and the service -1 are filtered and not
    // refused.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
}

// dtpDesdeCSChange and dtpHastaCSChange return the filters as shown after the change. A date that
// passes the other one pulls the other date to it. The texts and the service pass through
// unchanged, and the list is filtered again with the values shown. Example: an end five days
// before kDay with the start at kDay shows kDay to kDay and lists that day's two rows.
TEST_F(ServiceHistoryTest, ADateThatPassesTheOtherOneMovesItAndTheListFollows)
{
    const QDate march5 = kDay.addDays(-5);
    const QDate march9 = kDay.addDays(-1);
    const QDate march12 = kDay.addDays(2);
    const QStringList march10 = {u"ANA MORA"_s, u"Juliana Solano"_s};
    const struct {
        const char* name;
        bool startChanged;
        ServiceHistoryFilters chosen;
        ServiceHistoryFilters shown;
        QStringList names;
    } cases[] = {
        {"an end before the start moves forward to it", false, between(kDay, march5), between(kDay, kDay), march10},
        {"a start after the end moves back to it", true, between(march12, kDay), between(kDay, kDay), march10},
        {"an end after the start stays", false, between(kDay, march12), between(kDay, march12),
            {u"AGUA CLARA"_s, u"ANA MORA"_s, u"BANANA S.A."_s, u"Juliana Solano"_s, u"LUZ DEL VALLE"_s,
                u"PEDRO ROJAS"_s, u"TIGO PRUEBA"_s}},
        {"a start before the end stays", true, between(march9, kDay), between(march9, kDay),
            {u"ANA MORA"_s, u"Juliana Solano"_s, u"Mariana Vega"_s}},
        {"the texts and the service stay", false, between(kDay, march5, u"12"_s, u"ana"_s, 1),
            between(kDay, kDay, u"12"_s, u"ana"_s, 1), {u"ANA MORA"_s}},
    };
    // startChanged picks the handler for the date the cashier moved, so the same case table checks
    // both directions.
    for (const auto& c : cases) {
        const ServiceHistoryFilters shown
            = c.startChanged ? history->dtpDesdeCSChange(c.chosen) : history->dtpHastaCSChange(c.chosen);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(listed(), c.names) << c.name;
    }
}

// Filtering to an empty list first means any row listed afterwards can come only from the
// clearing.
TEST_F(ServiceHistoryTest, ClearingPutsTodayWithoutTextsAndListsOnce)
{
    history->FiltrarCS(between(kDay, kDay, u"zz"_s, u"nadie"_s, 4));
    ASSERT_TRUE(listed().isEmpty());

    // Clearing takes today's date as an argument and returns both dates set to it, with no texts
    // and service 0.
    const ServiceHistoryFilters cleared = history->btnLimpiaFiltroCSClick(kDay.addDays(1));

    EXPECT_EQ(cleared, between(kDay.addDays(1), kDay.addDays(1)));
    // The day after kDay holds four kListed rows, and all of them are listed.
    EXPECT_EQ(listed(), (QStringList {u"AGUA CLARA"_s, u"BANANA S.A."_s, u"LUZ DEL VALLE"_s, u"TIGO PRUEBA"_s}));
}

// A separate suite, so SetUpTestSuite runs again and seeds a database under this suite's own name.
class ServiceHistoryReportTest : public ServiceHistoryTest {
protected:
    // The report of these filters, line by line as printed with the blanks inside each line
    // shortened to one, the read transaction ended before it is drawn; empty when there is no
    // report.
    QString rendered(const ServiceHistoryFilters& filters, const WorkstationFormats& formats = {})
    {
        // PathReportes points at the reports folder only while the report is built, and is removed
        // right after so no later code sees it.
        qputenv("PathReportes", REDTEVO_REPORTS_DIR);
        // A history built with the caller's formats, because the fixture's history uses default
        // ones. The station's short date format changes the dates in the report's heading.
        ServiceHistory stationHistory(*datos, dialogs, formats, clock);
        const std::optional<Report> report = stationHistory.btnReporteCSClick(filters, clock.now());
        qunsetenv("PathReportes");
        // No report means the history refused it, as it does for an empty list after its warning
        // box.
        if (!report) {
            return {};
        }
        // Ending the read transaction ends its cursor: a row still unread could no longer be read.
        datos->TLee.commit();
        // The temporary folder, and the PDF in it, are removed when rendered returns.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"servicios.pdf"_s);
        if (!ReportRenderer(*report).writePdf(pdf)) {
            return {};
        }
        // Reading the text as printed keeps the layout's lines. simplified then trims each line
        // and folds runs of blanks to one, so a block compares equal whatever the column spacing.
        QStringList lines = pdfText(pdf, PdfReading::AsPrinted).split(u'\n');
        for (QString& line : lines) {
            line = line.simplified();
        }
        return lines.join(u'\n');
    }
};

// A range thirty days after kDay holds no stored rows. The report is refused with exactly one
// warning box, and rendered returns empty.
TEST_F(ServiceHistoryReportTest, AnEmptyListWarnsAndReportsNothing)
{
    EXPECT_EQ(rendered(between(kDay.addDays(30), kDay.addDays(30))), QString());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Reporte Vacío."_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"No hay datos para mostrar."_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Warning);
}

// Stores one row per case on a day of its own, renders that day's report, and looks for each row's
// block of five lines. Each row takes its name, key, amount and result from its index, so a block
// can match only its own row. Known codes name the service, transaction and key type. "/" as a
// period prints N/A. Codes 99 and 26 print blanks in those places.
TEST_F(ServiceHistoryReportTest, EveryKindOfRowHasItsOwnNamesAndAnUnknownCodeNone)
{
    const QDate day(2026, 5, 20);
    // Builds the block as the report prints it after rendered's simplification. An empty argument
    // leaves two blanks side by side, which simplified folds to one, so "Servicio  Periodo x"
    // becomes "Servicio Periodo x", just as the report's empty field does.
    const auto block = [](const QString& transaction, const QString& service, const QString& period,
                           const QString& amount, int consecutivo, const QString& nombre, const QString& keyType,
                           const QString& result, const QString& key) {
        const QStringList lines = {u"Tipo Transacción %1"_s.arg(transaction),
            u"Servicio %1 Periodo %2"_s.arg(service, period), u"Monto %1 Consecutivo %2"_s.arg(amount).arg(consecutivo),
            u"Nombre %1 Tipo de Llave %2"_s.arg(nombre, keyType), u"Resultado %1 Llave %2"_s.arg(result, key)};
        QStringList shown;
        for (const QString& line : lines) {
            shown.append(line.simplified());
        }
        return shown.join(u'\n');
    };
    // code, kind, keyType and period are stored. The last four fields are what the block must show
    // for them, so "Consulta" and "CnsltPago" both show as Consulta.
    const struct {
        QString code;
        QString kind;
        QString keyType;
        QString period;
        QString service; // the names the block shows
        QString transaction;
        QString keyTypeName;
        QString periodShown;
    } cases[] = {
        {u"25"_s, u"Pago"_s, u"7"_s, u"202405"_s, u"ICE TELEFONIA"_s, u"Pago"_s, u"Telefono"_s, u"202405"_s},
        // Unknown codes after known ones: no name of the row before may stand beside them.
        {u"99"_s, u"Anulada"_s, u"9"_s, u"2024/05"_s, {}, {}, {}, u"2024/05"_s},
        {u"27"_s, u"CnsltPago"_s, u"4"_s, u"/"_s, u"ICE ELECTRICIDAD"_s, u"Consulta"_s, u"Localizacion"_s, u"N/A"_s},
        {u"28"_s, u"Consulta"_s, u"3"_s, u"/"_s, u"ACUEDUCTOS Y ALCANTARILLADOS"_s, u"Consulta"_s, u"Factura"_s,
            u"N/A"_s},
        {u"23"_s, u"Reversion"_s, u"Contrato"_s, u"05-2024"_s, u"JASEC"_s, u"Reversion"_s, u"Contrato"_s, u"05-2024"_s},
        {u"24"_s, u"Reconsulta"_s, u"5"_s, u"2024-05"_s, u"CNFL"_s, u"Reconsulta"_s, u"NISE"_s, u"2024-05"_s},
        {u"26"_s, u"telefono"_s, u"Telefono "_s, {}, {}, {}, {}, {}},
        {u"22"_s, u"Pago"_s, u"1"_s, u"abril"_s, u"ELECTRICIDAD ESPH"_s, u"Pago"_s, u"Cédula"_s, u"abril"_s},
        {u"21"_s, u"Pago"_s, u"Cedula"_s, u"mayo"_s, u"AGUA ESPH"_s, u"Pago"_s, u"Cédula"_s, u"mayo"_s},
        {u"25"_s, u"Consulta"_s, u"8"_s, u"/"_s, u"ICE TELEFONIA"_s, u"Consulta"_s, u"Red"_s, u"N/A"_s},
        {u"27"_s, u"Reversion"_s, u"NISE"_s, u"202404"_s, u"ICE ELECTRICIDAD"_s, u"Reversion"_s, u"NISE"_s,
            u"202404"_s},
        {u"24"_s, u"Pago"_s, u"2"_s, u"202404"_s, u"CNFL"_s, u"Pago"_s, u"Contrato"_s, u"202404"_s},
        {u"28"_s, u"Pago"_s, u"Telefono"_s, u"202404"_s, u"ACUEDUCTOS Y ALCANTARILLADOS"_s, u"Pago"_s, u"Telefono"_s,
            u"202404"_s},
        {u"23"_s, u"Pago"_s, u"Red"_s, u"202404"_s, u"JASEC"_s, u"Pago"_s, u"Red"_s, u"202404"_s},
        {u"25"_s, u"Pago"_s, u"Factura"_s, u"202404"_s, u"ICE TELEFONIA"_s, u"Pago"_s, u"Factura"_s, u"202404"_s},
    };
    QStringList expected;
    for (qsizetype at = 0; at < std::ssize(cases); ++at) {
        const auto& c = cases[at];
        // Index 0 gives customer Cliente 1, key K7000 and amount 1000.5. Index 1 gives Cliente 2,
        // K7001 and 1001.5.
        const QString nombre = u"Cliente %1"_s.arg(at + 1);
        const QString key = u"K%1"_s.arg(7000 + at);
        const QString amount = u"%1.5"_s.arg(1000 + at);
        QMap<QString, QString> columns = {{u"COD_SERVICIO"_s, c.code}, {u"TIPO_TRANSACCION"_s, c.kind},
            {u"TIPO_LLAVE"_s, c.keyType}, {u"NOMBRE"_s, nombre}, {u"LLAVE"_s, key}, {u"MONTO"_s, amount},
            {u"ERROR_DESCRIPCION"_s, u"Resultado %1"_s.arg(at + 1)},
            {u"FECHA_TRANSACCION"_s, day.toString(Qt::ISODate)}};
        // Without a period the column is left out of the stored row, not stored as an empty text.
        if (!c.period.isEmpty()) {
            columns.insert(u"PERIODO"_s, c.period);
        }
        // store returns the row's consecutive number, which the block must show beside the amount.
        const int consecutivo = rows->store(columns);
        expected.append(block(c.transaction, c.service, c.periodShown, amount, consecutivo, nombre, c.keyTypeName,
            u"Resultado %1"_s.arg(at + 1), key));
    }

    WorkstationFormats station;
    // With this format, the heading and the printing time appear as day-month-year with dashes.
    station.shortDate = u"dd-MM-yyyy"_s;
    const QString text = rendered(between(day, day), station);

    EXPECT_TRUE(text.startsWith(u"Operaciones realizadas entre 20-05-2026 y 20-05-2026.\n"_s)) << text.toStdString();
    for (const QString& shown : expected) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\nmissing from: " << text.toStdString();
    }
    // The fixed clock's moment, printed in the station's short date format with the time.
    EXPECT_TRUE(text.contains(u"02-04-2026 08:15:30"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Page 1"_s)) << text.toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();
}

// Stores a payment and a reversal for each of seven service codes, plus seven rows that must be
// refused. It lists the day, then reprints each row by its listed index. Only a Pago or Reversion
// with a known code and a success code prints. Queries, code 31, a missing code, and codes 14 and
// 99 each get one error box whose text is the matching ServiceReprint constant.
TEST_F(ServiceHistoryTest, TheListedPaymentsAndReversalsReprintWithTheReprintsDateAndNothingElseDoes)
{
    const QDate day(2026, 6, 1);
    struct Case {
        QString code;
        QString kind;
        QString codError;
        QByteArray convenio; // of the receipt printed; empty when the row is refused
        QString refusal;
    };
    QList<Case> cases;
    // Each service's receipt names its agreement.
    const QList<QPair<QString, QByteArray>> services
        = {{u"25"_s, "CONVENIO: ICE TELEFONIA"}, {u"27"_s, "CONVENIO: ICE ELECTRICIDAD"}, {u"28"_s, "CONVENIO: AYA"},
            {u"23"_s, "CONVENIO: JASEC     "}, {u"24"_s, "CONVENIO: CNFL      "},
            {u"22"_s, "CONVENIO: ESPH - Electricos"}, {u"21"_s, "CONVENIO: ESPH - Agua "}};
    // Each agreement gets a payment with code "00" and a reversal with "0", so both spellings of
    // success are reprinted.
    for (const auto& [code, convenio] : services) {
        cases.append({code, u"Pago"_s, u"00"_s, convenio, {}});
        cases.append({code, u"Reversion"_s, u"0"_s, convenio, {}});
    }
    cases += {
        {u"25"_s, u"Consulta"_s, u"00"_s, {}, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"27"_s, u"CnsltPago"_s, u"00"_s, {}, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"28"_s, u"Reconsulta"_s, u"00"_s, {}, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"31"_s, u"Pago"_s, u"00"_s, {}, ServiceReprint::kOnlyPaymentsOrReversals},
        {{}, u"Pago"_s, u"00"_s, {}, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"23"_s, u"Pago"_s, u"14"_s, {}, ServiceReprint::kNotSuccessful},
        {u"24"_s, u"Reversion"_s, u"99"_s, {}, ServiceReprint::kNotSuccessful},
    };
    for (qsizetype at = 0; at < cases.size(); ++at) {
        const Case& c = cases[at];
        // The name "Reimpresion N" is unique to each row. rowOf finds the row by it, and the
        // ticket must print it.
        QMap<QString, QString> columns = {{u"TIPO_TRANSACCION"_s, c.kind}, {u"COD_ERROR"_s, c.codError},
            {u"NOMBRE"_s, u"Reimpresion %1"_s.arg(at)}, {u"MONTO"_s, u"15000"_s}, {u"IMPUESTO"_s, u"1950.5"_s},
            {u"FECHA_TRANSACCION"_s, day.toString(Qt::ISODate)}};
        // With no code the column is left out of the row, which is the case refused for having no
        // service.
        if (!c.code.isEmpty()) {
            columns.insert(u"COD_SERVICIO"_s, c.code);
        }
        rows->store(columns);
    }
    // The day holds none of kListed's rows, so the list holds exactly the rows of the cases: 7 × 2
    // + 7 = 21.
    history->FiltrarCS(between(day, day));

    for (qsizetype at = 0; at < cases.size(); ++at) {
        const Case& c = cases[at];
        const std::string name = (c.code + u' ' + c.kind + u' ' + c.codError).toStdString();
        // Cleared for each case, so the single box expected belongs to this reprint.
        dialogs.boxes.clear();
        const int row = rowOf(u"Reimpresion %1"_s.arg(at));
        ASSERT_GE(row, 0) << name;
        const std::optional<Ticket> ticket = history->btnReimprimeTicketClick(row);
        if (c.convenio.isEmpty()) {
            EXPECT_FALSE(ticket.has_value()) << name;
            ASSERT_EQ(dialogs.boxes.size(), 1) << name;
            EXPECT_EQ(dialogs.boxes[0].title, u"Ticket no disponible."_s) << name;
            EXPECT_EQ(dialogs.boxes[0].text, c.refusal) << name;
            EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Error) << name;
            continue;
        }
        ASSERT_TRUE(ticket.has_value()) << name;
        EXPECT_TRUE(dialogs.boxes.isEmpty()) << name;
        const QList<QByteArray>& lines = ticket->lines();
        EXPECT_TRUE(lines.contains(c.convenio)) << name;
        // The reversal banner appears exactly when the row is a Reversion.
        EXPECT_EQ(lines.contains("** REVERSION **"), c.kind == u"Reversion") << name;
        // That very row, printed now: header line 6 is the moment of the reprint.
        EXPECT_TRUE(ticket->bytes().contains("Reimpresion " + QByteArray::number(at) + "\r\n")) << name;
        EXPECT_EQ(lines.at(5), "02/04/2026  08:15:30") << name;
    }

    // With no row selected nothing happens; the list stays as it was.
    dialogs.messages.clear();
    // Index -1 stands for no selection, and it must neither print nor raise a message.
    EXPECT_FALSE(history->btnReimprimeTicketClick(-1).has_value());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Reprinting does not filter the list again; all 21 rows are still listed.
    EXPECT_EQ(listed().size(), cases.size());

    // Asked by key, as redtevo-tool asks.
    EXPECT_FALSE(history->reprintTicket(999999).has_value());
    EXPECT_EQ(dialogs.messages, QStringList {u"No hay una operación de servicios con el consecutivo 999999."_s});
}

} // namespace
