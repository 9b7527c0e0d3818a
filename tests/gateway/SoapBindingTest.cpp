// The gateway against the simulated network over real HTTP.
#include "FixedClock.h"
#include "GatewayError.h"
#include "HttpTransport.h"
#include "KPZws_recargas.h"
#include "KPZws_servicios_v3.h"
#include "LoopbackTlsServer.h"
#include "OperationLog.h"
#include "RedTevoConnection.h"
#include "ResponseReader.h"
#include "SandboxProcess.h"
#include "ScriptedDialogs.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Advice shown when the connection check fails because the call itself failed: a fault, an HTTP
// error, a timeout, a dropped connection or a malformed answer.
const QString kTryAgain = u"Revise su conexión a internet y vuelva a intentarlo, \r\n"
                          "en caso de que su internet funcione correctemente comuníquese \r\n"
                          "con el departamento de soporte de Red Tevo al 2000-0000"_s;
// Shown instead when the call succeeds but the Body is not exactly the text Pong.
const QString kNoConnection = u"No se puede realizar la conexión con Red Tevo. \r\n"_s + kTryAgain;

// Keeps log lines in memory so a test can compare exactly what a flow logged.
class MemoryLog : public OperationLog {
public:
    void appendLine(const QString& line) override { lines.append(line); }
    QStringList lines;
};

// One simulator process serves the whole suite, and SetUp resets it so scripted answers and
// recorded requests never carry over between tests. Both bindings share one transport and one
// reader, so every answer lands in the same reader trees.
class SoapBindingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sandbox = new SandboxProcess(); }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    void SetUp() override { sandbox->reset(); }

    // POSTs are the SOAP calls. GETs are reads of the service description, which countRequests
    // counts.
    QList<SandboxProcess::Request> posts() const
    {
        QList<SandboxProcess::Request> found;
        for (const auto& request : sandbox->requests()) {
            if (request.method == u"POST"_s) {
                found.append(request);
            }
        }
        return found;
    }

    static int countRequests(const QString& method)
    {
        int count = 0;
        for (const auto& request : sandbox->requests()) {
            count += request.method == method ? 1 : 0;
        }
        return count;
    }

    // A service description that gives the public-services port the address given.
    static QString description(const QString& address)
    {
        return u"<definitions><service name=\"Voru\"><port name=\"Voru\"><address location=\"%1\"/></port>"
               "</service></definitions>"_s.arg(address.toHtmlEscaped());
    }

    // A one-second call timeout makes a scripted 2500 ms delay fail quickly. The short connect
    // timeout keeps an unreachable address from stalling the suite.
    static TransportSettings quickSettings()
    {
        TransportSettings settings;
        settings.connectTimeoutSeconds = 2;
        settings.callTimeoutSeconds = 1;
        return settings;
    }

    static SandboxProcess* sandbox;
    FixedClock clock {QDateTime(QDate(2026, 12, 12), QTime(10, 5, 9))};
    ResponseReader reader {clock, WorkstationFormats {}};
    HttpTransport transport {quickSettings()};
    SoapBinding topUps {u"HTTPRIO1_Recargas"_s, KPZws_recargas::TevoIntegraQUIRANTE::contract(), transport, reader};
    SoapBinding services {u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader};
    ScriptedDialogs dialogs;
    MemoryLog log;
};

SandboxProcess* SoapBindingTest::sandbox = nullptr;

} // namespace

