/*
 * Implements render-report, which checks the template name and the --pdf output, reads an optional
 * date range that defaults to today, connects to the station's database, builds the report from
 * one of two histories and writes it as a PDF. listedReport picks the history by template name.
 * The services template gets its report from the service history's own report step. Any other
 * template filters the top-ups and hands the open list to Report::listBetween. preparePlatform
 * must run before the GUI application is constructed, because that constructor reads the platform
 * variable.
 */
#include "ReportCommands.h"

#include "CommandOptions.h"
#include "Report.h"
#include "ReportRenderer.h"
#include "ServiceHistory.h"
#include "StationSetup.h"
#include "SystemClock.h"
#include "TopUpHistory.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// Prints the command's usage on standard error and returns 2, the exit code for malformed
// arguments.
int usage()
{
    std::cerr << "uso: redtevo-tool render-report PLANTILLA --pdf SALIDA [--ini ARCHIVO]"
                 " [--desde AAAA-MM-DD --hasta AAAA-MM-DD]"
              << std::endl;
    return 2;
}

// Exactly the rows the history tab of the template lists for these dates, the services' one for
// the service history's template and the top-ups' one for any other. Nothing, after the
// history told why, when it has nothing to report.
std::optional<Report> listedReport(
    StationSetup& station, const QString& templateName, const QDate& desde, const QDate& hasta)
{
    TRDatos& datos = station.datos();
    const WorkstationFormats& formats = station.workstationFormats();
    const SystemClock clock;
    // The match is exact, so any other name, including a misspelt services template, takes the
    // top-up branch.
    if (templateName == ServiceHistory::kServPublicos) {
        ServiceHistoryFilters filters;
        filters.desde = desde;
        filters.hasta = hasta;
        return ServiceHistory(datos, station.dialogs(), formats, clock).btnReporteCSClick(filters, clock.now());
    }
    TopUpFilters filters;
    filters.desde = desde;
    filters.hasta = hasta;
    // Filtrar is called only for its effect on datos.TTransaccionesRedTevo, so it must run before
    // that dataset is checked and read below.
    TopUpHistory(datos, station.dialogs(), formats).Filtrar(filters);
    DataSet& list = datos.TTransaccionesRedTevo;
    // A list left closed after filtering gives no report, and renderReport turns that into exit
    // code 1.
    if (!list.isOpen()) {
        return std::nullopt;
    }
    return Report::listBetween(templateName, list, desde, hasta, clock.now(), formats);
}

} // namespace

void ReportCommands::preparePlatform()
{
    // The offscreen platform is forced only when no platform is chosen and neither an X11 nor a
    // Wayland display is set; an explicit QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

int ReportCommands::renderReport(int argc, char* argv[])
{
    preparePlatform();
    QGuiApplication application(argc, argv);
    // mid(2) drops the program name and "render-report", so for "redtevo-tool render-report
    // ventas.fr3 --pdf out.pdf" the list is ["ventas.fr3", "--pdf", "out.pdf"].
    const QStringList arguments = QGuiApplication::arguments().mid(2);
    // A first argument starting with "--" means the template name was left out.
    if (arguments.isEmpty() || arguments.front().startsWith(u"--")) {
        return usage();
    }
    const QString templateName = arguments.front();
    const QString output = CommandOptions::value(arguments, u"--pdf"_s).value_or(QString());
    if (output.isEmpty()) {
        return usage();
    }
    const QDate today = QDate::currentDate();
    // A missing --desde or --hasta falls back to today's ISO string, which parses back; a value in
    // another form, such as slashes instead of dashes, parses to an invalid date and gives exit
    // code 2.
    const QDate desde = QDate::fromString(
        CommandOptions::value(arguments, u"--desde"_s).value_or(today.toString(Qt::ISODate)), Qt::ISODate);
    const QDate hasta = QDate::fromString(
        CommandOptions::value(arguments, u"--hasta"_s).value_or(today.toString(Qt::ISODate)), Qt::ISODate);
    if (!desde.isValid() || !hasta.isValid()) {
        std::cerr << "Las fechas se escriben AAAA-MM-DD." << std::endl;
        return 2;
    }

    // StationSetup takes --ini from the same list. Only connect is called, not load, so the
    // configuration row and session values are not read for a report.
    StationSetup station(arguments);
    if (!station.connect()) {
        return 1;
    }
    const std::optional<Report> report = listedReport(station, templateName, desde, hasta);
    if (!report) {
        return 1;
    }
    // An empty layout still produces a PDF: the warning goes to standard error, and the exit code
    // stays 0 if the write succeeds.
    if (report->layout().isEmpty()) {
        // The module stays silent here; an installer checking the folder wants to know.
        std::cerr << "Aviso: la plantilla " << ReportTemplate::pathFor(templateName).toStdString()
                  << " falta o no se pudo leer; el reporte sale vacío." << std::endl;
    }
    if (!ReportRenderer(*report).writePdf(output)) {
        std::cerr << "No se pudo escribir " << output.toStdString() << std::endl;
        return 1;
    }
    // The absolute path is printed, so a relative --pdf shows where it actually landed.
    std::cout << "Reporte escrito: " << QFileInfo(output).absoluteFilePath().toStdString() << std::endl;
    return 0;
}
