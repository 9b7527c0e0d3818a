// The top-up flow against the simulator on loopback and the local Firebird server, beside the
// floor of its unavoidable work done directly; and the history report of 10,000 rows to PDF.
// Needs the local server running and the module's account (scripts/start-firebird.sh).
#include "BareRecord.h"
#include "CashJournal.h"
#include "ConfirmationLogic.h"
#include "HttpTransport.h"
#include "KPZws_recargas.h"
#include "PendingOperations.h"
#include "QuietConfirmationHost.h"
#include "Report.h"
#include "ReportToPdf.h"
#include "ResponseReader.h"
#include "SandboxProcess.h"
#include "SessionValues.h"
#include "SilentDialogs.h"
#include "SoapBinding.h"
#include "SystemClock.h"
#include "TestDatabase.h"
#include "TopUpHistory.h"
#include "TopUpHost.h"
#include "TopUpOperations.h"
#include "frmRDatos.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <pugixml.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The simulator is a function-local static, so it is started on first use and shared by every
// benchmark in the run.
SandboxProcess& sandbox()
{
    static SandboxProcess process;
    return process;
}

// One database for the whole run, with the demo configuration pointed at the simulator.
TestDatabase& database()
{
    // The lambda runs once. It builds the demo database and points CONFIG's RED_TEVO_URL_CONEXION
    // at the simulator's WSDL.
    static TestDatabase* made = [] {
        auto* created = new TestDatabase(u"topup-bench"_s, /*withDemoData=*/true);
        created->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1'"_s.arg(sandbox().topUpWsdlLocation()));
        return created;
    }();
    return *made;
}

// The window without a screen: nothing to paint, the drawer box cleared.
class QuietWindow : public TopUpHost, public QuietConfirmationHost {
public:
    void showForm(const TopUpForm&) override { }
    void setBusy(bool) override { }
    // Returning false means no drawer is opened during a sale.
    bool abreCajon() const override { return false; }
    void showReport(const Report&) override { }
};

// The whole sale as the cashier's "Recargar" runs it: voucher, Ping, ProcesoGeneral, journal
// row, cash-journal entry, the Yes to printing and the ticket file.
void BM_SaleThroughTheFlow(benchmark::State& state)
{
    // The simulated point of sale's balance back at its seed, enough for every sale of the run.
    sandbox().reset();
    // All of this setup happens before the timed loop, so only the sale itself is measured.
    SilentDialogs dialogs;
    SystemClock clock;
    const WorkstationFormats formats;
    QTemporaryDir ticketDir;
    const auto datos = database().connectDataModule(dialogs, formats);
    // Every data set is opened before the session reads its configuration and variables from them.
    for (DataSet* dataSet : datos->dataSets()) {
        dataSet->open();
    }
    SessionValues session(*datos, u"cajero1"_s);
    session.CargarConfiguracionPuertos();
    session.cargarVariables();
    // The ticket port is set after cargarVariables, so the loaded value cannot replace this
    // temporary file.
    session.puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);
    QuietWindow window;
    HttpTransport transport;
    ResponseReader reader(clock, formats);
    SoapBinding binding(u"HTTPRIO1"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), transport, reader);
    CashJournal cashJournal(*datos, session, dialogs);
    PendingOperations pending(*datos, session, clock);
    ConfirmationLogic confirmation(window, datos->TFiltraServiciosRedTevo, dialogs, formats);
    TopUpOperations operations(
        window, {*datos, session, cashJournal, pending, confirmation, binding, reader, dialogs, clock, formats});
    for (auto _ : state) {
        // The form is refilled on every iteration with the same top-up: 100 on service 0 to
        // 88881234.
        TopUpForm& form = operations.form();
        form.cbOperacion = TopUpForm::kRecarga;
        form.cbServicio = 0;
        form.cbImporte = u"100"_s;
        form.edTelefono = u"88881234"_s;
        operations.RealizarRecarga();
        // Any log background other than Success means the sale failed, and the run stops with an
        // error.
        if (operations.form().logBackground != TopUpForm::LogBackground::Success) {
            state.SkipWithError("the sale did not complete");
            break;
        }
    }
}

// This is libcurl's write callback. It appends size*count bytes to the std::string passed as body
// and returns that same count, which tells libcurl that everything was taken.
size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The headers list is built for each call and freed after curl_easy_perform. With ownConnection
// true, FRESH_CONNECT and FORBID_REUSE make the request open a new connection and close it
// afterwards. With it false, a connection may be reused.
std::string post(
    CURL* curl, const std::string& address, const std::string& action, const std::string& envelope, bool ownConnection)
{
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
    headers = curl_slist_append(headers, ("SOAPAction: \"http://ws.redtevo.cr/TEVO-QUIRANTE/" + action + "\"").c_str());
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, ownConnection ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, ownConnection ? 1L : 0L);
    curl_easy_perform(curl);
    curl_slist_free_all(headers);
    return body;
}

