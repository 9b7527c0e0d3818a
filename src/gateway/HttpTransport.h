#pragma once

#include "TransportSettings.h"

#include <QByteArray>
#include <QList>

using CURL = void;

// HTTP over one reused libcurl handle, with the station's time-outs and certificate rules.
// Every failure to get an answer is a GatewayError with a text for the cashier and the reason.
class HttpTransport {
public:
    struct Answer {
        long status = 0;
        QByteArray body;
    };

    explicit HttpTransport(TransportSettings settings = {});
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    const TransportSettings& settings() const { return m_settings; }
    Answer get(const QByteArray& url);
    // `ownConnection`: for requests that must reach the server at most once (see post()).
    Answer post(const QByteArray& url, const QByteArray& body, const QList<QByteArray>& headers, bool ownConnection);

private:
    Answer perform(const QByteArray& url);

    TransportSettings m_settings;
    CURL* m_curl = nullptr;
};
