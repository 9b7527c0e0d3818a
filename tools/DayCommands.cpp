/*
 * Runs the two day commands against the public-services network. reconcile checks --fecha,
 * --servicio and --pdf, loads the station and asks DayReconciliation about each chosen service. It
 * prints each service's differences and summary, and can render a PDF from the results. close-day
 * asks DayClose to send one service's close after a confirmation. Both build a ServicesNetwork
 * from the loaded station and map each outcome to 0 agreed, 1 disagreed or 2 failed.
 */
#include "DayCommands.h"

#include "CommandOptions.h"
#include "ConsoleLog.h"
#include "DayClose.h"
#include "DayReconciliation.h"
#include "HttpTransport.h"
#include "IniFile.h"
#include "KPZws_servicios_v3.h"
#include "PendingOperations.h"
#include "RedTevoError.h"
#include "ReconciliationReport.h"
#include "ReportCommands.h"
#include "ReportRenderer.h"
#include "ResponseReader.h"
#include "ServiceCatalogue.h"
#include "SoapBinding.h"
#include "StationSetup.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <iostream>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The network and the station agree (the day matches, the close is accepted), they do not, or
// nothing could be told.
constexpr int kAgreed = 0;
constexpr int kDisagreed = 1;
constexpr int kFailed = 2;

// Codes come in the catalogue's offered order, which is also the order reconcile walks them in.
QStringList offeredCodes()
{
    QStringList offered;
    for (const ServiceCatalogue::Service& service : ServiceCatalogue::offered()) {
        offered.append(service.code);
    }
    return offered;
}

// Whether the station offers the service; when not, it says so.
bool offers(const QString& code)
{
    const QStringList offered = offeredCodes();
    if (offered.contains(code)) {
        return true;
    }
    std::cerr << "El servicio " << code.toStdString() << " no es uno de los que ofrece la estación ("
              << offered.join(u", "_s).toStdString() << ")." << std::endl;
    return false;
}

// The services named by --servicio, or every one the station offers; nothing, after saying why,
// for a code the station does not offer.
std::optional<QStringList> chosenServices(const QStringList& arguments)
{
    // Without --servicio every offered service is taken. A named code that is not offered makes
    // the command fail before the station is loaded.
    const std::optional<QString> chosen = CommandOptions::value(arguments, u"--servicio"_s);
    if (!chosen) {
        return offeredCodes();
    }
    return offers(*chosen) ? std::optional(QStringList {*chosen}) : std::nullopt;
}

// The day of --fecha; nothing when it is missing or is no date.
std::optional<QDate> chosenDay(const QStringList& arguments)
{
    // A missing --fecha becomes an empty string, which parses to an invalid date, so absence and a
    // malformed date both give nothing; only the YYYY-MM-DD form is accepted.
    const QDate day
        = QDate::fromString(CommandOptions::value(arguments, u"--fecha"_s).value_or(QString()), Qt::ISODate);
    return day.isValid() ? std::optional(day) : std::nullopt;
}

// The station's way to the public-services network, with no window.
struct ServicesNetwork {
    // Members are built in declaration order, so transport and reader already exist when binding
    // takes references to them; reordering the fields would hand binding unbuilt objects.
    explicit ServicesNetwork(StationSetup& station)
        : transport(TransportSettings::fromIni(IniFile(station.settingsPath())))
        , reader(station.clock(), station.workstationFormats())
        , binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader)
    {
    }

    HttpTransport transport;
    ResponseReader reader;
    SoapBinding binding;
    // The log writes to standard output, so flow steps and printed differences share one stream.
    ConsoleLog log;
};

void printResult(const DayReconciliation::Result& result)
{
    // Each difference prints as the service caption, the kind name in lower case and its
    // description, followed by the one-service summary.
    for (const DayReconciliation::Difference& difference : result.differences) {
        std::cout << ServiceCatalogue::captionOf(result.servicio).toStdString() << ", "
                  << DayReconciliation::kindName(difference.kind).toLower().toStdString() << ": "
                  << difference.descripcion.toStdString() << std::endl;
    }
    std::cout << ReconciliationReport::summary({result}).toStdString() << std::endl;
}

bool writePdf(
    const QList<DayReconciliation::Result>& results, const QDate& day, const QString& path, const StationSetup& station)
{
    // The report is stamped with the station clock's current time, not with the reconciled day.
    const Report report = ReconciliationReport::of(results, day, station.clock().now(), station.workstationFormats());
    // An empty layout means the template could not be read; the PDF is still written, only empty,
    // and this warning says so.
    if (report.layout().isEmpty()) {
        std::cerr << "Aviso: la plantilla "
                  << ReportTemplate::pathFor(ReconciliationReport::kConciliacion).toStdString()
                  << " falta o no se pudo leer; el reporte sale vacío." << std::endl;
    }
    if (!ReportRenderer(report).writePdf(path)) {
        std::cerr << "No se pudo escribir " << path.toStdString() << std::endl;
        return false;
    }
    std::cout << "Reporte escrito: " << QFileInfo(path).absoluteFilePath().toStdString() << std::endl;
    return true;
}

} // namespace

