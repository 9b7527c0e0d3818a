#include "ServiceCommands.h"

#include "RedTevoError.h"
#include "ServiceHistory.h"
#include "ServiceStation.h"
#include "StationSetup.h"
#include "SystemClock.h"
#include "TicketPort.h"

#include <iostream>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kShown = 0;
constexpr int kRefused = 1;
constexpr int kFailed = 2;

// The value after `option` among the arguments; nothing when the option is not there.
std::optional<QString> optionValue(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? std::optional(arguments[at + 1]) : std::nullopt;
}

// Runs a step of the services on this station; its outcome as the exit code. Whatever it meets
// outside the step (a database that cannot be read) is told and is a failure.
template <typename Step> int runOnStation(const QStringList& arguments, Step step)
{
    try {
        StationSetup station(arguments);
        if (!station.load()) {
            return kFailed;
        }
        ServiceStation services(station);
        return step(services);
    } catch (const RedTevoError& error) {
        std::cerr << error.text().toStdString() << std::endl;
        return kFailed;
    }
}

int refusal(const ServiceStation& services)
{
    std::cout << services.operations().form().lblSinRecibos.toStdString() << std::endl;
    return kRefused;
}

} // namespace

int ServiceCommands::reprintService(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--consecutivo"_s);
    bool isNumber = false;
    const int consecutivo = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool reprint-service --consecutivo N [--ini ARCHIVO]" << std::endl;
        return 2;
    }
    StationSetup station(arguments);
    if (!station.load()) {
        return 1;
    }
    const SystemClock clock;
    const std::optional<Ticket> receipt
        = ServiceHistory(station.datos(), station.dialogs(), station.workstationFormats(), clock)
              .reprintTicket(consecutivo);
    if (!receipt) {
        return 1;
    }
    TicketPort(station.puertoTicket(), station.ticketTimeout()).send(receipt->lines());
    std::cout << "Operación " << consecutivo << " reimpresa en " << station.puertoTicket().toStdString() << std::endl;
    return 0;
}

int ServiceCommands::queryBill(const QStringList& arguments)
{
    const std::optional<QString> servicio = optionValue(arguments, u"--servicio"_s);
    const std::optional<QString> tipoLlave = optionValue(arguments, u"--tipo-llave"_s);
    const std::optional<QString> llave = optionValue(arguments, u"--llave"_s);
    if (!servicio || !tipoLlave || !llave) {
        std::cerr << "uso: redtevo-tool query-bill --servicio CODIGO --tipo-llave CODIGO --llave LLAVE [--ini ARCHIVO]"
                  << std::endl;
        return kFailed;
    }
    return runOnStation(arguments, [&](ServiceStation& services) {
        switch (services.operations().ConsultarServicio(ServiceOperations::kConsulta, *servicio, *tipoLlave, *llave)) {
        case ServiceOperations::Outcome::Answered: {
            const ServicesForm& bill = services.operations().form();
            std::cout << "A nombre de: " << bill.lblANombreDe.toStdString() << "\n"
                      << "Llave: " << bill.lblTel_Doc.toStdString() << "\n"
                      << "Periodo: " << bill.lblPeriodo.toStdString() << "\n"
                      << "Monto: " << bill.lblMonto.toStdString() << std::endl;
            return kShown;
        }
        case ServiceOperations::Outcome::Refused:
            return refusal(services);
        case ServiceOperations::Outcome::Failed:
            break;
        }
        return kFailed;
    });
}

int ServiceCommands::servicesBalance(const QStringList& arguments)
{
    return runOnStation(arguments, [](ServiceStation& services) {
        switch (services.operations().RealizarConsultaDeSaldo()) {
        case ServiceOperations::Outcome::Answered:
            std::cout << services.confirmation().lblLeyendaSaldo.toStdString() << ": "
                      << services.confirmation().lblSaldoDisponible.toStdString() << std::endl;
            return kShown;
        case ServiceOperations::Outcome::Refused:
            return refusal(services);
        case ServiceOperations::Outcome::Failed:
            break;
        }
        return kFailed;
    });
}
