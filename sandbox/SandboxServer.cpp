/*
 * Serves the simulated network over HTTP on loopback. Each request to a service path is first
 * recorded in the log. It is then matched against the queued scripted answers, and only when no
 * script writes the answer does it reach PaymentNetwork or the WSDL renderer. The admin routes
 * feed the same shared state: the script queue, the log, and the network's shape and ledger. Any
 * exception escaping a handler becomes a SOAP server fault with status 500.
 */
#include "SandboxServer.h"

#include "AnswerShape.h"
#include "PaymentNetwork.h"
#include "SoapAnswer.h"
#include "SoapRequest.h"
#include "WsdlDocuments.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

constexpr const char* kJson = "application/json";

// cpp-httplib lists the connection's addresses among the headers; they were not sent.
bool sentByClient(const std::string& header)
{
    return header != "REMOTE_ADDR" && header != "REMOTE_PORT" && header != "LOCAL_ADDR" && header != "LOCAL_PORT";
}

// Gives the port in host byte order for an IPv4 or IPv6 address, and -1 for any other family, such
// as a Unix socket.
int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

// cpp-httplib always writes an answer; to leave a client without one, the connection's socket
// is found by its two ports and shut down under the server, whose write then fails.
void shutDownConnection(const httplib::Request& request)
{
    // If the directory cannot be opened, error is set and the loop runs zero times, so the
    // connection stays open and the answer goes out as usual.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        // Each entry's name is a descriptor number; descriptors that are not connected sockets,
        // including the directory being read, fail getsockname or getpeername and are passed over.
        const int descriptor = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local {};
        sockaddr_storage peer {};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Every accepted connection shares the listening port as its local port, so the peer's
        // port is what singles out this client. The listening socket itself has no peer and never
        // matches.
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) == 0
            && getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0
            && portOf(local) == request.local_port && portOf(peer) == request.remote_port) {
            ::shutdown(descriptor, SHUT_RDWR);
            // Both directions are shut, so the client sees the connection close with no answer and
            // the server's pending write fails.
            return;
        }
    }
}

void answerJson(httplib::Response& response, int status, const QJsonDocument& document)
{
    response.status = status;
    response.set_content(document.toJson(QJsonDocument::Compact).toStdString(), kJson);
}

void answerError(httplib::Response& response, int status, const std::string& text)
{
    // Admin errors are JSON objects with a single "error" text, unlike the SOAP faults on the
    // service paths.
    answerJson(response, status, QJsonDocument(QJsonObject {{QStringLiteral("error"), QString::fromStdString(text)}}));
}

// Nothing, with the error already answered, when the body is not a JSON object.
std::optional<QJsonObject> bodyObject(const httplib::Request& request, httplib::Response& response)
{
    QJsonParseError error;
    // A valid JSON array or number parses but fails the object check, so the reason text does not
    // always name a syntax error.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (!document.isObject()) {
        answerError(response, 400, "el cuerpo no es un objeto JSON: " + error.errorString().toStdString());
        return std::nullopt;
    }
    return document.object();
}

} // namespace

