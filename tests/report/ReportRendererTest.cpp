/*
 * Tests reports from end to end: a Report is drawn to a PDF by ReportRenderer and read back with
 * pdftotext. Parametrised cases check that a literal variable prints unquoted whether or not the
 * template declares it. The TopUpHistoryReport fixture seeds TRANSACCIONES_RED_TEVO rows around
 * chosen days and asks TopUpHistory for one day's report. It checks which rows appear, the
 * station's date, time and decimal formats, and that every row is read before the read transaction
 * ends.
 */
#include "CodeTables.h"
#include "DatabaseSuite.h"
#include "PdfText.h"
#include "Report.h"
#include "ReportRenderer.h"
#include "TopUpHistory.h"
#include "frmRDatos.h"

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The PDF lives in a folder removed on return, so it is read here. simplified folds line breaks
// and runs of blanks, so phrases match whatever the layout. A failed write gives an empty string,
// and the checks then fail instead of reading a stale file.
QString renderedText(const Report& report)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"reporte.pdf"_s);
    if (!ReportRenderer(report).writePdf(pdf)) {
        return {};
    }
    return pdfText(pdf).simplified();
}

// A named template JSON and the text its rendered page must show.
struct VariableCase {
    const char* name;
    QByteArray layout;
    QString expected;
};

class ReportRendererVariables : public testing::TestWithParam<VariableCase> { };

// Quotes inside the value must print as they stand, and the template's own "'nadie'" must be
// replaced.
TEST_P(ReportRendererVariables, ShowsATextLiteralUnquoted)
{
    Report report;
    report.setTemplate(ReportTemplate::fromJson(GetParam().layout));
    report.setVariable(u"Cliente"_s, ReportVariables::literal(u"O'Brien 'el viejo'"_s));

    // Setting the variable adds it even when the template never declared it.
    EXPECT_TRUE(report.variables().contains(u"Cliente"_s));
    EXPECT_EQ(renderedText(report), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Variables, ReportRendererVariables,
    testing::Values(VariableCase {"DeclaredByTheTemplate",
                        R"({"variables": {"Cliente": "'nadie'"}, "title": {"height": 20, "items": [
                            {"x": 0, "y": 0, "width": 700, "height": 20, "text": "Cliente: [Cliente]."}]}})",
                        u"Cliente: O'Brien 'el viejo'."_s},
        VariableCase {"MissingFromTheTemplate",
            R"({"title": {"height": 20, "items": [
                {"x": 0, "y": 0, "width": 700, "height": 20, "text": "Cliente: [Cliente]."}]}})",
            u"Cliente: O'Brien 'el viejo'."_s}),
    [](const testing::TestParamInfo<VariableCase>& test) { return std::string(test.param.name); });

class TopUpHistoryReport : public DatabaseSuite {
protected:
    // Runs once for the whole fixture, so every test sees these rows; the later test adds its own
    // rows in April.
    static void SetUpTestSuite()
    {
        DatabaseSuite::SetUpTestSuite();
        // QString::arg fills the lowest free placeholder first: telephone goes to %1, voucher to
        // %2, moment and seller to %3 and %4, and state to %5, though %5 stands before %4 in the
        // text.
        const auto insert = [](int voucher, int telephone, const char* moment, const char* seller, int state) {
            database->execute(
                u"insert into TRANSACCIONES_RED_TEVO(ID_TRANSACCION, TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                "COMPROBANTE, FECHA, SALDO, RECARGA_ESTADO, RECARGA_DETALLE, USUARIO_LOGUEADO) values (null, "
                "'Recarga', 1, %1, 1500, %2, '%3', 98500, %5, 'Recarga aplicada', '%4')"_s.arg(telephone)
                    .arg(voucher)
                    .arg(QString::fromUtf8(moment), QString::fromUtf8(seller))
                    .arg(state));
        };
        // Midnight opening day 10 must be inside the day.
        insert(7101, 88001111, "2024-03-10 00:00:00", "ANA", 2);
        // Alone on its day, with amounts that have decimals.
        database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                          "COMPROBANTE, FECHA, SALDO, RECARGA_ESTADO, USUARIO_LOGUEADO) values ('Recarga', 2, "
                          "88006666, 2500.75, 7106, '2024-03-20 14:05:09', 1234.5, 2, 'FABIO')"_s);
        // The last second of day 10 is inside too, and state 5 is still listed.
        insert(7102, 88002222, "2024-03-10 23:59:59", "BEATRIZ", 5);
        // One second before day 10, so outside it.
        insert(7103, 88003333, "2024-03-09 23:59:59", "CARLOS", 2);
        // Midnight opening day 11 is outside day 10.
        insert(7104, 88004444, "2024-03-11 00:00:00", "DIANA", 2);
        // Answered without a state: the history never lists it, so neither does its report.
        insert(7105, 88005555, "2024-03-10 12:00:00", "EVA", 0);
    }

    // The history's report of one day, as "Emitir reporte" gives it to the preview.
    QString renderedDay(const WorkstationFormats& formats, const QDate& day, const QDateTime& printedAt)
    {
        // Each call connects its own data module with the station's formats.
        const auto datos = database->connectDataModule(dialogs, formats);
        TopUpFilters filters;
        filters.desde = day;
        filters.hasta = day;
        // The template is looked up through PathReportes only while the report is built, and the
        // variable is unset at once so later tests start without it.
        qputenv("PathReportes", REDTEVO_REPORTS_DIR);
        // Without a report the text is empty, so every "shown" check fails.
        const std::optional<Report> report = TopUpHistory(*datos, dialogs, formats).btnReporteClick(filters, printedAt);
        qunsetenv("PathReportes");
        return report ? renderedText(*report) : QString();
    }
};

