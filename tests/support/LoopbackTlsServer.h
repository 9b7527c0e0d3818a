#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class SSLServer;
}

// An HTTPS server on a free port of 127.0.0.1, with certificates made for it alone: a root
// authority of its own, an intermediate one, and the server's certificate for 127.0.0.1, sent
// with the intermediate as networks send theirs. It answers GET and POST on the paths it is
// given with the XML it is given.
class LoopbackTlsServer {
public:
    LoopbackTlsServer();
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    void answer(const std::string& path, const QByteArray& xml);
    int port() const { return m_port; }
    // "https://127.0.0.1:<port><path>"
    QByteArray url(const std::string& path) const;

    // The root authority alone (PEM), as a station names it in ArchivoCA.
    QString rootFile() const { return m_dir.filePath(QStringLiteral("root.pem")); }
    // Intermediate and root in one PEM file, as a network hands out its chain.
    QString chainFile() const { return m_dir.filePath(QStringLiteral("chain.pem")); }
    // "sha256//" + Base64 of the SHA-256 of the server's public key, as LlavePublica holds it.
    QString pinnedPublicKey() const { return m_pin; }

private:
    QTemporaryDir m_dir;
    QString m_pin;
    std::mutex m_mutex;
    std::map<std::string, QByteArray> m_answers;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};
