// A bill query, a bill payment and its reversal through the public-service steps, against the simulator on
// loopback and the local Firebird server, each beside the floor of its unavoidable work done
// directly. Needs the local server running and the module's account (scripts/start-firebird.sh).
#include "BareRecord.h"
#include "CashJournal.h"
#include "ConfirmationLogic.h"
#include "HttpTransport.h"
#include "KPZws_servicios_v3.h"
#include "PendingOperations.h"
#include "QuietServicesWindow.h"
#include "ResponseReader.h"
#include "SandboxProcess.h"
#include "ServiceOperations.h"
#include "SessionValues.h"
#include "SilentDialogs.h"
#include "SoapBinding.h"
#include "SystemClock.h"
#include "TestDatabase.h"
#include "frmRDatos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <pugixml.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKey = u"24451010"_s;

SandboxProcess& sandbox()
{
    static SandboxProcess process;
    return process;
}

// One database for the whole run, with the demo configuration pointed at the simulator.
TestDatabase& database()
{
    static TestDatabase* made = [] {
        auto* created = new TestDatabase(u"services-bench"_s, /*withDemoData=*/true);
        created->execute(u"update CONFIG set RED_TEVO_URL_CONEXION2 = '%1'"_s.arg(sandbox().servicesWsdlLocation()));
        return created;
    }();
    return *made;
}

// Before each payment, untimed: the network back at its seed, so that the bill can be paid again,
// and the journals without the earlier rounds, which would otherwise pile up on the one bill's
// payment key in a way no till sees.
void takeBillAnew()
{
    sandbox().reset();
    for (const char* table : {"SERVICIOS_REDTEVO", "CAJA_DIARIA", "REDTEVO_PENDIENTES"}) {
        database().execute(u"delete from "_s + QLatin1String(table));
        // Read through once, so that the server collects the deleted rows now rather than inside
        // a timed lookup.
        database().readOne(u"select count(*) from "_s + QLatin1String(table));
    }
}

// The module's steps with everything they work with, as the window makes them.
class Steps {
public:
    Steps()
        : datos(database().connectDataModule(dialogs, formats))
    {
        for (DataSet* dataSet : datos->dataSets()) {
            dataSet->open();
        }
        session.CargarConfiguracionPuertos();
        session.cargarVariables();
        session.puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);
        reader.lecturaServicios = true;
    }

    SilentDialogs dialogs;
    SystemClock clock;
    const WorkstationFormats formats;
    QTemporaryDir ticketDir;
    std::unique_ptr<TRDatos> datos;
    SessionValues session {*datos, u"cajero1"_s};
    QuietServicesWindow window;
    HttpTransport transport;
    ResponseReader reader {clock, formats};
    SoapBinding binding {u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader};
    CashJournal cashJournal {*datos, session, dialogs};
    PendingOperations pending {*datos, session, clock};
    ConfirmationLogic confirmation {window, datos->TFiltraServiciosRedTevo, dialogs, formats};
    ServiceOperations operations {
        window, {*datos, session, cashJournal, pending, confirmation, binding, reader, dialogs, clock, formats}};
};

// "Procesar" for "Consultar saldo de factura": the connection check, the query, its journal row
// and the grid reopened on it.
void BM_QueryThroughTheFlow(benchmark::State& state)
{
    sandbox().reset();
    Steps steps;
    ServicesForm& form = steps.operations.form();
    for (auto _ : state) {
        form.cmbOperacionCS = ServicesForm::kConsultarSaldoFactura;
        form.cmbServicioCS = 0;
        form.cmbTipoLlaveCS = 0;
        form.edLlaveCS = kKey;
        steps.operations.btnProcesarCSClick();
        if (steps.datos->TFiltraServiciosRedTevo.isEmpty()) {
            state.SkipWithError("the query's row is not in the grid");
            break;
        }
    }
}

// "Pagar" on the row a query made to pay left in the grid: the connection check, the payment,
// its journal row, the cash-journal entry, the journal reopened on it and the receipt written.
// The network takes a bill once, so it is brought back to its seed, and the bill looked up again,
// before the payment is timed.
void BM_PaymentThroughTheFlow(benchmark::State& state)
{
    Steps steps;
    const DataSet& grid = steps.datos->TFiltraServiciosRedTevo;
    for (auto _ : state) {
        takeBillAnew();
        steps.operations.ConsultarServicio(ServiceOperations::kConsultaParaPago, u"25"_s, u"7"_s, kKey);
        const QString llavePago = grid.fieldByName(u"LLAVE_PAGO"_s).asString();
        const QString monto = grid.fieldByName(u"MONTO"_s).asString();
        const QString consecutivo = grid.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asString();

        QElapsedTimer paying;
        paying.start();
        steps.operations.PagarServicio(u"25"_s, u"Telefono"_s, kKey, llavePago, monto, consecutivo);
        state.SetIterationTime(static_cast<double>(paying.nsecsElapsed()) / 1e9);
        if (steps.datos->TServicios_RedTevo.fieldByName(u"COD_ERROR"_s).asString() != u"00"_s) {
            state.SkipWithError("the payment did not complete");
            break;
        }
    }
}

