/*
 * Builds a one-day certificate chain with the openssl command-line tool in a temporary directory,
 * works out the server key's pin, then serves stored XML over HTTPS from a thread of its own. The
 * constructor runs openssl in a fixed order: root, then intermediate signed by the root, then
 * server signed by the intermediate, each step reading the files the one before wrote. answer()
 * and the request handler share m_answers under m_mutex, so a test can add answers while the
 * server thread serves. The destructor stops the server and joins its thread.
 */
#include "LoopbackTlsServer.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

#include <httplib.h>

#include <stdexcept>

namespace {

// Feeds input on standard input and closes it, so commands that read standard input see its end;
// throws with openssl's standard error when it does not finish within 30 seconds, crashes or exits
// with a nonzero code.
QByteArray openssl(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error("openssl " + arguments.join(u' ').toStdString()
            + " failed: " + process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput();
}

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as a failure, not only a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

} // namespace

LoopbackTlsServer::LoopbackTlsServer()
{
    // Every file lives in m_dir and goes with it.
    const auto path = [this](const char* name) { return m_dir.filePath(QString::fromLatin1(name)); };
    // A name of its own, so that authorities of two servers never stand for each other.
    const QString tag = QString::number(QRandomGenerator::global()->generate64(), 16);
    // Signs a request with an issuer's certificate and key, for one day and with a random serial;
    // the extensions go through one extensions.cnf that each call rewrites, so calls must run one
    // after another.
    const auto sign = [&](const char* keyRequest, const char* issuer, const char* issuerKey, const char* extensions,
                          const char* out) {
        write(path("extensions.cnf"), extensions);
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path(keyRequest),
            QStringLiteral("-CA"), path(issuer), QStringLiteral("-CAkey"), path(issuerKey),
            QStringLiteral("-set_serial"), QString::number(QRandomGenerator::global()->bounded(1, 1 << 30)),
            QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-extfile"), path("extensions.cnf"),
            QStringLiteral("-out"), path(out)});
    };
    // A new unencrypted RSA key and a certificate request for the subject.
    const auto newKey = [&](const QString& subject, const char* key, const char* out) {
        openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
            QStringLiteral("-nodes"), QStringLiteral("-subj"), subject, QStringLiteral("-keyout"), path(key),
            QStringLiteral("-out"), path(out)});
    };

    // The self-signed root, marked as an authority that may sign certificates.
    openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
        QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
        QStringLiteral("/O=Red Tevo pruebas/CN=Autoridad raiz ") + tag, QStringLiteral("-addext"),
        QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"), QStringLiteral("-keyout"), path("root.key"),
        QStringLiteral("-out"), path("root.pem")});
    const char* authority = "basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n";
    newKey(
        QStringLiteral("/O=Red Tevo pruebas/CN=Autoridad intermedia ") + tag, "intermediate.key", "intermediate.csr");
    sign("intermediate.csr", "root.pem", "root.key", authority, "intermediate.pem");
    newKey(QStringLiteral("/CN=127.0.0.1"), "server.key", "server.csr");
    sign("server.csr", "intermediate.pem", "intermediate.key",
        "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1\n", "server.pem");
    // What the server sends is the leaf followed by the intermediate; the root stays out, so a
    // client gets through only with rootFile() or chainFile().
    write(path("served.pem"), read(path("server.pem")) + read(path("intermediate.pem")));
    write(path("chain.pem"), read(path("intermediate.pem")) + read(path("root.pem")));

    // The pin is the public key taken out as PEM, turned into DER, digested with SHA-256 in binary
    // and encoded in Base64.
    const QByteArray publicKey = openssl({QStringLiteral("x509"), QStringLiteral("-in"), path("server.pem"),
        QStringLiteral("-pubkey"), QStringLiteral("-noout")});
    const QByteArray der
        = openssl({QStringLiteral("pkey"), QStringLiteral("-pubin"), QStringLiteral("-outform"), QStringLiteral("der")},
            publicKey);
    m_pin = QStringLiteral("sha256//")
        + QString::fromLatin1(
            openssl({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-binary")}, der).toBase64());

    // The temporary strings live until the end of the whole expression, so both c_str() pointers
    // stay valid during the constructor call.
    m_server = std::make_unique<httplib::SSLServer>(
        path("served.pem").toStdString().c_str(), path("server.key").toStdString().c_str());
    if (!m_server->is_valid()) {
        throw std::runtime_error("the TLS server did not take its certificate");
    }
    // GET and POST use the same table, so the method never changes the answer; an unknown path
    // gets 404.
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_answers.find(request.path);
        if (found == m_answers.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second.toStdString(), "text/xml");
    };
    m_server->Get(".*", serve);
    m_server->Post(".*", serve);
    // Binds to a free port that the system chooses; a value of zero or less means binding failed.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        throw std::runtime_error("the TLS server could not bind to 127.0.0.1");
    }
    // listen_after_bind() blocks on the new thread; waiting for is_running() keeps a test's first
    // request from racing the start-up.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) {
        std::this_thread::yield();
    }
}

LoopbackTlsServer::~LoopbackTlsServer()
{
    // stop() must come first: listen_after_bind() would not return otherwise, and join() would
    // wait forever.
    m_server->stop();
    m_thread.join();
}

void LoopbackTlsServer::answer(const std::string& path, const QByteArray& xml)
{
    const std::lock_guard lock(m_mutex);
    // A later answer for the same path replaces the earlier one.
    m_answers[path] = xml;
}

QByteArray LoopbackTlsServer::url(const std::string& path) const
{
    // The path is appended as it is, so it has to begin with "/".
    return "https://127.0.0.1:" + QByteArray::number(m_port) + QByteArray::fromStdString(path);
}
