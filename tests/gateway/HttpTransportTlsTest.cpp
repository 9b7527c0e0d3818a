// Certificates are checked unless the station says otherwise, against a real TLS server on
// loopback with certificates made for the test.
#include "GatewayError.h"
#include "HttpTransport.h"
#include "LoopbackTlsServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class HttpTransportTls : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new LoopbackTlsServer();
        server->answer("/wsdl", "<definitions/>");
    }

    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static LoopbackTlsServer* server;
};

LoopbackTlsServer* HttpTransportTls::server = nullptr;

// An authority installed in the system's certificate store as an administrator installs one (a
// PEM file under /usr/local/share/ca-certificates, then update-ca-certificates), and taken out
// again, with the store rebuilt, however the test ends.
class InstalledAuthority {
public:
    explicit InstalledAuthority(const QString& pem)
        : m_path(u"/usr/local/share/ca-certificates/redtevo-prueba-%1.crt"_s.arg(QCoreApplication::applicationPid()))
    {
        m_installed = QFile::copy(pem, m_path) && update({});
    }

    ~InstalledAuthority()
    {
        QFile::remove(m_path);
        // --fresh also drops the links the removed file left in /etc/ssl/certs.
        update({u"--fresh"_s});
    }

    InstalledAuthority(const InstalledAuthority&) = delete;
    InstalledAuthority& operator=(const InstalledAuthority&) = delete;

    bool installed() const { return m_installed; }
    const QByteArray& output() const { return m_output; }

private:
    bool update(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(u"/usr/sbin/update-ca-certificates"_s, arguments);
        const bool finished = process.waitForFinished(60000);
        m_output += process.readAll();
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString m_path;
    bool m_installed = false;
    QByteArray m_output;
};

} // namespace

TEST_F(HttpTransportTls, OnlyAVerifiedOrChosenCertificateIsTrusted)
{
    ASSERT_GT(server->port(), 0);
    const struct {
        QString caFile;
        QString pinnedKey;
        bool acceptUnverified;
        bool answers;
    } cases[] = {
        {{}, {}, false, false},
        {server->rootFile(), {}, false, true},
        {{}, server->pinnedPublicKey(), false, true},
        {{}, u"sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="_s, false, false},
        {{}, {}, true, true},
    };
    for (const auto& c : cases) {
        TransportSettings settings;
        settings.caFile = c.caFile;
        settings.pinnedPublicKey = c.pinnedKey;
        settings.acceptUnverifiedCertificates = c.acceptUnverified;
        HttpTransport transport(settings);
        const std::string label
            = (c.caFile + u" | "_s + c.pinnedKey).toStdString() + (c.acceptUnverified ? " | S" : "");
        try {
            EXPECT_EQ(transport.get(server->url("/wsdl")).body, QByteArray("<definitions/>")) << label;
            EXPECT_TRUE(c.answers) << label;
        } catch (const GatewayError& error) {
            EXPECT_FALSE(c.answers) << label << ": " << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(u"ArchivoCA"_s)) << error.text().toStdString();
        }
    }
}

// The network's chain is installed as one file, as networks hand it out. Its own server, with
// authorities nobody else uses, keeps the other tests' "not trusted" cases true meanwhile.
TEST(HttpTransportSystemStore, AnAuthorityTheSystemTrustsNeedsNoArchivoCA)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "installing an authority in the system's certificate store needs root";
    }
    LoopbackTlsServer network;
    network.answer("/wsdl", "<definitions/>");
    try {
        HttpTransport().get(network.url("/wsdl"));
        FAIL() << "the authority is not installed yet";
    } catch (const GatewayError& error) {
        EXPECT_TRUE(error.text().contains(u"ArchivoCA"_s)) << error.text().toStdString();
    }

    const InstalledAuthority authority(network.chainFile());
    ASSERT_TRUE(authority.installed()) << authority.output().toStdString();
    try {
        EXPECT_EQ(HttpTransport().get(network.url("/wsdl")).body, QByteArray("<definitions/>"));
    } catch (const GatewayError& error) {
        FAIL() << error.text().toStdString();
    }
}