TEST_F(SoapBindingTest, ATopUpRequestCarriesTheContractsWireForm)
{
    topUps.setWsdlLocation(sandbox->topUpWsdlLocation());
    KPZws_recargas::tipoSeguridad security {u"1001"_s, u"demo.cajero"_s, u"Tevo2026"_s};
    // Fields in wire order: Operacion, Servicio, Telefono, Monto, Vendedor, Documento, Fecha,
    // Latitud, Longitud. The last two are left empty.
    KPZws_recargas::tipoTransaccion transaction {
        u"Saldo"_s, u"3"_s, u"88887777"_s, u"0"_s, u"cajero1"_s, u"0"_s, u"12/12/2026"_s, {}, {}};
    KPZws_recargas::TevoIntegraQUIRANTE(topUps).ProcesoGeneral(security, transaction);

    const auto sent = posts();
    ASSERT_EQ(sent.size(), 1);
    // One call gives exactly one POST. Its SOAPAction is the operation's namespace plus its name,
    // in quotes, and its body keeps contract order, with the empty values still written as empty
    // Latitud and Longitud elements.
    EXPECT_EQ(sent[0].header(u"SOAPAction"_s), u"\"http://ws.redtevo.cr/TEVO-QUIRANTE/ProcesoGeneral\""_s);
    EXPECT_EQ(sent[0].header(u"Content-Type"_s), u"text/xml"_s);
    const QString body = QString::fromUtf8(sent[0].body);
    EXPECT_TRUE(
        body.contains(u"<ProcesoGeneral xmlns=\"http://ws.redtevo.cr/TEVO-QUIRANTE/\"><Seguridad>"
                      "<Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>Tevo2026</Clave>"
                      "</Seguridad><Transaccion><Operacion>Saldo</Operacion><Servicio>3</Servicio>"
                      "<Telefono>88887777</Telefono><Monto>0</Monto><Vendedor>cajero1</Vendedor>"
                      "<Documento>0</Documento><Fecha>12/12/2026</Fecha><Latitud></Latitud><Longitud></Longitud>"
                      "</Transaccion></ProcesoGeneral>"_s))
        << body.toStdString();
    // The answer is in the normal tree, where the flows read it.
    EXPECT_EQ(reader.valornodo(u"ErrorCodigo"_s), u"0"_s);
    // The simulator's balance answer carries a Saldo element, so an empty value would mean the
    // normal tree was not filled.
    EXPECT_FALSE(reader.valornodo(u"Saldo"_s).isEmpty());
}

TEST_F(SoapBindingTest, TheDescriptionIsReadOncePerLocationAndAgainAfterAFailure)
{
    reader.lecturaServicios = true;
    RedTevoConnection connection(services, reader, log, dialogs);
    EXPECT_TRUE(connection.ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()));
    EXPECT_TRUE(connection.ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()));
    // Two checks against one location read the description once (one GET) but call twice (two
    // POSTs).
    EXPECT_EQ(countRequests(u"GET"_s), 1);
    EXPECT_EQ(posts().size(), 2);

    // A 503 fails the check and forgets the description, so the next check reads it again and GETs
    // reach 2.
    sandbox->scriptNext(R"({"operation": "Ping", "httpStatus": 503})");
    EXPECT_FALSE(connection.ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()));
    EXPECT_TRUE(connection.ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()));
    EXPECT_EQ(countRequests(u"GET"_s), 2);
    // Dropped twice because a query on a reused connection is retried once. Only when both
    // attempts drop does the check fail, and the check after it makes the third GET.
    sandbox->scriptNext(R"({"operation": "Ping", "drop": true})");
    sandbox->scriptNext(R"({"operation": "Ping", "drop": true})");
    EXPECT_FALSE(connection.ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()));
    EXPECT_TRUE(connection.ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()));
    EXPECT_EQ(countRequests(u"GET"_s), 3);
}

