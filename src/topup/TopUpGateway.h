#pragma once

#include "KPZws_recargas.h"

class BusyHost;
class DataSet;
class Dialogs;
class OperationLog;
class ResponseReader;
class SoapBinding;
struct TopUpAnswer;

// The top-up service as the steps reach it: the connection check that precedes every operation,
// then ProcesoGeneral, with the window busy while either is asked.
class TopUpGateway {
public:
    TopUpGateway(SoapBinding& HTTPRIO1, ResponseReader& reader, const DataSet& TConfig, Dialogs& dialogs,
        BusyHost& window, OperationLog& log);

    // The service's Ping at RED_TEVO_URL_CONEXION must answer "Pong" as the first thing in the
    // body; otherwise the log says so and the cashier gets the support message.
    bool connectionAnswers();
    // The answer to `request`, read from the top-up tree.
    TopUpAnswer ProcesoGeneral(
        const KPZws_recargas::tipoSeguridad& security, const KPZws_recargas::tipoTransaccion& request);

private:
    void log(const QString& line);

    SoapBinding& m_binding;
    ResponseReader& m_reader;
    const DataSet& m_config;
    Dialogs& m_dialogs;
    BusyHost& m_window;
    OperationLog& m_log;
};