SandboxServer::SandboxServer(PaymentNetwork& network)
    : m_network(network)
{
    // Without it every answer waits for the client's delayed acknowledgement, about 40 ms;
    // and a till reuses one connection for many calls.
    m_server.set_tcp_nodelay(true);
    m_server.set_keep_alive_max_count(100000);
    // Turns any exception a handler lets escape into a SOAP fault with status 500, so a till
    // parses a server fault rather than a bare HTTP error. The exception's message is appended
    // only when it derives from std::exception.
    m_server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        std::string text = "Error interno del simulador";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            text += std::string(": ") + exception.what();
        } catch (...) {
        }
        response.status = 500;
        response.set_content(SoapAnswer::fault("SOAP-ENV:Server", text), SoapAnswer::kContentType);
    });

    // Both contracts get the same GET and POST routes on their own path. The lambdas hold the
    // contract by reference, so it must stay alive as long as the server.
    for (const auto kind : {ServiceContract::Kind::TopUp, ServiceContract::Kind::PublicServices}) {
        const ServiceContract& contract = ServiceContract::of(kind);
        m_server.Get(contract.path, [this, &contract](const httplib::Request& request, httplib::Response& response) {
            serveDescription(contract, request, response);
        });
        m_server.Post(contract.path, [this, &contract](const httplib::Request& request, httplib::Response& response) {
            serveOperation(contract, request, response);
        });
    }
    // Admin routes share the server with the services, so a test drives them over the same port
    // the till uses.
    m_server.Post("/admin/next",
        [this](const httplib::Request& request, httplib::Response& response) { scriptNext(request, response); });
    m_server.Post("/admin/shape",
        [this](const httplib::Request& request, httplib::Response& response) { setShape(request, response); });
    m_server.Get(
        "/admin/requests", [this](const httplib::Request&, httplib::Response& response) { listRequests(response); });
    m_server.Get(
        "/admin/ledger", [this](const httplib::Request&, httplib::Response& response) { showLedger(response); });
    m_server.Post("/admin/reset",
        [this](const httplib::Request& request, httplib::Response& response) { reset(request, response); });
}

int SandboxServer::bind(int port)
{
    // Port 0 lets the system pick a free port; bind_to_any_port returns that port, or -1 when
    // binding fails.
    if (port == 0) {
        return m_server.bind_to_any_port("127.0.0.1");
    }
    return m_server.bind_to_port("127.0.0.1", port) ? port : -1;
}

bool SandboxServer::listen()
{
    // Needs a successful bind first, since it accepts on the socket that bind opened.
    return m_server.listen_after_bind();
}

void SandboxServer::record(const httplib::Request& request)
{
    // Copies method, path, target and body, keeping only the headers the client itself sent.
    RequestLog::Entry entry {request.method, request.path, request.target, {}, request.body};
    for (const auto& [name, value] : request.headers) {
        if (sentByClient(name)) {
            entry.headers.emplace_back(name, value);
        }
    }
    m_log.add(std::move(entry));
}

void SandboxServer::serveDescription(
    const ServiceContract& contract, const httplib::Request& request, httplib::Response& response)
{
    // Recorded before any script runs, so a dropped or delayed request still appears in the log.
    record(request);
    // A description request matches only "wsdl" scripts, never "*", and only those for this
    // contract's service or for any service.
    const std::optional<ScriptedAnswers::Script> script
        = m_scripts.take(ScriptedAnswers::kDescription, contract.shortName);
    // A delay-only script is taken here and then falls through, so the normal document is sent
    // after the wait.
    if (script && answerAsScripted(*script, contract, request, response)) {
        return;
    }
    std::string host = request.get_header_value("Host");
    if (host.empty()) {
        host = "127.0.0.1:" + std::to_string(request.local_port);
    }
    response.set_content(WsdlDocuments::render(contract, host), SoapAnswer::kContentType);
}

void SandboxServer::serveOperation(
    const ServiceContract& contract, const httplib::Request& request, httplib::Response& response)
{
    record(request);
    // When the body does not parse, the operation is empty. Only a "*" script can then match,
    // because parse refuses a script without an operation.
    const std::optional<SoapRequest> soap = SoapRequest::parse(request.body);
    const std::optional<ScriptedAnswers::Script> script
        = m_scripts.take(soap ? soap->operation() : std::string(), contract.shortName);
    if (script && answerAsScripted(*script, contract, request, response)) {
        return;
    }
    // The network parses the body itself and chooses both the HTTP status and the SOAP body.
    const PaymentNetwork::Answer answer = m_network.answer(contract.kind, request.body);
    response.status = answer.status;
    response.set_content(answer.body, SoapAnswer::kContentType);
}

