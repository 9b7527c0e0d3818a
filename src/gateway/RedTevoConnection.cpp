/*
 * Checks that the public-services network answers before an operation. The binding is pointed at
 * the configured description and a Ping is sent, with the window shown busy when there is one. The
 * answer is then read back from the tree that the binding loaded into the shared reader. Each
 * outcome writes time-stamped lines to the operation log, and each failure also shows the support
 * message.
 */
#include "RedTevoConnection.h"

#include "BusyWindow.h"
#include "Dialogs.h"
#include "GatewayError.h"
#include "KPZws_servicios_v3.h"
#include "OperationLog.h"
#include "ResponseReader.h"

using namespace Qt::Literals::StringLiterals;

RedTevoConnection::RedTevoConnection(SoapBinding& HTTPRIO1_Servicios, ResponseReader& reader,
    OperationLog& meDetallesCS, Dialogs& dialogs, BusyHost* window)
    : m_binding(HTTPRIO1_Servicios)
    , m_reader(reader)
    , m_log(meDetallesCS)
    , m_dialogs(dialogs)
    , m_window(window)
{
}

bool RedTevoConnection::ValidaConexionConRedTevo(const QString& location)
{
    m_binding.setWsdlLocation(location);
    // Only GatewayError counts as no answer; any other exception leaves the lambda and the check.
    const auto ping = [this] {
        try {
            KPZws_servicios_v3::INTEGRACIONSP(m_binding).Ping();
            return true;
        } catch (const GatewayError&) {
            return false;
        }
    };
    const bool answered = m_window != nullptr ? BusyWindow::during(*m_window, ping) : ping();
    if (!answered) {
        m_log.appendLine(m_reader.hora() + u"Sistema no disponible"_s);
        m_dialogs.showMessage(kSupportMessage);
        return false;
    }
    // This works because the binding has parsed the Ping answer into the reader before returning.
    // It passes only when the first child node of the Body is labelled Pong.
    if (m_reader.valornodo(u"SOAP-ENV:Body"_s) != u"Pong"_s) {
        m_log.appendLine(m_reader.hora() + u"Sistema no disponible"_s);
        m_dialogs.showMessage(u"No se puede realizar la conexión con Red Tevo. \r\n"_s + kSupportMessage);
        return false;
    }
    m_log.appendLine(m_reader.hora() + u"Procesando"_s);
    m_log.appendLine(m_reader.hora() + u"Conexión exitosa"_s);
    return true;
}
