/*
 * Builds the public-service flow on top of the station fixture and drives it as a cashier would.
 * makeFlows creates ServiceOperations from the station's parts and this suite's SOAP binding, then
 * points the scripted window at the operations, the confirmation dialog and the reader. enter sets
 * each combo box and fires its change handler, and process then presses Procesar. The rest reads
 * back or scripts the network side: sent parses the requests the simulator received into
 * path/value maps, row reads the newest journal row of a kind, and scriptAnswer queues whole SOAP
 * answers that item and queryAnswer help assemble.
 */
#include "ServiceFlowSuite.h"

#include "KPZws_servicios_v3.h"

#include <QJsonObject>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

// gtest picks up this overload, so QString values in failed expectations print as quoted UTF-8
// text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

const QDateTime ServiceFlowSuite::kNow(QDate(2026, 12, 12), QTime(10, 20, 30));

ServiceFlowSuite::ServiceFlowSuite(const QDateTime& now)
    : StationFlowSuite(now)
    , binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader)
{
}

// Only the operations object is released here; makeFlows gives the window fresh pointers each time
// it rebuilds it.
void ServiceFlowSuite::dropFlows()
{
    operations.reset();
}

void ServiceFlowSuite::makeFlows()
{
    // The station parts are passed dereferenced, so they must already exist when this runs; the
    // window's pointers are set only once operations exists.
    operations = std::make_unique<ServiceOperations>(window,
        ServiceOperations::Parts {
            *datos, *session, *cashJournal, *pending, *confirmation, binding, reader, dialogs, clock, formats});
    window.confirmation = confirmation.get();
    window.operations = operations.get();
    window.reader = &reader;
}

// The order matters: a service change refills the key types and selects the first, and a key-type
// change empties the key, so the key goes in last or it would be lost.
void ServiceFlowSuite::enter(int operation, int service, int keyType, const QString& key)
{
    form().cmbOperacionCS = operation;
    operations->entry().cmbOperacionCSChange();
    form().cmbServicioCS = service;
    operations->entry().cmbServicioCSChange();
    form().cmbTipoLlaveCS = keyType;
    operations->entry().cmbTipoLlaveCSChange();
    form().edLlaveCS = key;
}

void ServiceFlowSuite::process(int operation, int service, int keyType, const QString& key)
{
    enter(operation, service, keyType, key);
    operations->btnProcesarCSClick();
}

void ServiceFlowSuite::payIceTelephone(const QString& key)
{
    window.answer = ScriptedServicesWindow::Answer::Confirm;
    process(ServicesForm::kPagarFactura, 0, 0, key);
}

void ServiceFlowSuite::reverseLastPayment(const QString& key)
{
    window.answer = ScriptedServicesWindow::Answer::Confirm;
    process(ServicesForm::kReversion, 0, 0, key);
}

// Only POST requests whose SOAPAction header ends in the operation's name and a closing quote are
// kept. Each element below the operation element is recorded by its slash-joined path, first with
// an empty value, so an element sent empty still appears; text is appended because the reader may
// split it. For example <ReversarServicio><InfoServicio><Llave>24451010</Llave> gives
// "InfoServicio/Llave" = "24451010".
QList<ServiceFlowSuite::SentRequest> ServiceFlowSuite::sent(const QString& operation)
{
    QList<SentRequest> found;
    for (const auto& request : sandbox->requests()) {
        if (request.method != u"POST"_s || !request.header(u"SOAPAction"_s).endsWith(operation + u'"')) {
            continue;
        }
        SentRequest one {operation, {}};
        QXmlStreamReader xml(request.body);
        QStringList path;
        bool inside = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (inside) {
                    path.append(xml.name().toString());
                    one.values.insert(path.join(u'/'), QString());
                }
                // inside is set only after the check, so the operation element itself never
                // becomes part of a path.
                inside = inside || xml.name() == operation;
            } else if (xml.isCharacters() && !path.isEmpty()) {
                one.values[path.join(u'/')] += xml.text();
            } else if (xml.isEndElement() && !path.isEmpty()) {
                path.removeLast();
            }
        }
        found.append(one);
    }
    return found;
}

QHash<QString, QString> ServiceFlowSuite::row(const QString& kind, const QStringList& columns) const
{
    // Newest means the highest CONSECUTIVO_TRANSACCION of that TIPO_TRANSACCION.
    const FieldRow values = database->readOne(u"select first 1 "_s + columns.join(u", "_s)
        + u" from SERVICIOS_REDTEVO where TIPO_TRANSACCION = '"_s + kind
        + u"' order by CONSECUTIVO_TRANSACCION desc"_s);
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // NULL becomes "<NULL>" so a column never written can be told from one holding an empty
        // string.
        found.insert(columns[i], values.at(i).isNull() ? u"<NULL>"_s : values.at(i).asString());
    }
    return found;
}

void ServiceFlowSuite::scriptAnswer(const QString& operation, const QString& outputs)
{
    // Both %1 take the operation's name, so its answer element is, for example,
    // ReversarServiciosResponse for "ReversarServicios".
    sandbox->scriptNext(QJsonObject {{u"operation"_s, operation}, {u"service"_s, u"servicios"_s},
        {u"raw"_s,
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><%1Response "
            "xmlns=\"http://ws.redtevo.cr/TEVO-kpzIntegraSP/\">%2</%1Response></SOAP-ENV:Body>"
            "</SOAP-ENV:Envelope>"_s.arg(operation, outputs)}});
}

QString ServiceFlowSuite::item(const QString& name, const QString& value)
{
    return u"<Item><Nombre>%1</Nombre><Valor>%2</Valor><Tipo/><Etiqueta/><Formato/></Item>"_s.arg(name, value);
}

QString ServiceFlowSuite::queryAnswer(const QString& servicio, const QString& codigo, const QString& monto)
{
    // %2 appears twice, so code "60" also gives the description "Respuesta 60"; the telephone,
    // receipt and the period and billing-month items are fixed.
    return u"<Servicio>%1</Servicio><TipoLlave>7</TipoLlave><Llave>24451010</Llave><ErrorCodigo>%2</ErrorCodigo>"
           "<ErrorDes>Respuesta %2</ErrorDes><InfoAdicional/><infoServicios><ServicioConsultado>"
           "<Servicio>25</Servicio><Nombre>Carlos Alberto Mora Vargas</Nombre><Recibos><Recibo>"
           "<LlavePago>ICE-24451010-202603</LlavePago><Numero>25202603002</Numero><Moneda>CRC</Moneda>"
           "<Monto>%3</Monto><Adicional>%4</Adicional></Recibo></Recibos></ServicioConsultado>"
           "</infoServicios>"_s.arg(
               servicio, codigo, monto, item(u"periodo"_s, u"202603"_s) + item(u"MesCobro"_s, u"03"_s));
}