bool SandboxServer::answerAsScripted(const ScriptedAnswers::Script& script, const ServiceContract& contract,
    const httplib::Request& request, httplib::Response& response)
{
    // The delay comes before every kind, so a delayed fault, raw answer or drop also waits first.
    if (script.delay.count() > 0) {
        std::this_thread::sleep_for(script.delay);
    }
    switch (script.kind) {
    case ScriptedAnswers::Kind::Normal:
        // A delay-only script: false sends the caller on to the network's own answer.
        return false;
    case ScriptedAnswers::Kind::Raw:
        response.status = script.status;
        response.set_content(script.raw, script.contentType);
        return true;
    case ScriptedAnswers::Kind::Fault:
        response.status = 500;
        response.set_content(SoapAnswer::fault(script.faultCode, script.faultString), SoapAnswer::kContentType);
        return true;
    case ScriptedAnswers::Kind::HttpStatus:
        response.status = script.status;
        response.set_content("Servicio no disponible\n", "text/plain; charset=utf-8");
        return true;
    // The network is never asked, so nothing is applied; the handler's answer is then written to a
    // socket already shut.
    case ScriptedAnswers::Kind::Drop:
        shutDownConnection(request);
        return true;
    case ScriptedAnswers::Kind::DropAfterApplying:
        // The operation takes effect in the network and its answer is discarded, so the network's
        // record moves on while the client hears nothing.
        m_network.answer(contract.kind, request.body);
        shutDownConnection(request);
        return true;
    case ScriptedAnswers::Kind::Malformed:
        // An answer cut short: it starts like the network's but is not a complete document.
        response.status = 200;
        response.set_content(R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=")"
                             R"(http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><Respuesta>)",
            SoapAnswer::kContentType);
        return true;
    }
    return false;
}

// Queues one script and answers with the queue's length, which counts untaken scripts for every
// service.
void SandboxServer::scriptNext(const httplib::Request& request, httplib::Response& response)
{
    const std::optional<QJsonObject> object = bodyObject(request, response);
    if (!object) {
        return;
    }
    try {
        // parse throws before anything is queued, so a refused script leaves the queue unchanged.
        m_scripts.add(ScriptedAnswers::parse(*object));
    } catch (const std::invalid_argument& invalid) {
        answerError(response, 400, invalid.what());
        return;
    }
    answerJson(
        response, 200, QJsonDocument(QJsonObject {{QStringLiteral("queued"), static_cast<qint64>(m_scripts.size())}}));
}

void SandboxServer::setShape(const httplib::Request& request, httplib::Response& response)
{
    const std::optional<QJsonObject> object = bodyObject(request, response);
    if (!object) {
        return;
    }
    // Parsed into a local first, so an invalid shape leaves the network's current shape in place.
    AnswerShape shape;
    try {
        shape = AnswerShape::parse(*object);
    } catch (const std::invalid_argument& invalid) {
        answerError(response, 400, invalid.what());
        return;
    }
    // The JSON reply is built before shape is moved into the network on the next line.
    const QJsonObject applied = shape.toJson();
    m_network.setShape(std::move(shape));
    answerJson(response, 200, QJsonDocument(applied));
}

void SandboxServer::listRequests(httplib::Response& response) const
{
    answerJson(response, 200, QJsonDocument(m_log.toJson()));
}

void SandboxServer::showLedger(httplib::Response& response)
{
    answerJson(response, 200, QJsonDocument(m_network.ledger()));
}

void SandboxServer::reset(const httplib::Request& request, httplib::Response& response)
{
    // Scripts and the log are cleared before the network is reset. They stay cleared even when the
    // network's reset throws and a 500 is answered.
    m_scripts.clear();
    m_log.clear();
    try {
        // Only the exact value "1" keeps the ledger; an absent parameter or any other value passes
        // false.
        m_network.reset(request.get_param_value("keepLedger") == "1");
    } catch (const std::exception& failure) {
        answerError(response, 500, failure.what());
        return;
    }
    answerJson(response, 200, QJsonDocument(QJsonObject {{QStringLiteral("reset"), true}}));
}
