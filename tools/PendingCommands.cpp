/*
 * Implements pending, which lists this station's open operations, and verify-pending, which asks
 * the network about one operation by id and, with --completar, completes one found charged. Both
 * go through runOnStation, which loads the station, builds a PendingStation over it and turns a
 * RedTevoError into exit code 2. verify-pending reads the record before and after its steps, so it
 * can act on the record's state and print what was recorded.
 */
#include "PendingCommands.h"

#include "PendingStation.h"
#include "RedTevoError.h"
#include "StationSetup.h"

#include <iostream>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kResolved = 0;
constexpr int kOpen = 1;
constexpr int kFailed = 2;

// One record, as the tab lists it.
QString listed(const PendingOperations::Record& record, const WorkstationFormats& formats)
{
    // The first arg fills %1 with the id; the multi-argument call fills %2 to %9 with date and
    // time in the station's formats, operation, service code, reference, key, amount and state.
    QString line = u"%1  %2 %3  %4  servicio %5  referencia %6  llave %7  monto %8  %9"_s.arg(record.id).arg(
        formats.formatDate(record.fechaHora.date()), formats.formatTime(record.fechaHora.time()), record.operacion,
        record.codServicio, record.referencia, record.llave, record.monto, record.estado);
    // The result text is added after a colon only when there is one.
    if (!record.resultado.isEmpty()) {
        line += u": "_s + record.resultado;
    }
    return line;
}

// Runs `step` on this station's pending operations; a failure outside it (a database that
// cannot be read) is told and is one too.
template <typename Step> int runOnStation(const QStringList& arguments, Step step)
{
    // StationSetup and PendingStation are built inside the try, so a RedTevoError raised while
    // building them is caught too.
    try {
        StationSetup station(arguments);
        if (!station.load()) {
            return kFailed;
        }
        PendingStation pending(station);
        return step(station, pending);
    } catch (const RedTevoError& error) {
        std::cerr << error.text().toStdString() << std::endl;
        return kFailed;
    }
}

} // namespace

int PendingCommands::pending(const QStringList& arguments)
{
    return runOnStation(arguments, [](StationSetup& station, PendingStation& pending) {
        // An empty list and a listed one both return 0; only a read failure gives 2.
        const QList<PendingOperations::Record> open = pending.pending().toSeeTo();
        if (open.isEmpty()) {
            std::cout << "No hay operaciones pendientes en la estación " << station.nombreComputadora().toStdString()
                      << "." << std::endl;
            return kResolved;
        }
        for (const PendingOperations::Record& record : open) {
            std::cout << listed(record, station.workstationFormats()).toStdString() << std::endl;
        }
        return kResolved;
    });
}

int PendingCommands::verifyPending(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--id"_s);
    bool isNumber = false;
    // A missing --id, an --id at the end or a value that is not a number leaves isNumber false and
    // gives usage code 2; "--id 0" parses and is accepted.
    const qint64 id = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toLongLong(&isNumber) : 0;
    if (!isNumber) {
        std::cerr << "uso: redtevo-tool verify-pending --id N [--completar] [--ini ARCHIVO]" << std::endl;
        return kFailed;
    }
    const bool complete = arguments.contains(u"--completar"_s);
    return runOnStation(arguments, [&](StationSetup& station, PendingStation& pending) {
        // The record is read before any step so that its cashier and its state are known.
        const std::optional<PendingOperations::Record> before = pending.pending().find(id);
        // Its cash entry, and the re-query's row, carry the cashier who made the operation.
        if (before) {
            station.session().usuarioLogueado = before->usuario;
        }
        PendingVerification& verification = pending.verification();
        PendingVerification::Outcome outcome = PendingVerification::Outcome::Unchanged;
        // A record already found charged is completed from that finding; asked again otherwise.
        if (!complete || !before || before->estado != PendingOperations::kAplicada) {
            outcome = verification.Verificar(id);
        }
        if (complete && outcome != PendingVerification::Outcome::Failed) {
            // The state is read again after Verificar, so a record marked kAplicada by then is
            // completed in the same run.
            const std::optional<PendingOperations::Record> verified = pending.pending().find(id);
            if (verified && verified->estado == PendingOperations::kAplicada) {
                outcome = verification.Completar(id);
            }
        }
        // A failure returns 2 without listing the record.
        if (outcome == PendingVerification::Outcome::Failed) {
            return kFailed;
        }
        const std::optional<PendingOperations::Record> after = pending.pending().find(id);
        if (after) {
            std::cout << listed(*after, station.workstationFormats()).toStdString() << std::endl;
        }
        // Unchanged, the value kept when no step ran, gives 1 like any outcome other than
        // Resolved.
        return outcome == PendingVerification::Outcome::Resolved ? kResolved : kOpen;
    });
}
