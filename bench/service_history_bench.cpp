// The service history over a journal of a million rows, and its report of 10,000 rows to PDF.
// Needs the local server running and the module's account (scripts/start-firebird.sh).
#include "BenchDatabase.h"
#include "ReportToPdf.h"
#include "ResidentMemory.h"
#include "ServiceHistory.h"
#include "SilentDialogs.h"
#include "SystemClock.h"
#include "frmRDatos.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kJournalRows = 1'000'000;
const QDate kBusyDay(2026, 1, 15);

// Service-journal rows numbered 1 to `count`, of every service and kind, with the columns the
// history lists filled as the recording flows fill them; `day` gives each row's date from its
// number n.
QString serviceRows(int count, const QString& day)
{
    return u"insert into SERVICIOS_REDTEVO(COD_SERVICIO, TIPO_LLAVE, LLAVE, COD_ERROR, ERROR_DESCRIPCION, "
           "LLAVE_PAGO, NUMERO, MONEDA, MONTO, PERIODO, FECHA_VENCIMIENTO, MES_COBRO, NUMERO_RECIBO, NOMBRE, "
           "IMPUESTO, REFERENCIA, FECHA_TRANSACCION, TIPO_TRANSACCION, USUARIO) "
           "select substring('21222324252728' from mod(n, 7) * 2 + 1 for 2), '7', 88000000 + n, '00', "
           "'Transaccion exitosa', 'LP' || n, 22000000 + n, 'CRC', '15300.5', '202403', '30/03/2024', '03', n, "
           "'CLIENTE NUMERO ' || n, '1760.5', 'REF' || n, %2, "
           "decode(mod(n, 5), 0, 'Consulta', 1, 'CnsltPago', 2, 'Pago', 3, 'Reversion', 'Reconsulta'), 'cajero1' "
           "from (select first %1 row_number() over () as n from rdb$types a, rdb$types b, rdb$types c)"_s.arg(count)
               .arg(day);
}

// A year of service operations appended day after day, about 2,700 a day, as a busy till's
// journal grows: each day's rows lie together.
QString journalDatabase()
{
    return BenchDatabase::path(u"services-1m.fdb"_s,
        serviceRows(kJournalRows, u"dateadd(((n - 1) * 365 / %1) day to date '2025-07-01')"_s.arg(kJournalRows)));
}

void readFirst50(benchmark::State& state, const ServiceHistoryFilters& filters, int expected)
{
    SilentDialogs dialogs;
    auto datos = BenchDatabase::connectModule(dialogs, journalDatabase());
    DataSet& list = datos->TServicios_RedTevo;
    const SystemClock clock;
    ServiceHistory history(*datos, dialogs, WorkstationFormats {}, clock);
    const WorkstationFormats formats;
    long growth = 0;
    for (auto _ : state) {
        const long before = ResidentMemory::currentKiB();
        history.FiltrarCS(filters);
        // What the grid shows of each row: every column, calculated ones included, as text.
        for (int row = 0; row < 50 && list.isOpen(); ++row) {
            list.setCurrentRow(row);
            if (list.currentRow() != row) {
                break;
            }
            for (const QString& field : list.fieldNames()) {
                benchmark::DoNotOptimize(list.fieldByName(field).displayText(formats));
            }
        }
        growth = std::max(growth, ResidentMemory::currentKiB() - before);
        if (list.fetchedCount() != expected) {
            state.SkipWithError("the list did not give the rows expected");
        }
    }
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
}

void BM_ServiceHistoryDayFirst50(benchmark::State& state)
{
    readFirst50(state, {kBusyDay, kBusyDay, {}, {}, 0}, 50);
}

// The key's digits are found anywhere in the day's keys, so the whole day is read.
void BM_ServiceHistoryDayWithKey(benchmark::State& state)
{
    SilentDialogs dialogs;
    auto datos = BenchDatabase::connectModule(dialogs, journalDatabase());
    const QString key = u"123"_s;
    QueryRunner& count = datos->Query_Lee;
    count.setSql(
        u"select count(*) from SERVICIOS_REDTEVO where FECHA_TRANSACCION = :dia and LLAVE containing :llave"_s);
    count.setParam(u"dia"_s, kBusyDay);
    count.setParam(u"llave"_s, key);
    count.execute();
    const int matching = std::min(count.fieldByName(u"COUNT"_s).asInteger(), 50);
    datos.reset();
    readFirst50(state, {kBusyDay, kBusyDay, key, {}, 0}, matching);
}

// "Emitir reporte" over a day of 10,000 service operations, written to PDF.
void BM_ServiceHistoryReport10000RowsToPdf(benchmark::State& state)
{
    SilentDialogs dialogs;
    auto datos = BenchDatabase::connectModule(
        dialogs, BenchDatabase::path(u"services-report-10k.fdb"_s, serviceRows(10'000, u"date '2026-06-15'"_s)));
    for (DataSet* dataSet : datos->dataSets()) {
        dataSet->open();
    }
    const SystemClock clock;
    ServiceHistory history(*datos, dialogs, WorkstationFormats {}, clock);
    const QDate day(2026, 6, 15);
    qputenv("PathReportes", REDTEVO_REPORTS_DIR);
    ReportToPdf::measure(
        state,
        [&] {
            return history.btnReporteCSClick({day, day, {}, {}, 0}, clock.now());
        },
        10'000);
}

} // namespace

BENCHMARK(BM_ServiceHistoryDayFirst50)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ServiceHistoryDayWithKey)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ServiceHistoryReport10000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    return ReportToPdf::runBenchmarks(argc, argv);
}
