#pragma once

#include "RequestLog.h"
#include "ScriptedAnswers.h"
#include "ServiceContract.h"

#include <httplib.h>

class PaymentNetwork;

// HTTP on 127.0.0.1: each service's description (GET) and its SOAP endpoint (POST) at the
// network's paths, and the admin endpoint under /admin/ with which tests script the next
// answers, set the shape of the answers, read the recorded requests and the network's ledger,
// and reset the network.
class SandboxServer {
public:
    explicit SandboxServer(PaymentNetwork& network);

    // Port 0 takes one the system picks. Returns the port bound, or -1.
    int bind(int port);
    // Serves until stop(); blocks, so it runs on a thread of its own.
    bool listen();
    bool isRunning() const { return m_server.is_running(); }
    void stop() { m_server.stop(); }

private:
    void serveDescription(
        const ServiceContract& contract, const httplib::Request& request, httplib::Response& response);
    void serveOperation(const ServiceContract& contract, const httplib::Request& request, httplib::Response& response);
    // True when the script wrote the answer; a delay alone leaves it to the network.
    bool answerAsScripted(const ScriptedAnswers::Script& script, const ServiceContract& contract,
        const httplib::Request& request, httplib::Response& response);
    void record(const httplib::Request& request);

    void scriptNext(const httplib::Request& request, httplib::Response& response);
    void setShape(const httplib::Request& request, httplib::Response& response);
    void listRequests(httplib::Response& response) const;
    void showLedger(httplib::Response& response);
    // "?keepLedger=1" keeps what the network recorded and charged.
    void reset(const httplib::Request& request, httplib::Response& response);

    PaymentNetwork& m_network;
    ScriptedAnswers m_scripts;
    RequestLog m_log;
    httplib::Server m_server;
};