size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

std::string post(
    CURL* curl, const std::string& address, const std::string& action, const std::string& envelope, bool ownConnection)
{
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    headers
        = curl_slist_append(headers, ("SOAPAction: \"http://ws.redtevo.cr/TEVO-kpzIntegraSP/" + action + "\"").c_str());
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

std::string envelope(const std::string& inner)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)"
        + inner + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

const std::string kSecurity
    = "<InfoSeguridad><Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>Tevo2026</Clave></InfoSeguridad>";

// What a floor needs: the simulator's address, a reused handle, the module's statements.
class Floor {
public:
    Floor()
        : datos(database().connectDataModule(dialogs, WorkstationFormats {}))
        , journal(datos->dbPVentas, datos->TGraba,
              u"insert into SERVICIOS_REDTEVO(COD_SERVICIO, TIPO_LLAVE, LLAVE, COD_ERROR, ERROR_DESCRIPCION, "
              "LLAVE_PAGO, NOMBRE, NUMERO, MONEDA, MONTO, PERIODO, FECHA_TRANSACCION, REFERENCIA, COMISION, "
              "CONFIRMACION, NUMERO_RECIBO, TIPO_TRANSACCION) values(:servicio, :tipo, :llave, :codigo, :descripcion, "
              ":llavePago, :nombre, :numero, :moneda, :monto, :periodo, :fecha, :referencia, :comision, "
              ":confirmacion, :recibo, :kind) returning CONSECUTIVO_TRANSACCION"_s)
        , curl(curl_easy_init())
    {
    }
    ~Floor() { curl_easy_cleanup(curl); }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Ping on the reused handle, its answer parsed.
    void ping()
    {
        const std::string text = post(
            curl, address, "Ping", envelope(R"(<Ping xmlns="http://ws.redtevo.cr/TEVO-kpzIntegraSP/"/>)"), false);
        pugi::xml_document pong;
        pong.load_buffer(text.data(), text.size());
    }

    // One journal row written and committed; its key.
    qint64 record(const QString& kind, const QString& referencia)
    {
        journal.setParam(u"servicio"_s, u"25"_s);
        journal.setParam(u"tipo"_s, u"7"_s);
        journal.setParam(u"llave"_s, kKey);
        journal.setParam(u"codigo"_s, u"00"_s);
        journal.setParam(u"descripcion"_s, u"Pago aplicado con éxito"_s);
        journal.setParam(u"llavePago"_s, u"ICE-24451010-202603"_s);
        journal.setParam(u"nombre"_s, u"Carlos Alberto Mora Vargas"_s);
        journal.setParam(u"numero"_s, u"25202603002"_s);
        journal.setParam(u"moneda"_s, u"CRC"_s);
        journal.setParam(u"monto"_s, u"8412.85"_s);
        journal.setParam(u"periodo"_s, u"03/2026"_s);
        journal.setParam(u"fecha"_s, QDate::currentDate());
        journal.setParam(u"referencia"_s, referencia);
        journal.setParam(u"comision"_s, u"150.00"_s);
        journal.setParam(u"confirmacion"_s, u"123456"_s);
        journal.setParam(u"recibo"_s, u"1"_s);
        journal.setParam(u"kind"_s, kind);
        const FieldRow key = journal.execute(datos->TGraba);
        datos->TGraba.commit();
        return key.at(0).asInt64();
    }

    SilentDialogs dialogs;
    std::unique_ptr<TRDatos> datos;
    Statement journal;
    CURL* curl;
    const std::string address = sandbox().baseUrl().toStdString() + "/kpzIntegraSP/KPZws";
};

// The floor of a query: Ping and ConsultarServicio on a reused handle (a query may travel twice),
// both answers parsed, the row inserted and committed, and read back by its key for the grid.
void BM_QueryFloor(benchmark::State& state)
{
    sandbox().reset();
    Floor floor;
    Statement grid(floor.datos->dbPVentas, floor.datos->TLee,
        u"select first 1 * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :consecutivo"_s);
    const std::string query = envelope(
        R"(<ConsultarServicio xmlns="http://ws.redtevo.cr/TEVO-kpzIntegraSP/"><InfoServicio><Servicio>25</Servicio><TipoLlave>7</TipoLlave><Llave>)"
        + kKey.toStdString() + "</Llave></InfoServicio>" + kSecurity + "<kpzRef/></ConsultarServicio>");
    for (auto _ : state) {
        floor.ping();
        const std::string text = post(floor.curl, floor.address, "ConsultarServicio", query, false);
        pugi::xml_document answer;
        answer.load_buffer(text.data(), text.size());

        grid.setParam(u"consecutivo"_s, floor.record(u"Consulta"_s, QString()));
        FieldRow row;
        grid.openCursor(floor.datos->TLee)->fetch(row);
    }
}

// What a floor of a payment does, timed or not: Ping on the reused handle, PagarServicio on a
// connection of its own (as every payment travels), both answers parsed, the "Pago" row and the
// cash-journal entry each inserted and committed. The network's reference of the payment.
class PaymentFloor {
public:
    PaymentFloor()
        : record(*floor.datos)
        , cash(floor.datos->dbPVentas, floor.datos->TGraba,
              u"insert into CAJA_DIARIA(FECHA_HORA, CODIGO_MOVIMIENTO, COMPROBANTE, IMPORTE_EFECTIVO, CONCEPTO, "
              "USUARIO, NRO_CAJA, COD_VENDEDOR) values(:fecha, 9, :comprobante, :importe, :concepto, :usuario, 1, "
              "11)"_s)
    {
    }

    QString pay()
    {
        floor.ping();
        record.commit(u"Pago"_s, u"s1"_s);
        const std::string payment = envelope(
            R"(<PagarServicio xmlns="http://ws.redtevo.cr/TEVO-kpzIntegraSP/"><InfoServicio><Servicio>25</Servicio><TipoLlave>Telefono</TipoLlave><Llave>)"
            + kKey.toStdString()
            + "</Llave><Identificador/><LlavePago>ICE-24451010-202603</LlavePago><TotalPago>8412.85</TotalPago>"
              "<Referencia>s1</Referencia></InfoServicio>"
            + kSecurity + "</PagarServicio>");
        const std::string text = post(floor.curl, floor.address, "PagarServicio", payment, true);
        pugi::xml_document answer;
        answer.load_buffer(text.data(), text.size());
        const QString referencia = QString::fromUtf8(
            answer.document_element().first_child().first_child().child("Referencia").child_value());

        record.settle();
        floor.record(u"Pago"_s, referencia);
        const QString comprobante = referencia.rightJustified(12, u'0');
        cash.setParam(u"fecha"_s, QDateTime::currentDateTime());
        cash.setParam(u"comprobante"_s, comprobante);
        cash.setParam(u"importe"_s, Currency::fromScaled(841285, -2));
        cash.setParam(
            u"concepto"_s, u"Servicio Publico Red Tevo, Telefonia: "_s + kKey + u", Referencia: "_s + comprobante);
        cash.setParam(u"usuario"_s, u"cajero1"_s);
        cash.execute(floor.datos->TGraba);
        floor.datos->TGraba.commit();
        return referencia;
    }

    // The receipt's bytes reach the ticket port: an ICE telephony receipt is some 35 lines.
    void printReceipt()
    {
        QFile file(ticketDir.filePath(u"TICKET.TXT"_s));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray(35 * 42, 'x'));
        file.close();
    }

    Floor floor;
    BareRecord record;
    Statement cash;
    QTemporaryDir ticketDir;
};

// The floor of a payment: its unavoidable work and the receipt written. The same reset as the
// flow, before the timing.
void BM_PaymentFloor(benchmark::State& state)
{
    PaymentFloor payments;
    for (auto _ : state) {
        takeBillAnew();

        QElapsedTimer paying;
        paying.start();
        payments.pay();
        payments.printReceipt();
        state.SetIterationTime(static_cast<double>(paying.nsecsElapsed()) / 1e9);
    }
}

// The floor of a reversal of the payment just made: Ping, the payment's cash-journal entry read
// (the network must not reverse what the till cannot correct), ReversarServicio on a connection of
// its own, its answer parsed, the "Reversion" row inserted and committed, the entry zeroed and
// committed, the receipt written. The payment is made before the timing.
void BM_ReversalFloor(benchmark::State& state)
{
    PaymentFloor payments;
    Floor& floor = payments.floor;
    Statement entry(floor.datos->dbPVentas, floor.datos->TLee,
        u"select * from CAJA_DIARIA where (CODIGO_MOVIMIENTO = 9) and (COMPROBANTE = :comprobante)"_s);
    Statement zero(floor.datos->dbPVentas, floor.datos->TGraba,
        u"update CAJA_DIARIA set IMPORTE_EFECTIVO = 0, CONCEPTO = :concepto "
        "where (CODIGO_MOVIMIENTO = 9) and (COMPROBANTE = :comprobante)"_s);
    for (auto _ : state) {
        takeBillAnew();
        const QString referencia = payments.pay();
        const QString comprobante = referencia.rightJustified(12, u'0');

        QElapsedTimer reversing;
        reversing.start();
        floor.ping();
        entry.setParam(u"comprobante"_s, comprobante);
        FieldRow held;
        entry.openCursor(floor.datos->TLee)->fetch(held);

        payments.record.commit(u"Reversion"_s, referencia);
        const std::string reversal = envelope(
            R"(<ReversarServicio xmlns="http://ws.redtevo.cr/TEVO-kpzIntegraSP/"><InfoServicio><Servicio>25</Servicio><Llave>)"
            + kKey.toStdString() + "</Llave><Referencia>" + referencia.toStdString() + "</Referencia></InfoServicio>"
            + kSecurity + "</ReversarServicio>");
        const std::string text = post(floor.curl, floor.address, "ReversarServicio", reversal, true);
        pugi::xml_document answer;
        answer.load_buffer(text.data(), text.size());

        payments.record.settle();
        floor.record(u"Reversion"_s, referencia);
        zero.setParam(u"comprobante"_s, comprobante);
        zero.setParam(
            u"concepto"_s, u"Reversion Servicio Publico Red Tevo, Telefonia: 7, Referencia: "_s + comprobante);
        zero.execute(floor.datos->TGraba);
        floor.datos->TGraba.commit();
        payments.printReceipt();
        state.SetIterationTime(static_cast<double>(reversing.nsecsElapsed()) / 1e9);
    }
}

// "Revertir" in the confirmation on the payment just made, as the reversal lookup left it in the
// grid: the connection check, the cash journal checked again, the reversal, its row, the entry
// zeroed, the journal reopened on the payment and the reversal receipt laid out and written. The
// payment and the lookup are made before the timing.
void BM_ReversalThroughTheFlow(benchmark::State& state)
{
    Steps steps;
    const DataSet& grid = steps.datos->TFiltraServiciosRedTevo;
    ServicesForm& form = steps.operations.form();
    for (auto _ : state) {
        takeBillAnew();
        steps.operations.ConsultarServicio(ServiceOperations::kConsultaParaPago, u"25"_s, u"7"_s, kKey);
        steps.operations.PagarServicio(u"25"_s, u"Telefono"_s, kKey, grid.fieldByName(u"LLAVE_PAGO"_s).asString(),
            grid.fieldByName(u"MONTO"_s).asString(), grid.fieldByName(u"CONSECUTIVO_TRANSACCION"_s).asString());
        form.cmbOperacionCS = ServicesForm::kReversion;
        form.cmbServicioCS = 0;
        form.cmbTipoLlaveCS = 0;
        form.edLlaveCS = kKey;
        steps.operations.btnProcesarCSClick();
        if (!steps.operations.modoReversion()) {
            state.SkipWithError("the lookup did not offer the reversal");
            break;
        }
        const QString servicio = grid.fieldByName(u"COD_SERVICIO"_s).asString();
        const QString llave = grid.fieldByName(u"LLAVE"_s).asString();
        const QString referencia = grid.fieldByName(u"REFERENCIA"_s).asString();

        QElapsedTimer reversing;
        reversing.start();
        const ServiceOperations::Outcome outcome = steps.operations.ReversionarServicio(servicio, llave, referencia);
        state.SetIterationTime(static_cast<double>(reversing.nsecsElapsed()) / 1e9);
        if (outcome != ServiceOperations::Outcome::Answered) {
            state.SkipWithError("the reversal was not accepted");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_QueryFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_QueryThroughTheFlow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// The payments and reversals time only themselves: bringing the network back to its seed is no part of them.
BENCHMARK(BM_PaymentFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(BM_PaymentThroughTheFlow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(BM_ReversalFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(BM_ReversalThroughTheFlow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
