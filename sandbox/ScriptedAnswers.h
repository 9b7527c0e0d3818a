#pragma once

#include <QJsonObject>

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

// Answers a test asks for in advance, each for the next request that matches it: the exact
// bytes to send, a SOAP fault, an HTTP error status, a delay, a dropped connection, a body
// that is not XML, or an answer lost on its way back: the network applies the operation and
// the connection drops before the till hears of it. Requests that match no script get the
// network's own answer.
class ScriptedAnswers {
public:
    enum class Kind { Normal, Raw, Fault, HttpStatus, Drop, Malformed, DropAfterApplying };

    struct Script {
        // A SOAP operation, "*" for any SOAP operation, or "wsdl" for a service description.
        std::string operation;
        // "recargas" or "servicios"; empty for either.
        std::string service;
        Kind kind = Kind::Normal;
        std::chrono::milliseconds delay {0};
        std::string raw;
        int status = 200;
        std::string contentType;
        std::string faultCode;
        std::string faultString;
    };

    // Throws std::invalid_argument with the reason when the object is not a script.
    static Script parse(const QJsonObject& object);

    void add(Script script);
    // What a request for a service description is matched as.
    static constexpr const char* kDescription = "wsdl";

    // Takes the first queued script that matches the request's operation (empty when the
    // body names none) and service.
    std::optional<Script> take(const std::string& operation, const std::string& service);
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<Script> m_scripts;
};
