// A service receipt built from its journal row, beside the floor of printing it: the same
// prepared bytes written to a ticket port that is a file (open, every line, close).
#include "ServiceJournalRow.h"
#include "ServiceReceipts.h"
#include "SystemClock.h"
#include "TableLayout.h"
#include "TicketPort.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An ICE telephony payment, the layout with the most lines and the most amounts to format.
ServiceJournalRow telephonyPayment()
{
    QHash<QString, QString> columns;
    for (const QString& column : TableLayout::serviciosRedTevo().columns) {
        columns.insert(column, u"1234.5"_s);
    }
    columns.insert(u"COD_SERVICIO"_s, u"25"_s);
    columns.insert(u"TIPO_TRANSACCION"_s, u"Pago"_s);
    columns.insert(u"NOMBRE"_s, u"María de los Ángeles Peña Solís"_s);
    columns.insert(u"NUMERO_RECIBO"_s, u"9876543210"_s);
    columns.insert(u"MES_COBRO"_s, u"03"_s);
    columns.insert(u"FECHA_LECTURA"_s, u"01/03/2026"_s);
    columns.insert(u"FECHA_VENCIMIENTO"_s, u"20/03/2026"_s);
    return ServiceJournalRow(columns);
}

void BM_RenderServiceReceipt(benchmark::State& state)
{
    const SystemClock clock;
    const ServiceReceipts receipts(u"1001"_s, WorkstationFormats {}, clock);
    const ServiceJournalRow row = telephonyPayment();
    for (auto _ : state) {
        benchmark::DoNotOptimize(receipts.EmitirTicketTelefonoCS(row, false));
    }
}

void BM_WriteReceiptToPort(benchmark::State& state)
{
    const SystemClock clock;
    const QList<QByteArray> lines = ServiceReceipts(u"1001"_s, WorkstationFormats {}, clock)
                                        .EmitirTicketTelefonoCS(telephonyPayment(), false)
                                        .lines();
    QTemporaryDir dir;
    const QString port = dir.filePath(u"TICKET.TXT"_s);
    for (auto _ : state) {
        TicketPort(port, TicketPort::kDefaultTimeout).send(lines);
    }
}

} // namespace

BENCHMARK(BM_WriteReceiptToPort)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_RenderServiceReceipt)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
