/*
 * Sends HTTP requests through one libcurl easy handle that each HttpTransport owns and reuses.
 * get() and post() set the method, the headers and the connection-reuse options. perform() then
 * applies the time-outs, the certificate rules and a cap on the answer size, runs the request and
 * turns every failure into a GatewayError. Options stay on the handle between calls, so each entry
 * point resets the ones it does not share with the others.
 */
#include "HttpTransport.h"

#include "GatewayError.h"

#include <curl/curl.h>

namespace {

struct Reception {
    QByteArray body;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t receive(char* data, size_t size, size_t count, void* context)
{
    auto* reception = static_cast<Reception*>(context);
    const size_t bytes = size * count;
    // Example: with a limit of 1,048,576 bytes and 1,000,000 already held, a 60,000-byte chunk is
    // refused whole and the transfer stops.
    if (reception->body.size() + static_cast<qint64>(bytes) > reception->limit) {
        reception->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    reception->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

QString reasonFor(CURLcode code, const char* detail, const TransportSettings& settings)
{
    // Uses the error buffer's text when libcurl filled it, and libcurl's generic text for the code
    // otherwise.
    const QString text = QString::fromUtf8(*detail != '\0' ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El servicio no respondió a tiempo (%1 s; ajuste TiempoRespuesta en la sección "
                              "[Red] de datos.ini): %2")
            .arg(settings.callTimeoutSeconds)
            .arg(text);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return QStringLiteral("No se pudo verificar el certificado del servicio: %1. Si la red usa un certificado "
                              "propio, indique su autoridad en ArchivoCA o su llave en LlavePublica, sección [Red] "
                              "de datos.ini.")
            .arg(text);
    default:
        return QStringLiteral("No se pudo comunicar con el servicio: %1").arg(text);
    }
}

} // namespace

HttpTransport::HttpTransport(TransportSettings settings)
    : m_settings(std::move(settings))
{
    // A function-local static runs the global set-up once per process, when the first transport is
    // built.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    m_curl = curl_easy_init();
}

HttpTransport::~HttpTransport()
{
    curl_easy_cleanup(m_curl);
}

HttpTransport::Answer HttpTransport::get(const QByteArray& url)
{
    curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
    // The handle keeps options from the last call; these lines undo a post's headers and its
    // own-connection rule.
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, 0L);
    return perform(url);
}

HttpTransport::Answer HttpTransport::post(
    const QByteArray& url, const QByteArray& body, const QList<QByteArray>& headers, bool ownConnection)
{
    curl_slist* list = nullptr;
    for (const QByteArray& header : headers) {
        list = curl_slist_append(list, header.constData());
    }
    // libcurl would announce large bodies with "Expect: 100-continue"; the network never needs it.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    // libcurl sends a request again, unasked, when a reused connection drops before any answer.
    // For a sale or a payment the network may have taken it already: such a request gets a
    // connection of its own, which libcurl never retries.
    curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, ownConnection ? 1L : 0L);
    curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, ownConnection ? 1L : 0L);
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, list);
    // Frees the header list on every way out of post, exceptions included.
    struct Free {
        curl_slist* list;
        ~Free() { curl_slist_free_all(list); }
    } free {list};
    Answer answer = perform(url);
    // Detaches the list from the handle before it is freed, so the next call cannot reach it.
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, nullptr);
    return answer;
}

HttpTransport::Answer HttpTransport::perform(const QByteArray& url)
{
    Reception reception;
    reception.limit = m_settings.maxAnswerBytes;
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, detail);
    // Keeps libcurl from using signals for its time-outs.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_settings.connectTimeoutSeconds));
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, static_cast<long>(m_settings.callTimeoutSeconds));
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, "RedTevo/" REDTEVO_VERSION);
    // A pinned key identifies the network by itself, so a self-signed certificate needs no authority.
    const bool verify = !m_settings.acceptUnverifiedCertificates && m_settings.pinnedPublicKey.isEmpty();
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, verify ? 1L : 0L);
    // The value 2 makes libcurl check that the certificate names the host.
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, verify ? 2L : 0L);
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();
    const QByteArray pin = m_settings.pinnedPublicKey.toLatin1();
    // Without a file of its own the station trusts the system's authorities: libcurl's built-in
    // bundle, which passing it no file at all (a null one) would switch off.
    if (!caFile.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, caFile.constData());
    }
    // A null pin clears the option on the handle.
    curl_easy_setopt(m_curl, CURLOPT_PINNEDPUBLICKEY, pin.isEmpty() ? nullptr : pin.constData());

    const CURLcode code = curl_easy_perform(m_curl);
    // The error buffer lives on this stack frame, so the handle must stop pointing at it before
    // the function returns.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, nullptr);
    // This is checked before the code, because a refused chunk ends the transfer with a libcurl
    // write error. A limit of 2,097,152 reads "2 MB"; a limit of 1,500,000 reads "1500000 bytes".
    if (reception.tooLarge) {
        const qint64 limit = m_settings.maxAnswerBytes;
        throw GatewayError(QStringLiteral("La respuesta del servicio excede el tamaño permitido (%1).")
                               .arg(limit % (1024 * 1024) == 0 ? QStringLiteral("%1 MB").arg(limit / (1024 * 1024))
                                                               : QStringLiteral("%1 bytes").arg(limit)));
    }
    if (code != CURLE_OK) {
        throw GatewayError(reasonFor(code, detail, m_settings));
    }
    Answer answer;
    // An HTTP error status is not thrown here; it comes back in the answer for the caller to
    // judge.
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = std::move(reception.body);
    return answer;
}
