#pragma once

#include <QString>

class BusyHost;
class Dialogs;
class OperationLog;
class ResponseReader;
class SoapBinding;

// The check that precedes every public-service operation: the services' Ping must answer
// "Pong" as the first thing in the SOAP body.
class RedTevoConnection {
public:
    // What the cashier is told whenever the network cannot be reached or answers nonsense.
    static inline const QString kSupportMessage
        = QStringLiteral("Revise su conexión a internet y vuelva a intentarlo, \r\n"
                         "en caso de que su internet funcione correctemente comuníquese \r\n"
                         "con el departamento de soporte de Red Tevo al 2000-0000");

    // With a window, it looks busy while the Ping is asked.
    RedTevoConnection(SoapBinding& HTTPRIO1_Servicios, ResponseReader& reader, OperationLog& meDetallesCS,
        Dialogs& dialogs, BusyHost* window = nullptr);

    // `location` is RED_TEVO_URL_CONEXION2 of the configuration row.
    bool ValidaConexionConRedTevo(const QString& location);

private:
    SoapBinding& m_binding;
    ResponseReader& m_reader;
    OperationLog& m_log;
    Dialogs& m_dialogs;
    BusyHost* m_window;
};
