/*
 * Starts the simulator as a child process with posix_spawn, learns its port from one line on its
 * standard output, and drives it through its admin HTTP endpoints to script, inspect and reset it.
 * The constructor blocks until that line arrives, and on failure kills and reaps the child before
 * throwing. The destructor asks it to stop with SIGTERM and sends SIGKILL after ten seconds. Each
 * admin call opens a new client on m_port and throws when there is no answer or a status other
 * than 200.
 */
#include "SandboxProcess.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <array>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(10);
const std::string kReadyLine = "Red Tevo sandbox en http://127.0.0.1:";

// The simulator says where it listens in one line, once it does.
int readPort(int output, pid_t pid)
{
    // Reads one byte at a time, so nothing past the ready line is taken, and builds lines;
    // "...127.0.0.1:45123" gives 45123, and every other line is dropped. Polling in 100 ms slices
    // lets a child that exits in silence be noticed through waitpid.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready {output, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                throw std::runtime_error("redtevo-sandbox terminó sin escuchar");
            }
            continue;
        }
        char c = 0;
        // A read of zero bytes is end of file, which means the child closed its output.
        if (read(output, &c, 1) != 1) {
            throw std::runtime_error("redtevo-sandbox terminó sin escuchar");
        }
        if (c != '\n') {
            line += c;
            continue;
        }
        // rfind from position 0 is a starts-with test.
        if (line.rfind(kReadyLine, 0) == 0) {
            // std::stoi reads the leading digits and throws when there are none.
            return std::stoi(line.substr(kReadyLine.size()));
        }
        line.clear();
    }
    throw std::runtime_error("redtevo-sandbox no anunció su puerto a tiempo");
}

} // namespace

QString SandboxProcess::Request::header(const QString& name) const
{
    // The first header whose name matches wins.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString SandboxProcess::defaultSeed()
{
    return QStringLiteral(REDTEVO_SANDBOX_SEED);
}

SandboxProcess::SandboxProcess(const QString& seedFile)
{
    std::array<int, 2> pipeEnds {};
    // O_CLOEXEC keeps both ends out of the child, except the copy that dup2 makes as its standard
    // output, which does not carry the flag.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("no se pudo crear la tubería hacia redtevo-sandbox");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const std::string program = REDTEVO_SANDBOX_PROGRAM;
    const std::string seed = seedFile.toStdString();
    // Port 0 lets the simulator choose a free port, which it then announces in the ready line.
    std::vector<std::string> arguments = {program, "--port", "0", "--seed", seed};
    std::vector<char*> argv;
    // argv points into the strings of arguments, so arguments must outlive the posix_spawn call.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, so when the child exits the read end reaches end of file
    // instead of waiting on the parent's own copy.
    close(pipeEnds[1]);
    m_output = pipeEnds[0];
    if (spawned != 0) {
        close(m_output);
        throw std::runtime_error("no se pudo iniciar " + program);
    }
    // A constructor that throws runs no destructor, so the child is killed and reaped here and its
    // pipe closed.
    try {
        m_port = readPort(m_output, m_pid);
    } catch (...) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        close(m_output);
        throw;
    }
}

SandboxProcess::~SandboxProcess()
{
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    // Checks every 10 ms whether the child has exited, until kStopTimeout passes.
    while (waitpid(m_pid, nullptr, WNOHANG) != m_pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(m_output);
}

QString SandboxProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString SandboxProcess::topUpWsdlLocation() const
{
    return baseUrl() + QStringLiteral("/kpzIntegraTEVOQUIRANTE/KPZws?wsdl");
}

QString SandboxProcess::servicesWsdlLocation() const
{
    return baseUrl() + QStringLiteral("/kpzIntegraSP/KPZws?wsdl");
}

QByteArray SandboxProcess::admin(const char* method, const std::string& path, const std::string& body) const
{
    httplib::Client client("127.0.0.1", m_port);
    const httplib::Result result
        = std::string(method) == "GET" ? client.Get(path) : client.Post(path, body, "application/json");
    if (!result) {
        throw std::runtime_error("redtevo-sandbox no respondió a " + path);
    }
    if (result->status != 200) {
        throw std::runtime_error("redtevo-sandbox rechazó " + path + ": " + result->body);
    }
    return QByteArray::fromStdString(result->body);
}

void SandboxProcess::scriptNext(const QJsonObject& script)
{
    scriptNext(QJsonDocument(script).toJson(QJsonDocument::Compact).toStdString());
}

void SandboxProcess::scriptNext(const std::string& json)
{
    admin("POST", "/admin/next", json);
}

void SandboxProcess::setAnswerShape(const QJsonObject& shape)
{
    admin("POST", "/admin/shape", QJsonDocument(shape).toJson(QJsonDocument::Compact).toStdString());
}

QJsonObject SandboxProcess::ledger() const
{
    return QJsonDocument::fromJson(admin("GET", "/admin/ledger")).object();
}

QList<SandboxProcess::Request> SandboxProcess::requests() const
{
    QList<Request> requests;
    // An answer that is not an array gives an empty list; missing fields give empty strings.
    for (const auto& value : QJsonDocument::fromJson(admin("GET", "/admin/requests")).array()) {
        const QJsonObject entry = value.toObject();
        Request request;
        request.method = entry.value(QStringLiteral("method")).toString();
        request.path = entry.value(QStringLiteral("path")).toString();
        request.target = entry.value(QStringLiteral("target")).toString();
        const QJsonObject headers = entry.value(QStringLiteral("headers")).toObject();
        for (auto header = headers.begin(); header != headers.end(); ++header) {
            request.headers.append({header.key(), header.value().toString()});
        }
        request.body = entry.value(QStringLiteral("body")).toString().toUtf8();
        requests.append(request);
    }
    return requests;
}

void SandboxProcess::reset()
{
    admin("POST", "/admin/reset");
}

void SandboxProcess::resetKeepingLedger()
{
    // The same reset endpoint, with a query flag that keeps the ledger.
    admin("POST", "/admin/reset?keepLedger=1");
}
