// Costs of the data module against a real Firebird server, each beside its floor.
// Needs the local server running and the module's account (scripts/start-firebird.sh).
#include "BenchDatabase.h"
#include "FirebirdApi.h"
#include "PendingOperations.h"
#include "ResidentMemory.h"
#include "SessionValues.h"
#include "SilentDialogs.h"
#include "SystemClock.h"
#include "frmRDatos.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace Firebird;
using namespace Qt::Literals::StringLiterals;

namespace {

// The fill below relies on the triple cross join of rdb$types yielding at least this many rows.
constexpr int kJournalRows = 1'000'000;

// A year of top-ups, spread over every day and hour, like a busy till's journal.
QString journalDatabase()
{
    // Row n is placed mod(n*37, 31536000) seconds into the year, and 31,536,000 is 365 × 86,400.
    // For example, n = 1 gives 37 s and n = 1,000,000 gives 37,000,000 − 31,536,000 = 5,464,000 s,
    // so rows scatter rather than fall in order. Service codes cycle through 1 to 3.
    return BenchDatabase::path(u"journal-1m.fdb"_s,
        u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COD_VENDEDOR, "
        "COMPROBANTE, FECHA, RECARGA_ESTADO, RECARGA_DETALLE, USUARIO_LOGUEADO) "
        "select 'Recarga', mod(n, 3) + 1, 88000000 + n, 1000, 'cajero1', n, "
        "dateadd(mod(n * 37, 31536000) second to timestamp '2026-01-01 00:00:00'), 2, 'Completada', 'cajero1' "
        "from (select first %1 row_number() over () as n from rdb$types a, rdb$types b, rdb$types c)"_s.arg(
            kJournalRows));
}

// The floor: the same row written with a prepared INSERT and a COMMIT on the raw client API.
void BM_BareInsertCommit(benchmark::State& state)
{
    SilentDialogs dialogs;
    // post.fdb is also used by BM_JournalAppendPost. It is made with no fill and is kept, so the
    // rows inserted here build up from run to run.
    auto datos = BenchDatabase::connectModule(dialogs, BenchDatabase::path(u"post.fdb"_s));
    IAttachment* attachment = datos->dbPVentas.attachment();
    const char* sql = "INSERT INTO TRANSACCIONES_RED_TEVO (TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                      "COMPROBANTE, FECHA, RECARGA_ESTADO, USUARIO_LOGUEADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    FirebirdApi::call([&](ThrowStatusWrapper* status) {
        IXpbBuilder* tpb = FirebirdApi::util()->getXpbBuilder(status, IXpbBuilder::TPB, nullptr, 0);
        // A read-committed, record-version, no-wait write transaction. The same buffer starts
        // every transaction in the loop.
        for (unsigned char tag : {isc_tpb_write, isc_tpb_nowait, isc_tpb_rec_version, isc_tpb_read_committed}) {
            tpb->insertTag(status, tag);
        }
        ITransaction* prepareIn
            = attachment->startTransaction(status, tpb->getBufferLength(status), tpb->getBuffer(status));
        IStatement* statement = attachment->prepare(status, prepareIn, 0, sql, SQL_DIALECT_V6, 0);
        // The prepared statement outlives the transaction it was prepared in.
        prepareIn->commit(status);
        IMessageMetadata* metadata = statement->getInputMetadata(status);
        std::vector<unsigned char> buffer(metadata->getMessageLength(status));
        // Copies a value to the field's offset in the message and zeroes its null indicator, so
        // the column is sent as not null.
        const auto put = [&](unsigned index, const void* value, unsigned size) {
            std::memcpy(buffer.data() + metadata->getOffset(status, index), value, size);
            std::memset(buffer.data() + metadata->getNullOffset(status, index), 0, sizeof(short));
        };
        // A VARCHAR in the message is a two-byte length followed by the characters; the length
        // bytes are 7, 0. Subtracting 1 drops the literal's terminating NUL.
        const char kind[] = "\x07\x00Recarga";
        put(0, kind, sizeof kind - 1);
        const ISC_LONG carrier = 1, phone = 88889999, voucher = 1, done = 2;
        const ISC_INT64 amount = 100000;
        put(1, &carrier, sizeof carrier);
        put(2, &phone, sizeof phone);
        put(3, &amount, sizeof amount);
        put(4, &voucher, sizeof voucher);
        const ISC_TIMESTAMP now {
            FirebirdApi::util()->encodeDate(2026, 12, 12), FirebirdApi::util()->encodeTime(10, 0, 0, 0)};
        put(5, &now, sizeof now);
        put(6, &done, sizeof done);
        // The literal is split so that the escape \x00 cannot take the leading c of "cajero1" as
        // another hex digit.
        const char user[] = "\x07\x00"
                            "cajero1";
        put(7, user, sizeof user - 1);
        // Each iteration starts its own transaction, inserts one row and commits it, which is the
        // per-row cost being measured.
        for (auto _ : state) {
            ITransaction* transaction
                = attachment->startTransaction(status, tpb->getBufferLength(status), tpb->getBuffer(status));
            statement->execute(status, transaction, metadata, buffer.data(), nullptr, nullptr);
            transaction->commit(status);
        }
        // Released only after the loop, since every iteration reuses the statement and its
        // metadata.
        metadata->release();
        statement->free(status);
        tpb->dispose();
    });
}

// The module's way: append a record to the top-up journal, fill it, post (insert, commit and
// the key read back).
void BM_JournalAppendPost(benchmark::State& state)
{
    SilentDialogs dialogs;
    auto datos = BenchDatabase::connectModule(dialogs, BenchDatabase::path(u"post.fdb"_s));
    DataSet& journal = datos->TTransaccionesRedTevo;
    // A condition that is never true opens the dataset with no rows, so each iteration only
    // appends.
    journal.setSelectSql(u"select * from TRANSACCIONES_RED_TEVO where 1 <> 1"_s);
    journal.open();
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
    for (auto _ : state) {
        journal.append();
        journal.setField(u"TIPO_TRANSACCION"_s, u"Recarga"_s);
        journal.setField(u"COD_SERVICIO"_s, 1);
        journal.setField(u"TELEFONO"_s, 88889999);
        journal.setField(u"MONTO"_s, Currency::fromUnits(10000000));
        journal.setField(u"COMPROBANTE"_s, 1);
        journal.setField(u"FECHA"_s, now);
        journal.setField(u"RECARGA_ESTADO"_s, 2);
        journal.setField(u"USUARIO_LOGUEADO"_s, u"cajero1"_s);
        journal.post();
        // Reading the generated key back is part of what post() is measured for.
        benchmark::DoNotOptimize(journal.fieldByName(u"ID_TRANSACCION"_s).asInt64());
    }
}

// The record a sale, payment or reversal leaves before it is sent, committed: beside the floor
// above, the price of never losing one.
void BM_PendingRemember(benchmark::State& state)
{
    SilentDialogs dialogs;
    auto datos = BenchDatabase::connectModule(dialogs, BenchDatabase::path(u"pending.fdb"_s));
    SessionValues session(*datos, u"cajero1"_s);
    session.nombreComputadora = u"CAJA1"_s;
    SystemClock clock;
    // Each iteration adds and commits another pending row in pending.fdb.
    PendingOperations pending(*datos, session, clock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            pending.remember({PendingOperations::kRecarga, u"1"_s, u"1"_s, u"88889999"_s, u"1000"_s}));
    }
}