TEST_F(SoapBindingTest, AnyFailedCallReadsTheDescriptionAgain)
{
    // 1000 nested levels, far beyond the 64 allowed, so a well-formed answer is still refused.
    QByteArray deep;
    for (int level = 0; level < 1000; ++level) {
        deep.prepend("<n>").append("</n>");
    }
    const struct {
        QJsonObject script;
        QString error; // empty: whatever the parser says of a body that is not XML
    } cases[] = {
        // The service moved: the address the description gave first now answers 404.
        {{{u"operation"_s, u"wsdl"_s}, {u"raw"_s, description(sandbox->baseUrl() + u"/kpzViejo/KPZws"_s)}},
            u"El servicio respondió con el error HTTP 404."_s},
        {{{u"operation"_s, u"Ping"_s}, {u"raw"_s, u"<html><body>Mantenimiento</body>"_s}, {u"status"_s, 502}},
            u"El servicio respondió con el error HTTP 502."_s},
        {{{u"operation"_s, u"Ping"_s}, {u"raw"_s, u"Servicio trasladado"_s}}, {}},
        {{{u"operation"_s, u"Ping"_s}, {u"malformed"_s, true}}, {}},
        {{{u"operation"_s, u"Ping"_s},
             {u"fault"_s, QJsonObject {{u"code"_s, u"SOAP-ENV:Server"_s}, {u"string"_s, u"Mantenimiento"_s}}}},
            u"Mantenimiento"_s},
        {{{u"operation"_s, u"Ping"_s}, {u"raw"_s, QString::fromLatin1(deep)}},
            u"La respuesta del servicio excede el anidamiento permitido (64 niveles)."_s},
    };
    // A fresh binding on a reset simulator means the first Ping reads the description (GET 1) and
    // fails, and the second must read it again (GET 2) and succeed. In the first case the scripted
    // description points at an old path, so the failing call is the POST that path answers with
    // 404.
    for (const auto& c : cases) {
        sandbox->reset();
        sandbox->scriptNext(c.script);
        // Cut to 200 characters because the deep case's script holds several thousand.
        const std::string label = QJsonDocument(c.script).toJson(QJsonDocument::Compact).left(200).toStdString();
        SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);
        binding.setWsdlLocation(sandbox->servicesWsdlLocation());
        KPZws_servicios_v3::INTEGRACIONSP contract(binding);
        try {
            contract.Ping();
            ADD_FAILURE() << label << ": the scripted answer is a failure of the call";
        } catch (const GatewayError& error) {
            // An empty expected text accepts whatever message the XML parser gives.
            if (!c.error.isEmpty()) {
                EXPECT_EQ(error.text(), c.error) << label;
            }
        }
        EXPECT_NO_THROW(contract.Ping()) << label;
        EXPECT_EQ(countRequests(u"GET"_s), 2) << label;
    }
}

TEST_F(SoapBindingTest, CredentialsGoOnlyToAnHttpOrHttpsAddress)
{
    // The scheme is matched without regard to case, and surrounding spaces are trimmed, as the
    // error quotes the trimmed address. Other schemes, no scheme, or http:/ with one slash are
    // refused before any POST.
    const QString hostAndPath = u"127.0.0.1:%1/kpzIntegraSP/KPZws"_s.arg(sandbox->port());
    const QString refused
        = u"La descripción en %1 da para el servicio Voru una dirección que no es http ni https: %2."_s;
    const struct {
        QString address;
        bool sent;
    } cases[] = {
        {u"HTTP://"_s + hostAndPath, true},
        {u" http://"_s + hostAndPath + u" "_s, true},
        {u"ftp://"_s + hostAndPath, false},
        {u"file:///etc/passwd"_s, false},
        {u"gopher://"_s + hostAndPath, false},
        {hostAndPath, false},
        {u"http:/"_s + hostAndPath, false},
    };
    for (const auto& c : cases) {
        sandbox->reset();
        sandbox->scriptNext({{u"operation"_s, u"wsdl"_s}, {u"raw"_s, description(c.address)}});
        SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);
        binding.setWsdlLocation(sandbox->servicesWsdlLocation());
        try {
            KPZws_servicios_v3::INTEGRACIONSP(binding).Ping();
            EXPECT_TRUE(c.sent) << c.address.toStdString();
        } catch (const GatewayError& error) {
            EXPECT_FALSE(c.sent) << c.address.toStdString() << ": " << error.text().toStdString();
            EXPECT_EQ(error.text(), refused.arg(sandbox->servicesWsdlLocation(), c.address.trimmed()));
        }
        // A refused address must leave no POST at all, so the credentials in the call never
        // travel.
        EXPECT_EQ(posts().size(), c.sent ? 1 : 0) << c.address.toStdString();
    }
}

