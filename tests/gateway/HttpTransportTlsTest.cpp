// Certificates are checked unless the station says otherwise, against a real TLS server on
// loopback with a certificate made for the test.
#include "GatewayError.h"
#include "HttpTransport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray openssl(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(u"openssl"_s, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

class HttpTransportTls : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir();
        certificate = dir->filePath(u"cert.pem"_s);
        const QString key = dir->filePath(u"key.pem"_s);
        openssl({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"1"_s, u"-subj"_s,
            u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, key, u"-out"_s,
            certificate});
        const QByteArray publicKey = openssl({u"x509"_s, u"-in"_s, certificate, u"-pubkey"_s, u"-noout"_s});
        const QByteArray der = openssl({u"pkey"_s, u"-pubin"_s, u"-outform"_s, u"der"_s}, publicKey);
        pin = u"sha256//"_s + QString::fromLatin1(openssl({u"dgst"_s, u"-sha256"_s, u"-binary"_s}, der).toBase64());

        server = new httplib::SSLServer(certificate.toStdString().c_str(), key.toStdString().c_str());
        server->Get("/wsdl", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<definitions/>", "text/xml");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = new std::thread([] { server->listen_after_bind(); });
        while (!server->is_running()) {
            std::this_thread::yield();
        }
    }

    static void TearDownTestSuite()
    {
        server->stop();
        thread->join();
        delete thread;
        delete server;
        delete dir;
    }

    static QByteArray url() { return QByteArray("https://127.0.0.1:") + QByteArray::number(port) + "/wsdl"; }

    static QTemporaryDir* dir;
    static QString certificate;
    static QString pin;
    static httplib::SSLServer* server;
    static std::thread* thread;
    static int port;
};

QTemporaryDir* HttpTransportTls::dir = nullptr;
QString HttpTransportTls::certificate;
QString HttpTransportTls::pin;
httplib::SSLServer* HttpTransportTls::server = nullptr;
std::thread* HttpTransportTls::thread = nullptr;
int HttpTransportTls::port = 0;

} // namespace

TEST_F(HttpTransportTls, OnlyAVerifiedOrChosenCertificateIsTrusted)
{
    ASSERT_GT(port, 0);
    const struct {
        QString caFile;
        QString pinnedKey;
        bool acceptUnverified;
        bool answers;
    } cases[] = {
        {{}, {}, false, false},
        {certificate, {}, false, true},
        {{}, pin, false, true},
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
            EXPECT_EQ(transport.get(url()).body, QByteArray("<definitions/>")) << label;
            EXPECT_TRUE(c.answers) << label;
        } catch (const GatewayError& error) {
            EXPECT_FALSE(c.answers) << label << ": " << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(u"ArchivoCA"_s)) << error.text().toStdString();
        }
    }
}