// Wraps the given body element in a SOAP 1.1 Envelope and Body.
std::string envelope(const std::string& inner)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)"
        + inner + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The floor: the same unavoidable work with nothing of the module's between it. The sale is
// posted on a connection of its own, as any sale must be: a reused one that drops is sent again.
void BM_SaleFloor(benchmark::State& state)
{
    sandbox().reset();
    SilentDialogs dialogs;
    const auto datos = database().connectDataModule(dialogs, WorkstationFormats {});
    DatabaseConnection& connection = datos->dbPVentas;
    Transaction& write = datos->TGraba;
    // gen_id adds 1 to CONSECUTIVO_RECARGAS and returns the new value, which becomes the voucher
    // number.
    Statement draw(connection, write, u"select gen_id(CONSECUTIVO_RECARGAS, 1) from RDB$DATABASE"_s);
    Statement journal(connection, write,
        u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COD_VENDEDOR, "
        "COMPROBANTE, FECHA, TRANSPROVEEDOR, RECIBO, SERIE, COMISION, SALDO, ERROR_CODIGO, ERROR_DESCRIPCION, "
        "RECARGA_ESTADO, RECARGA_DETALLE, USUARIO_LOGUEADO) values(:tipo, :servicio, :telefono, :monto, :vendedor, "
        ":comprobante, :fecha, :trans, :recibo, :serie, :comision, :saldo, :codigo, :descripcion, :estado, "
        ":detalle, :usuario)"_s);
    Statement cash(connection, write,
        u"insert into CAJA_DIARIA(FECHA_HORA, CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, CONCEPTO, USUARIO, "
        "NRO_CAJA, COD_VENDEDOR) values(:fecha, 8, :comprobante, :importe, :concepto, :usuario, 1, 11)"_s);
    BareRecord record(*datos);
    QTemporaryDir ticketDir;
    const QString ticketPath = ticketDir.filePath(u"TICKET.TXT"_s);
    // A fixed 1260-byte (30 × 42) ticket is written on every sale.
    const QByteArray ticket(30 * 42, 'x');

    const std::string address = sandbox().baseUrl().toStdString() + "/kpzIntegraTEVOQUIRANTE/KPZws";
    const std::string ping = envelope(R"(<Ping xmlns="http://ws.redtevo.cr/TEVO-QUIRANTE/"/>)");
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        FieldRow drawn;
        {
            auto cursor = draw.openCursor(write);
            cursor->fetch(drawn);
        }
        write.commit();
        const std::string voucher = std::to_string(drawn.at(0).asInt64());

        pugi::xml_document pong;
        // The ping may reuse an open connection, unlike the sale below.
        const std::string pongText = post(curl, address, "Ping", ping, false);
        pong.load_buffer(pongText.data(), pongText.size());

        // The record's commit comes before the sale is posted, and settle comes just before the
        // journal insert, following the order of the flow.
        record.commit(u"Recarga"_s, QString::fromStdString(voucher));
        const std::string sale = envelope(
            R"(<ProcesoGeneral xmlns="http://ws.redtevo.cr/TEVO-QUIRANTE/"><Seguridad><Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>Tevo2026</Clave></Seguridad><Transaccion><Operacion>Recarga</Operacion><Servicio>1</Servicio><Telefono>88881234</Telefono><Monto>100</Monto><Vendedor>cajero1</Vendedor><Documento>)"
            + voucher + "</Documento><Fecha>12/12/2026</Fecha><Latitud/><Longitud/></Transaccion></ProcesoGeneral>");
        const std::string answerText = post(curl, address, "ProcesoGeneral", sale, true);
        pugi::xml_document answer;
        answer.load_buffer(answerText.data(), answerText.size());

        // One timestamp is shared by the journal row and the cash-journal row.
        const QDateTime now = QDateTime::currentDateTime();
        journal.setParam(u"tipo"_s, u"Recarga"_s);
        journal.setParam(u"servicio"_s, 1);
        journal.setParam(u"telefono"_s, 88881234);
        journal.setParam(u"monto"_s, Currency::fromScaled(100, 0));
        journal.setParam(u"vendedor"_s, u"cajero1"_s);
        journal.setParam(u"comprobante"_s, drawn.at(0).asInteger());
        journal.setParam(u"fecha"_s, now);
        journal.setParam(u"trans"_s, u"TP1"_s);
        journal.setParam(u"recibo"_s, qint64 {1});
        journal.setParam(u"serie"_s, u"RT-1"_s);
        journal.setParam(u"comision"_s, Currency::fromScaled(3, 0));
        journal.setParam(u"saldo"_s, Currency::fromScaled(1000, 0));
        journal.setParam(u"codigo"_s, 0);
        journal.setParam(u"descripcion"_s, u"Transacción exitosa"_s);
        journal.setParam(u"estado"_s, 2);
        journal.setParam(u"detalle"_s, u"Recarga exitosa"_s);
        journal.setParam(u"usuario"_s, u"cajero1"_s);
        record.settle();
        journal.execute(write);
        // The journal row is committed on its own before the cash entry is written, then the cash
        // entry gets a second commit.
        write.commit();

        cash.setParam(u"fecha"_s, now);
        cash.setParam(u"comprobante"_s, QString::fromStdString(voucher));
        cash.setParam(u"importe"_s, Currency::fromScaled(100, 0));
        cash.setParam(u"concepto"_s,
            u"Recarga Red Tevo, telefono: 88881234, Nº Comprobante: "_s + QString::fromStdString(voucher));
        cash.setParam(u"usuario"_s, u"cajero1"_s);
        cash.execute(write);
        write.commit();

        QFile file(ticketPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(ticket);
        file.close();
    }
    curl_easy_cleanup(curl);
}

// "Emitir reporte" over a day of 10,000 top-ups, written to PDF.
void BM_HistoryReport10000RowsToPdf(benchmark::State& state)
{
    // Both statics are set up once, so the ten thousand rows are inserted only on the first call.
    static TestDatabase reportDatabase(u"report-bench"_s);
    static const bool filled = [] {
        // Ten thousand rows from the cross product of four sets of digits.
        reportDatabase.execute(u"create table DIGITOS (D integer)"_s);
        reportDatabase.execute(u"insert into DIGITOS select 0 from RDB$DATABASE union all select 1 from RDB$DATABASE "
                               "union all select 2 from RDB$DATABASE union all select 3 from RDB$DATABASE "
                               "union all select 4 from RDB$DATABASE union all select 5 from RDB$DATABASE "
                               "union all select 6 from RDB$DATABASE union all select 7 from RDB$DATABASE "
                               "union all select 8 from RDB$DATABASE union all select 9 from RDB$DATABASE"_s);
        // N = A + 10B + 100C + 1000E runs from 0 to 9999; for example, A=3, B=0, C=2, E=1 gives
        // 1203. Each row is N seconds after midnight, and 9999 seconds is about 2 h 47 min, so
        // every row falls on 2026-06-15. COD_SERVICIO cycles through 1, 2 and 3.
        reportDatabase.execute(
            u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COMPROBANTE, FECHA, "
            "SALDO, RECARGA_ESTADO, RECARGA_DETALLE, ERROR_DESCRIPCION, USUARIO_LOGUEADO) "
            "select 'Recarga', mod(N, 3) + 1, 88000000 + N, 1000, N, "
            "dateadd(N second to timestamp '2026-06-15 00:00:00'), 250000 - N, 2, 'Recarga exitosa', "
            "'Transacción exitosa', 'cajero1' "
            "from (select A.D + 10 * B.D + 100 * C.D + 1000 * E.D as N "
            "from DIGITOS A cross join DIGITOS B cross join DIGITOS C cross join DIGITOS E)"_s);
        return true;
    }();
    // Keeps the one-time fill from being dropped as an unused value.
    benchmark::DoNotOptimize(filled);
    SilentDialogs dialogs;
    const WorkstationFormats formats;
    const auto datos = reportDatabase.connectDataModule(dialogs, formats);
    datos->TTransaccionesRedTevo.open();
    TopUpHistory history(*datos, dialogs, formats);
    TopUpFilters filters;
    // The same start and end date select exactly the day the rows were written on.
    filters.desde = QDate(2026, 6, 15);
    filters.hasta = QDate(2026, 6, 15);
    qputenv("PathReportes", REDTEVO_REPORTS_DIR);
    ReportToPdf::measure(
        state, [&] { return history.btnReporteClick(filters, QDateTime::currentDateTime()); }, 10'000);
}

} // namespace

// Each sale benchmark runs for at least 3 seconds of real time.
BENCHMARK(BM_SaleFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_SaleThroughTheFlow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// The report is run three times only.
BENCHMARK(BM_HistoryReport10000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    return ReportToPdf::runBenchmarks(argc, argv);
}
