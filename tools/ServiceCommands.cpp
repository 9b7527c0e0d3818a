/*
 * Implements the public-service commands: reprinting a service receipt, querying a bill, asking
 * for the services balance and re-querying a recorded payment. The three network commands run
 * through runOnStation, which loads the station, builds a ServiceStation and turns a RedTevoError
 * into the failure code. exitCode then maps the operation's Outcome to 0 when shown, 1 when
 * refused and 2 when failed, and prints an answer through a callback. The operation's log is
 * printed by ServiceStation as it grows, so these functions add only the final customer box,
 * balance or state. reprint-service loads the station itself and sends the history's receipt to
 * the configured ticket port.
 */
#include "ServiceCommands.h"

#include "CommandOptions.h"
#include "DataSet.h"
#include "RedTevoError.h"
#include "ServiceGrid.h"
#include "ServiceHistory.h"
#include "ServiceStation.h"
#include "StationSetup.h"
#include "SystemClock.h"
#include "TicketPort.h"

#include <iostream>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exit codes of the network commands; kFailed also serves as the usage error code for query-bill
// and requery-payment.
constexpr int kShown = 0;
constexpr int kRefused = 1;
constexpr int kFailed = 2;

// Runs a step of the services on this station; its outcome as the exit code. Whatever it meets
// outside the step (a database that cannot be read) is told and is a failure.
template <typename Step> int runOnStation(const QStringList& arguments, Step step)
{
    // The station is built inside the try, so a RedTevoError thrown while loading is caught too.
    // It must outlive services, which keeps a reference to its database.
    try {
        StationSetup station(arguments);
        // A failed load returns kFailed without printing anything here.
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

// The customer box as an answered query or re-query leaves it.
void printCustomer(const ServicesForm& shown)
{
    std::cout << "A nombre de: " << shown.lblANombreDe.toStdString() << "\n"
              << "Llave: " << shown.lblTel_Doc.toStdString() << "\n"
              << "Periodo: " << shown.lblPeriodo.toStdString() << "\n"
              << "Monto: " << shown.lblMonto.toStdString() << std::endl;
}

// The exit code of a step's outcome: `showAnswer` prints what an answered step shows; a refusal
// prints the customer box's message; a failure was already told.
template <typename Show>
int exitCode(ServiceOperations::Outcome outcome, const ServiceStation& services, Show showAnswer)
{
    // Every enumerator is handled; a value outside them also ends at kFailed.
    switch (outcome) {
    case ServiceOperations::Outcome::Answered:
        showAnswer();
        return kShown;
    case ServiceOperations::Outcome::Refused:
        // The refusal's text is whatever the operation left in the form's lblSinRecibos field.
        std::cout << services.operations().form().lblSinRecibos.toStdString() << std::endl;
        return kRefused;
    case ServiceOperations::Outcome::Failed:
        break;
    }
    return kFailed;
}

} // namespace

int ServiceCommands::reprintService(const QStringList& arguments)
{
    // --consecutivo is parsed by hand. A missing flag, a flag with no value after it or a value
    // like "12a" leaves isNumber false and gives the usage with code 2.
    const qsizetype at = arguments.indexOf(u"--consecutivo"_s);
    bool isNumber = false;
    const int consecutivo = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool reprint-service --consecutivo N [--ini ARCHIVO]" << std::endl;
        return 2;
    }
    // Not wrapped in runOnStation: a failed load or a missing receipt exits 1, and a RedTevoError
    // reaches main, which also returns 1.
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
    // The port name and timeout come from the session values that load just read.
    TicketPort(station.puertoTicket(), station.ticketTimeout()).send(receipt->lines());
    std::cout << "Operación " << consecutivo << " reimpresa en " << station.puertoTicket().toStdString() << std::endl;
    return 0;
}

int ServiceCommands::queryBill(const QStringList& arguments)
{
    const std::optional<QString> servicio = CommandOptions::value(arguments, u"--servicio"_s);
    const std::optional<QString> tipoLlave = CommandOptions::value(arguments, u"--tipo-llave"_s);
    const std::optional<QString> llave = CommandOptions::value(arguments, u"--llave"_s);
    // All three options are required; any one missing gives the usage and code 2.
    if (!servicio || !tipoLlave || !llave) {
        std::cerr << "uso: redtevo-tool query-bill --servicio CODIGO --tipo-llave CODIGO --llave LLAVE [--ini ARCHIVO]"
                  << std::endl;
        return kFailed;
    }
    return runOnStation(arguments, [&](ServiceStation& services) {
        // The query runs as kConsulta with the three options as given. When it is answered, the
        // customer box is printed from the form the query left.
        return exitCode(
            services.operations().ConsultarServicio(ServiceOperations::kConsulta, *servicio, *tipoLlave, *llave),
            services, [&] { printCustomer(services.operations().form()); });
    });
}

int ServiceCommands::servicesBalance(const QStringList& arguments)
{
    return runOnStation(arguments, [](ServiceStation& services) {
        // The balance is read from the confirmation state, which keeps the legend and the
        // available amount the dialog would show.
        return exitCode(services.operations().RealizarConsultaDeSaldo(), services, [&] {
            std::cout << services.confirmation().lblLeyendaSaldo.toStdString() << ": "
                      << services.confirmation().lblSaldoDisponible.toStdString() << std::endl;
        });
    });
}

int ServiceCommands::requeryPayment(const QStringList& arguments)
{
    const std::optional<QString> number = CommandOptions::value(arguments, u"--consecutivo"_s);
    bool isNumber = false;
    // A missing --consecutivo or one that is not an integer leaves isNumber false, so the usage is
    // printed and the code is 2.
    const int consecutivo = number ? number->toInt(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool requery-payment --consecutivo N [--ini ARCHIVO]" << std::endl;
        return kFailed;
    }
    return runOnStation(arguments, [&](ServiceStation& services) {
        // The tab re-queries the payment its grid shows: the grid is put on this one first.
        DataSet& grid = services.datos().TFiltraServiciosRedTevo;
        // field reads the grid's current row, so its values mean something only after onRow has
        // positioned the grid.
        const auto field = [&grid](const QString& name) { return grid.fieldByName(name).asString(); };
        // When onRow fails, or the row it lands on is not a "Pago" (a reversal, for example),
        // nothing is sent and the code is 2.
        if (!ServiceGrid::onRow(grid, consecutivo) || field(u"TIPO_TRANSACCION"_s) != u"Pago"_s) {
            std::cerr << "No hay un pago con el consecutivo " << consecutivo << "." << std::endl;
            return kFailed;
        }
        // The service, key type, key and reference come from the recorded row, not from the
        // command line, so the re-query asks about exactly what was recorded.
        const ServiceOperations::Outcome outcome = services.operations().ReconsultarServicio(
            field(u"COD_SERVICIO"_s), field(u"TIPO_LLAVE"_s), field(u"LLAVE"_s), field(u"REFERENCIA"_s));
        return exitCode(outcome, services, [&] {
            const ServicesForm& shown = services.operations().form();
            printCustomer(shown);
            // Besides the customer box, an answered re-query prints the transaction state it left
            // in the form.
            std::cout << "Estado: " << shown.lblEstadoTransaccion.toStdString() << std::endl;
        });
    });
}
