/*
 * Wraps the two service calls the steps use, Ping and ProcesoGeneral. Each one runs inside
 * BusyWindow::during, so the window looks busy while it waits. Each one leaves its answer in the
 * shared ResponseReader, where the results are then read.
 */
#include "TopUpGateway.h"

#include "BusyWindow.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "OperationLog.h"
#include "RedTevoConnection.h"
#include "RedTevoError.h"
#include "ResponseReader.h"
#include "TopUpAnswer.h"

using namespace Qt::Literals::StringLiterals;

TopUpGateway::TopUpGateway(SoapBinding& HTTPRIO1, ResponseReader& reader, const DataSet& TConfig, Dialogs& dialogs,
    BusyHost& window, OperationLog& log)
    : m_binding(HTTPRIO1)
    , m_reader(reader)
    , m_config(TConfig)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_log(log)
{
}

void TopUpGateway::log(const QString& line)
{
    // Each line gets the reader's hora() prefix.
    m_log.appendLine(m_reader.hora() + line);
}

bool TopUpGateway::connectionAnswers()
{
    log(u"Verificando conexión"_s);
    // The binding is pointed again at the configured URL on every check.
    m_binding.setWsdlLocation(m_config.fieldByName(u"RED_TEVO_URL_CONEXION"_s).asString());
    const bool answered = BusyWindow::during(m_window, [this] {
        try {
            KPZws_recargas::TevoIntegraQUIRANTE(m_binding).Ping();
            return true;
        } catch (const RedTevoError&) {
            return false;
        }
    });
    // Only "Pong" as the first thing in the body, in that case, tells the service is there.
    if (!answered || m_reader.valornodo(u"SOAP-ENV:Body"_s) != u"Pong"_s) {
        log(u"Sistema no disponible"_s);
        m_dialogs.showMessage(RedTevoConnection::kSupportMessage);
        return false;
    }
    log(u"Conexión exitosa"_s);
    return true;
}

TopUpAnswer TopUpGateway::ProcesoGeneral(
    const KPZws_recargas::tipoSeguridad& security, const KPZws_recargas::tipoTransaccion& request)
{
    // A RedTevoError is not caught here; it reaches the caller before anything is read.
    BusyWindow::during(
        m_window, [&] { KPZws_recargas::TevoIntegraQUIRANTE(m_binding).ProcesoGeneral(security, request); });
    return TopUpAnswer::read(m_reader);
}