// The TLS server is trusted through caFile. A description it serves may send calls to an https
// address but not to a plain http one, and nothing may reach the plain-HTTP simulator.
TEST_F(SoapBindingTest, ADescriptionReadOverHttpsNeverSendsToAnHttpAddress)
{
    LoopbackTlsServer network;
    const QString pong = u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<SOAP-ENV:Body>Pong</SOAP-ENV:Body></SOAP-ENV:Envelope>"_s;
    network.answer("/soap", pong.toUtf8());
    network.answer("/secure", description(QString::fromLatin1(network.url("/soap"))).toUtf8());
    const QString plain = sandbox->baseUrl() + u"/kpzIntegraSP/KPZws"_s;
    network.answer("/plain", description(plain).toUtf8());
    TransportSettings settings = quickSettings();
    settings.caFile = network.rootFile();
    HttpTransport secure(settings);
    SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), secure, reader);

    binding.setWsdlLocation(QString::fromLatin1(network.url("/secure")));
    EXPECT_NO_THROW(KPZws_servicios_v3::INTEGRACIONSP(binding).Ping());

    const QString location = QString::fromLatin1(network.url("/plain"));
    binding.setWsdlLocation(location);
    try {
        KPZws_servicios_v3::INTEGRACIONSP(binding).Ping();
        ADD_FAILURE() << "the password would travel in clear text";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.text(),
            u"La descripción en %1 se leyó por https y da para el servicio Voru una dirección http sin cifrar: %2."_s
                .arg(location, plain));
    }
    EXPECT_TRUE(posts().isEmpty());
}

TEST_F(SoapBindingTest, APaymentWhoseAnswerNeverCameIsNotSentAgain)
{
    services.setWsdlLocation(sandbox->servicesWsdlLocation());
    KPZws_servicios_v3::INTEGRACIONSP contract(services);
    // The ping leaves a kept-alive connection, and the scripted drop kills the payment on it.
    contract.Ping();
    // The payment would otherwise travel on the connection the ping left open, and libcurl
    // repeats a request whose reused connection dies before any answer.
    sandbox->scriptNext(R"({"operation": "PagarServicio", "drop": true})");
    EXPECT_THROW(contract.PagarServicio({u"25"_s, u"Telefono"_s, u"22223333"_s, {}, u"X"_s, u"1000"_s, u"R"_s, {}},
                     {u"1001"_s, u"demo.cajero"_s, u"Tevo2026"_s}),
        GatewayError);
    // The ping is a POST too, so payments are counted by SOAPAction, and exactly one may appear.
    int payments = 0;
    for (const auto& request : posts()) {
        payments += request.header(u"SOAPAction"_s).contains(u"PagarServicio"_s) ? 1 : 0;
    }
    EXPECT_EQ(payments, 1);
}