TEST_F(TopUpHistoryReport, ListsTheRowsOfTheDayWithTheTwoDatesInTheTitle)
{
    // The printing moment is a separate value and must show in the title as well.
    const QString text
        = renderedDay(WorkstationFormats {}, QDate(2024, 3, 10), QDateTime(QDate(2024, 3, 12), QTime(9, 30, 5)));

    EXPECT_TRUE(text.startsWith(u"Operaciones realizadas entre 10/03/2024 y 10/03/2024."_s)) << text.toStdString();
    // COD_SERVICIO 1 must show as its carrier name.
    for (const QString& shown : {u"7101"_s, u"88001111"_s, u"ANA"_s, u"7102"_s, u"88002222"_s, u"BEATRIZ"_s,
             CodeTables::carrierName(1), u"Recarga aplicada"_s, u"12/03/2024 09:30:05"_s, u"Página 1"_s}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing from: " << text.toStdString();
    }
    // Rows outside the day, the stateless row and a second page must all be absent.
    for (const QString& hidden : {u"7103"_s, u"CARLOS"_s, u"7104"_s, u"DIANA"_s, u"7105"_s, u"EVA"_s, u"Página 2"_s}) {
        EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString() << " found in: " << text.toStdString();
    }
}

TEST_F(TopUpHistoryReport, ShowsDatesTimesAndAmountsInTheStationsFormats)
{
    // Both amounts, MONTO and SALDO, take the decimal separator, and 1234.5 keeps no trailing
    // zero.
    const struct {
        QString shortDate;
        QString longTime;
        char16_t decimalSeparator;
        QStringList shown;
    } stations[] = {
        {u"dd/MM/yyyy"_s, u"HH:mm:ss"_s, u',', {u"20/03/2024 14:05:09"_s, u"2500,75"_s, u"1234,5"_s}},
        {u"MM-dd-yyyy"_s, u"hh:mm:ss AP"_s, u'.', {u"03-20-2024 02:05:09 PM"_s, u"2500.75"_s, u"1234.5"_s}},
    };
    for (const auto& station : stations) {
        WorkstationFormats formats;
        formats.shortDate = station.shortDate;
        formats.longTime = station.longTime;
        formats.decimalSeparator = QChar(station.decimalSeparator);
        const QString text = renderedDay(formats, QDate(2024, 3, 20), QDateTime(QDate(2024, 3, 21), QTime(8, 0)));
        for (const QString& shown : station.shown) {
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing from: " << text.toStdString();
        }
        // The stored ISO form of the date must never reach the page.
        EXPECT_FALSE(text.contains(u"2024-03-20"_s)) << text.toStdString();
    }
}

// The preview draws its pages from inside the window's paint events, where a database error
// could only end the module: by then the report needs nothing more from the database.
TEST_F(TopUpHistoryReport, ReadsEveryListedRowBeforeThePreviewDrawsIt)
{
    // Adds 250 rows, n from 0 to 249, with voucher 8000 + n and telephone 88007000 + n. The cross
    // join of rdb$relations with itself only serves to yield enough rows for "first 250".
    database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                      "COMPROBANTE, FECHA, SALDO, RECARGA_ESTADO, USUARIO_LOGUEADO) select 'Recarga', 1, 88007000 + n, "
                      "1500, 8000 + n, '2024-04-01 10:00:00', 98500, 2, 'GABRIEL' from (select first 250 "
                      "row_number() over () - 1 as n from rdb$relations a cross join rdb$relations b)"_s);
    const auto datos = database->connectDataModule(dialogs, WorkstationFormats {});
    TopUpFilters filters;
    filters.desde = QDate(2024, 4, 1);
    filters.hasta = filters.desde;
    qputenv("PathReportes", REDTEVO_REPORTS_DIR);
    const std::optional<Report> report = TopUpHistory(*datos, dialogs, WorkstationFormats {})
                                             .btnReporteClick(filters, QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
    qunsetenv("PathReportes");
    // A report must exist, or the commit below would test nothing.
    ASSERT_TRUE(report.has_value());

    // Ending the read transaction ends its cursor: a row still unread could no longer be read.
    datos->TLee.commit();
    const QString text = renderedText(*report);
    // The first voucher, 8000, and the last, 8249, must both print after the commit.
    for (const QString& shown : {u"8000"_s, u"8249"_s}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing";
    }
}

} // namespace