void readFirst50(benchmark::State& state, const QString& sql, const QList<QPair<QString, FieldValue>>& params)
{
    SilentDialogs dialogs;
    auto datos = BenchDatabase::connectModule(dialogs, journalDatabase());
    DataSet& list = datos->TTransaccionesRedTevo;
    long growth = 0;
    for (auto _ : state) {
        const long before = ResidentMemory::currentKiB();
        // Closed first so that the new SQL and parameters apply when it reopens.
        list.close();
        list.setSelectSql(sql);
        for (const auto& [name, value] : params) {
            list.setParam(name, value);
        }
        list.open();
        // The open leaves the cursor on row 1, so 49 calls to next() reach row 50.
        for (int row = 1; row < 50; ++row) {
            list.next();
        }
        benchmark::DoNotOptimize(list.fieldByName(u"COMPROBANTE"_s).asInteger());
        growth = std::max(growth, ResidentMemory::currentKiB() - before);
        // Exactly 50 means the list read no further than the rows it was asked for.
        if (list.fetchedCount() != 50) {
            state.SkipWithError("the list did not give 50 rows");
        }
    }
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
}

void BM_OpenUnfilteredFirst50(benchmark::State& state)
{
    readFirst50(state, u"select * from TRANSACCIONES_RED_TEVO"_s, {});
}

void BM_OneDayFilterFirst50(benchmark::State& state)
{
    // One calendar day, from 00:00:00 to 23:59:59 inclusive.
    readFirst50(state, u"select * from TRANSACCIONES_RED_TEVO where FECHA >= :desde and fecha <= :hasta"_s,
        {{u"desde"_s, QDateTime(QDate(2026, 6, 15), QTime(0, 0))},
            {u"hasta"_s, QDateTime(QDate(2026, 6, 15), QTime(23, 59, 59))}});
}

} // namespace

// Writes run for at least 2 s each; the reads below run a fixed 30 iterations, since each one
// reopens the list on a million-row table.
BENCHMARK(BM_BareInsertCommit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_JournalAppendPost)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PendingRemember)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenUnfilteredFirst50)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_OneDayFilterFirst50)->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