TEST_F(SoapBindingTest, TheConnectionCheckPassesOnlyOnPong)
{
    const QString pong = u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<SOAP-ENV:Body>%1</SOAP-ENV:Body></SOAP-ENV:Envelope>"_s;
    // delayMs 2500 outlasts the one-second call timeout. A lowercase pong, or a Pong wrapped in an
    // element, counts as a wrong answer and not as a failed call.
    const struct {
        QJsonObject script; // empty: the simulator's own answer
        bool passes;
        QString message;
    } cases[] = {
        {{}, true, {}},
        {{{u"raw"_s, pong.arg(u"Pong"_s)}}, true, {}},
        {{{u"raw"_s, pong.arg(u"pong"_s)}}, false, kNoConnection},
        {{{u"raw"_s, pong.arg(u"<PingResponse>Pong</PingResponse>"_s)}}, false, kNoConnection},
        {{{u"fault"_s, QJsonObject {{u"code"_s, u"SOAP-ENV:Server"_s}, {u"string"_s, u"Mantenimiento"_s}}}}, false,
            kTryAgain},
        {{{u"httpStatus"_s, 503}}, false, kTryAgain},
        {{{u"delayMs"_s, 2500}}, false, kTryAgain},
        // Twice: a query on a kept-alive connection that drops is tried once more on a new one.
        {{{u"drop"_s, true}}, false, kTryAgain},
        {{{u"malformed"_s, true}}, false, kTryAgain},
    };
    for (const auto& c : cases) {
        sandbox->reset();
        // An empty script leaves the simulator's own answer, which passes. The operation is added
        // to a copy to keep the table short, and a drop is scripted twice to cover the single
        // retry.
        if (!c.script.isEmpty()) {
            QJsonObject script = c.script;
            script.insert(u"operation"_s, u"Ping"_s);
            sandbox->scriptNext(script);
            if (script.contains(u"drop"_s)) {
                sandbox->scriptNext(script);
            }
        }
        dialogs.messages.clear();
        log.lines.clear();
        reader.lecturaServicios = true;
        const std::string label = QJsonDocument(c.script).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(
            RedTevoConnection(services, reader, log, dialogs).ValidaConexionConRedTevo(sandbox->servicesWsdlLocation()),
            c.passes)
            << label;
        // A passing check logs Procesando then Conexión exitosa and shows no dialog. A failing one
        // logs one Sistema no disponible line and shows exactly one message, and each line starts
        // with hora() from the fixed clock.
        if (c.passes) {
            EXPECT_EQ(log.lines,
                (QStringList {u"12/12/26 10:05:09 - Procesando"_s, u"12/12/26 10:05:09 - Conexión exitosa"_s}))
                << label;
            EXPECT_TRUE(dialogs.messages.isEmpty()) << label;
        } else {
            EXPECT_EQ(log.lines, QStringList {u"12/12/26 10:05:09 - Sistema no disponible"_s}) << label;
            EXPECT_EQ(dialogs.messages, QStringList {c.message}) << label;
        }
    }
}

// The fault is parsed into the services tree before the call throws, so faultstring stays
// readable, and its string becomes the error text.
TEST_F(SoapBindingTest, AFaultIsInTheTreeBeforeItBecomesTheCallsError)
{
    sandbox->scriptNext(
        R"({"operation": "ConsultarSaldo", "fault": {"code": "SOAP-ENV:Client", "string": "Entidad bloqueada"}})");
    services.setWsdlLocation(sandbox->servicesWsdlLocation());
    reader.lecturaServicios = true;
    try {
        KPZws_servicios_v3::INTEGRACIONSP(services).ConsultarSaldo({u"1001"_s, u"demo.cajero"_s, u"Tevo2026"_s}, {});
        FAIL() << "a fault is an error of the call";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.text(), u"Entidad bloqueada"_s);
    }
    EXPECT_EQ(reader.valornodo(u"faultstring"_s), u"Entidad bloqueada"_s);
}

// With the right password the balance decodes with ErrorCodigo 00 and at least one Saldo with a
// value.
TEST_F(SoapBindingTest, TheBalanceComesBackDecodedInItsOrder)
{
    services.setWsdlLocation(sandbox->servicesWsdlLocation());
    const auto result
        = KPZws_servicios_v3::INTEGRACIONSP(services).ConsultarSaldo({u"1001"_s, u"demo.cajero"_s, u"Tevo2026"_s}, {});
    EXPECT_EQ(result.ErrorCodigo, u"00"_s);
    ASSERT_FALSE(result.Saldos.Saldo.isEmpty());
    EXPECT_FALSE(result.Saldos.Saldo.front().Valor.isEmpty());

    const auto refused
        = KPZws_servicios_v3::INTEGRACIONSP(services).ConsultarSaldo({u"1001"_s, u"demo.cajero"_s, u"otra"_s}, {});
    // A wrong password still decodes into a result, with another code, instead of throwing.
    EXPECT_NE(refused.ErrorCodigo, u"00"_s);
}

