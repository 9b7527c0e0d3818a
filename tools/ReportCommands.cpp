#include "ReportCommands.h"

#include "Report.h"
#include "ReportRenderer.h"
#include "StationSetup.h"
#include "TopUpHistory.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

QString optionValue(const QStringList& arguments, const QString& option, const QString& fallback)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

int usage()
{
    std::cerr << "uso: redtevo-tool render-report PLANTILLA --pdf SALIDA [--ini ARCHIVO]"
                 " [--desde AAAA-MM-DD --hasta AAAA-MM-DD]"
              << std::endl;
    return 2;
}

} // namespace

int ReportCommands::renderReport(int argc, char* argv[])
{
    // An installer's console has no display; the offscreen platform still gives fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(2);
    if (arguments.isEmpty() || arguments.front().startsWith(u"--")) {
        return usage();
    }
    const QString templateName = arguments.front();
    const QString output = optionValue(arguments, u"--pdf"_s, QString());
    if (output.isEmpty()) {
        return usage();
    }
    const QDate today = QDate::currentDate();
    const QDate desde
        = QDate::fromString(optionValue(arguments, u"--desde"_s, today.toString(Qt::ISODate)), Qt::ISODate);
    const QDate hasta
        = QDate::fromString(optionValue(arguments, u"--hasta"_s, today.toString(Qt::ISODate)), Qt::ISODate);
    if (!desde.isValid() || !hasta.isValid()) {
        std::cerr << "Las fechas se escriben AAAA-MM-DD." << std::endl;
        return 2;
    }

    StationSetup station(arguments);
    if (!station.connect()) {
        return 1;
    }
    TRDatos& datos = station.datos();
    const WorkstationFormats& formats = station.workstationFormats();
    Report report;
    const QString path = ReportTemplate::pathFor(templateName);
    report.loadTemplate(templateName);
    if (report.layout().isEmpty()) {
        // The module stays silent here; an installer checking the folder wants to know.
        std::cerr << "Aviso: la plantilla " << path.toStdString() << " falta o no se pudo leer; el reporte sale vacío."
                  << std::endl;
    }
    // Exactly the rows the history tab lists for these dates.
    TopUpFilters filters;
    filters.desde = desde;
    filters.hasta = hasta;
    TopUpHistory(datos, station.dialogs(), formats).Filtrar(filters);
    DataSet& list = datos.TTransaccionesRedTevo;
    if (!list.isOpen()) {
        return 1;
    }
    report.bindDataSet(&list);
    report.setVariable(u"FechaInicial"_s, ReportVariables::literal(formats.formatDate(desde)));
    report.setVariable(u"FechaFinal"_s, ReportVariables::literal(formats.formatDate(hasta)));
    report.setFormats(formats);
    report.setPrintedAt(QDateTime::currentDateTime());
    if (!ReportRenderer(report).writePdf(output)) {
        std::cerr << "No se pudo escribir " << output.toStdString() << std::endl;
        return 1;
    }
    std::cout << "Reporte escrito: " << QFileInfo(output).absoluteFilePath().toStdString() << std::endl;
    return 0;
}