int DayCommands::reconcile(int argc, char* argv[])
{
    ReportCommands::preparePlatform();
    QGuiApplication application(argc, argv);
    // mid(2) drops the program name and the command word, leaving only this command's options.
    const QStringList arguments = QGuiApplication::arguments().mid(2);
    const std::optional<QDate> day = chosenDay(arguments);
    const std::optional<QString> pdf = CommandOptions::value(arguments, u"--pdf"_s);
    // --pdf given without a value, at the end or followed by another option, is a usage error
    // rather than a silently skipped report.
    if (!day || (arguments.contains(u"--pdf"_s) && !pdf)) {
        std::cerr << "uso: redtevo-tool reconcile --fecha AAAA-MM-DD [--servicio N] [--ini ARCHIVO] [--pdf ARCHIVO]"
                  << std::endl;
        return kFailed;
    }
    const std::optional<QStringList> services = chosenServices(arguments);
    if (!services) {
        return kFailed;
    }
    try {
        StationSetup station(arguments);
        if (!station.load()) {
            return kFailed;
        }
        ServicesNetwork network(station);
        DayReconciliation reconciliation(
            {station.datos(), network.binding, network.reader, station.dialogs(), network.log, nullptr});
        QList<DayReconciliation::Result> results;
        bool failed = false;
        // A service that cannot be reconciled leaves the others to be.
        for (const QString& servicio : *services) {
            // A result of nullopt marks a failure, and the loop still goes on to the remaining
            // services.
            if (const std::optional<DayReconciliation::Result> result = reconciliation.reconcile(*day, servicio)) {
                printResult(*result);
                results.append(*result);
            } else {
                failed = true;
            }
        }
        // With a single service printResult already printed its summary, so the combined one is
        // added only for several services with at least one result.
        if (services->size() > 1 && !results.isEmpty()) {
            std::cout << ReconciliationReport::summary(results).toStdString() << std::endl;
        }
        // Any failed service gives 2 even when the others matched, and no PDF is written from
        // partial results.
        if (failed) {
            if (pdf) {
                std::cerr << "El reporte no se escribió: la conciliación quedó incompleta." << std::endl;
            }
            return kFailed;
        }
        if (pdf && !writePdf(results, *day, *pdf, station)) {
            return kFailed;
        }
        // Without a failure there is one result per chosen service, so this covers them all; an
        // empty list counts as agreed.
        const bool matches
            = std::all_of(results.begin(), results.end(), [](const auto& result) { return result.matches(); });
        return matches ? kAgreed : kDisagreed;
    } catch (const RedTevoError& error) {
        std::cerr << error.text().toStdString() << std::endl;
        return kFailed;
    }
}

int DayCommands::closeDay(const QStringList& arguments)
{
    const std::optional<QDate> day = chosenDay(arguments);
    const std::optional<QString> servicio = CommandOptions::value(arguments, u"--servicio"_s);
    if (!day || !servicio) {
        std::cerr << "uso: redtevo-tool close-day --fecha AAAA-MM-DD --servicio N [--ini ARCHIVO] [--si]" << std::endl;
        return kFailed;
    }
    if (!offers(*servicio)) {
        return kFailed;
    }
    try {
        StationSetup station(arguments);
        // --si answers the confirmation Yes; otherwise the person at the console types it, and the
        // end of input counts as No.
        station.setQuestionAnswers(
            arguments.contains(u"--si"_s) ? ConsoleDialogs::Answers::Yes : ConsoleDialogs::Answers::Typed);
        if (!station.load()) {
            return kFailed;
        }
        ServicesNetwork network(station);
        PendingOperations pending(station.datos(), station.session(), station.clock());
        DayClose close({station.datos(), pending, network.binding, network.reader, station.dialogs(), network.log,
            station.workstationFormats(), nullptr});
        // An unconfirmed close and a failed one both end as 2, since no acceptance or refusal came
        // back.
        switch (close.close(*day, *servicio)) {
        case DayClose::Outcome::Accepted:
            return kAgreed;
        case DayClose::Outcome::Refused:
            return kDisagreed;
        case DayClose::Outcome::NotConfirmed:
        case DayClose::Outcome::Failed:
            break;
        }
        return kFailed;
    } catch (const RedTevoError& error) {
        std::cerr << error.text().toStdString() << std::endl;
        return kFailed;
    }
}