TEST_F(SoapBindingTest, AQueryAndAPaymentGiveTheirDeclaredOutputsWhateverTheirPrefix)
{
    const KPZws_servicios_v3::tipoInfoSeguridad security {u"1001"_s, u"demo.cajero"_s, u"Tevo2026"_s};
    // The simulator answers first with unprefixed elements, then with ns1 ones, and the decoded
    // fields must match in both.
    for (const QString& prefix : {QString(), u"ns1"_s}) {
        sandbox->reset();
        sandbox->setAnswerShape({{u"prefijo"_s, prefix}});
        services.setWsdlLocation(sandbox->servicesWsdlLocation());
        KPZws_servicios_v3::INTEGRACIONSP contract(services);

        // The customer whose answer carries an additional item before the name.
        const auto query = contract.ConsultarServicio({u"25"_s, u"7"_s, u"22806060"_s, {}}, security, {});
        EXPECT_EQ(query.Servicio, u"25"_s) << prefix.toStdString();
        EXPECT_EQ(query.TipoLlave, u"7"_s) << prefix.toStdString();
        EXPECT_EQ(query.Llave, u"22806060"_s) << prefix.toStdString();
        EXPECT_EQ(query.ErrorCodigo, u"00"_s) << prefix.toStdString();
        EXPECT_EQ(query.ErrorDes, u"Consulta realizada con éxito"_s) << prefix.toStdString();
        ASSERT_EQ(query.InfoAdicional.Item.size(), 1) << prefix.toStdString();
        EXPECT_EQ(query.InfoAdicional.Item[0].Nombre, u"periodo"_s);
        const auto& consulted = query.infoServicios.ServicioConsultado;
        EXPECT_EQ(consulted.Nombre, u"Marco Antonio Segura Brenes"_s) << prefix.toStdString();
        ASSERT_EQ(consulted.Recibos.Recibo.size(), 1) << prefix.toStdString();
        const auto& bill = consulted.Recibos.Recibo[0];
        EXPECT_EQ(bill.LlavePago, u"ICE-22806060-202603"_s);

        // The payment reuses the bill's LlavePago and Monto from the query, so both calls run
        // against one simulated account.
        const auto payment = contract.PagarServicio(
            {u"25"_s, u"Telefono"_s, u"22806060"_s, {}, bill.LlavePago, bill.Monto, u"s41"_s, {}}, security);
        EXPECT_EQ(payment.Servicio, u"25"_s) << prefix.toStdString();
        EXPECT_EQ(payment.TipoLlave, u"7"_s) << prefix.toStdString();
        EXPECT_EQ(payment.Llave, u"22806060"_s) << prefix.toStdString();
        EXPECT_EQ(payment.Moneda, u"CRC"_s) << prefix.toStdString();
        EXPECT_EQ(payment.Monto, u"9429.85"_s) << prefix.toStdString();
        EXPECT_FALSE(payment.Referencia.isEmpty()) << prefix.toStdString();
        EXPECT_EQ(payment.ErrorCodigo, u"00"_s) << prefix.toStdString();
        EXPECT_EQ(payment.ErrorDesc, u"Pago aplicado con éxito"_s) << prefix.toStdString();
        EXPECT_FALSE(payment.FechaPago.isEmpty()) << prefix.toStdString();
        EXPECT_EQ(payment.Comision, u"150.00"_s) << prefix.toStdString();
        ASSERT_GE(payment.Adicional.Item.size(), 2) << prefix.toStdString();
        EXPECT_EQ(payment.Adicional.Item[0].Nombre, u"confirmacion"_s);
    }
}

TEST_F(SoapBindingTest, AnAnswerLargerThanAllowedIsRefused)
{
    TransportSettings small = quickSettings();
    // At 200 bytes the description read alone exceeds the limit, so the call fails there with a
    // message naming the limit.
    small.maxAnswerBytes = 200;
    HttpTransport tight(small);
    SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), tight, reader);
    binding.setWsdlLocation(sandbox->servicesWsdlLocation());
    try {
        KPZws_servicios_v3::INTEGRACIONSP(binding).Ping();
        FAIL() << "the description alone is larger than 200 bytes";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.text(), u"La respuesta del servicio excede el tamaño permitido (200 bytes)."_s);
    }
}
