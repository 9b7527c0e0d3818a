// The real redtevo-sandbox over real HTTP: its service descriptions, its answers read the way
// the till reads them, its record of the day, and the answers tests script through it.
#include "SandboxProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <httplib.h>
#include <pugixml.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The public-services network answers success as "00" (any whole number 0 passes the till's test).
constexpr const char* kServiceSuccess = "00";

// The SOAPAction of each call is its namespace followed by the operation name, which the
// description test also expects of every binding.
const std::string kTopUpPath = "/kpzIntegraTEVOQUIRANTE/KPZws";
const std::string kServicesPath = "/kpzIntegraSP/KPZws";
const std::string kTopUpNamespace = "http://ws.redtevo.cr/TEVO-QUIRANTE/";
const std::string kServicesNamespace = "http://ws.redtevo.cr/TEVO-kpzIntegraSP/";

// name is both the suffix of the parameterised tests' names and what PrintTo shows. serviceAndPort
// is looked up as both the description's service name and the port name under it.
struct Service {
    const char* name;
    std::string path;
    std::string targetNamespace;
    const char* serviceAndPort;
};
const Service kTopUp {"recargas", kTopUpPath, kTopUpNamespace, "TevoIntegraQUIRANTE"};
const Service kServices {"servicios", kServicesPath, kServicesNamespace, "Voru"};

// gtest prints a parameter through this on failure; printing only the name keeps messages short.
void PrintTo(const Service& service, std::ostream* out)
{
    *out << service.name;
}

// Strips everything up to the last colon, so "SOAP-ENV:Body" gives "Body" and an unprefixed name
// is returned whole.
std::string localName(const pugi::xml_node& node)
{
    const std::string name = node.name();
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Finds the first element child by local name, so the lookup ignores whatever prefix the answer
// uses. With no match it returns a null node, whose pugixml accessors yield empty values instead
// of failing.
pugi::xml_node child(const pugi::xml_node& parent, const std::string& local)
{
    for (const pugi::xml_node& node : parent.children()) {
        if (node.type() == pugi::node_element && localName(node) == local) {
            return node;
        }
    }
    return {};
}

// Folds only ASCII a to z; accented letters such as "Ú" stay as written, so names carrying them
// must match exactly.
std::string upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// An answer as the till sees it: the parsed document and, like the till's response tree, its
// labels in tree order (element names as written, texts; whitespace-only texts dropped).
struct Answer {
    // Stays 0 when no response arrived, so status checks fail instead of crashing.
    int status = 0;
    std::string contentType;
    std::string body;
    // Shared, so copies of an Answer keep the document alive for any pugi nodes taken from it.
    std::shared_ptr<pugi::xml_document> document = std::make_shared<pugi::xml_document>();
    // False until the body parses; labels are only built for a well-formed body.
    bool wellFormed = false;

    struct Label {
        std::string text;
        // Index in labels of the node's first element or text child, or -1 for a leaf or an empty
        // element.
        int firstChild = -1;
    };
    std::vector<Label> labels;

    pugi::xml_node envelope() const { return document->document_element(); }
    // The Body's first child is the operation's answer element, or a Fault.
    pugi::xml_node response() const { return child(envelope(), "Body").first_child(); }
    // Text of the named output directly under the answer element, matched by local name; empty
    // when absent.
    std::string output(const char* name) const { return child(response(), name).child_value(); }

    // Walks the tree depth first in document order, skipping comments and other node kinds. For
    // <E><B><R>Pong</R></B></E> it yields E, B, R, "Pong" with firstChild 1, 2, 3 and -1.
    void label(const pugi::xml_node& node)
    {
        const bool text = node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
        labels.push_back({text ? node.value() : node.name()});
        // An index, not a reference: the recursive push_backs can reallocate the vector and would
        // leave a reference dangling.
        const std::size_t index = labels.size() - 1;
        for (const pugi::xml_node& inner : node.children()) {
            if (inner.type() == pugi::node_element || inner.type() == pugi::node_pcdata
                || inner.type() == pugi::node_cdata) {
                if (labels[index].firstChild < 0) {
                    // The next label pushed is this child's own, so its index is the current size.
                    labels[index].firstChild = static_cast<int>(labels.size());
                }
                label(inner);
            }
        }
    }

    // The till's element reader on its services tree: the first node of that name (letters
    // a to z folded) that has a child gives its first child's label.
    std::string valornodo(const std::string& name) const
    {
        for (const Label& node : labels) {
            // Names compare with their prefixes as written, so "Monto" misses "ns1:Monto". An
            // empty element has no child label and is skipped, letting a later element of the same
            // name answer. A text label can also match by name, but a text never has children.
            if (upper(node.text) == upper(name) && node.firstChild >= 0) {
                return labels[static_cast<std::size_t>(node.firstChild)].text;
            }
        }
        return {};
    }

    // The till's item reader: the label two places after the first node of that name.
    std::string valorNodoChild(const std::string& name) const
    {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (upper(labels[i].text) == upper(name)) {
                // For <Item><Nombre>periodo</Nombre><Valor>202603</Valor></Item> the labels run
                // Item, Nombre, "periodo", Valor, "202603"; matching the text "periodo" at i gives
                // "202603" at i + 2. A match too close to the end gives an empty string.
                return i + 2 < labels.size() ? labels[i + 2].text : std::string();
            }
        }
        return {};
    }

    // What the item of that name holds, found by structure rather than by position.
    std::optional<std::string> itemValue(const std::string& name) const
    {
        // XPath on local-name() finds items under any prefix. Unlike the till's readers, the
        // Nombre comparison here is exact and case-sensitive.
        for (const pugi::xpath_node& item : document->select_nodes("//*[local-name()='Item']")) {
            if (child(item.node(), "Nombre").child_value() == name) {
                // An item with an empty Valor still counts as found, with an empty value.
                return std::string(child(item.node(), "Valor").child_value());
            }
        }
        return std::nullopt;
    }
};

// Accepts digits with at most one point and at least one digit: "12424.35" and ".5" pass, while
// "", ".", "1,000" and "-5" fail.
bool isAmount(const std::string& text)
{
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char c : text) {
        digits += (c >= '0' && c <= '9') ? 1 : 0;
        points += c == '.' ? 1 : 0;
    }
    // digits + points covering the whole size rejects any other character.
    return !text.empty() && digits + points == text.size() && points <= 1 && digits > 0;
}

// One simulator for the suite, back to its seed before every test.
SandboxProcess* sandbox = nullptr;

httplib::Client client()
{
    // A fresh client per request, aimed at whichever simulator the global points to at that
    // moment.
    httplib::Client client("127.0.0.1", sandbox->port());
    // Scripted delays in these tests stay well under this read timeout.
    client.set_read_timeout(std::chrono::seconds(10));
    return client;
}

Answer finish(const httplib::Result& result)
{
    Answer answer;
    // A failed request is recorded as a non-fatal failure and gives an empty Answer, so the test
    // continues and its own checks report what is missing.
    if (!result) {
        ADD_FAILURE() << "sin respuesta: " << httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.contentType = result->get_header_value("Content-Type");
    answer.body = result->body;
    // load_string's result converts to true only on a successful parse; malformed bodies leave
    // labels empty.
    answer.wellFormed = static_cast<bool>(answer.document->load_string(answer.body.c_str()));
    if (answer.wellFormed) {
        answer.label(answer.envelope());
    }
    return answer;
}

httplib::Result post(const Service& service, const std::string& operation, const std::string& parameters)
{
    // The operation element sits unprefixed in the service's namespace. Parameters are spliced in
    // unescaped, so callers pass ready-made XML.
    const std::string body = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                             R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
                             "<SOAP-ENV:Body><"
        + operation + " xmlns=\"" + service.targetNamespace + "\">" + parameters + "</" + operation
        + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // The SOAPAction header is the namespace plus the operation, in double quotes, sent as
    // text/xml.
    return client().Post(
        service.path, {{"SOAPAction", "\"" + service.targetNamespace + operation + "\""}}, body, "text/xml");
}

// Parameters default to empty, as a Ping needs.
Answer call(const Service& service, const std::string& operation, const std::string& parameters = {})
{
    return finish(post(service, operation, parameters));
}

// Services calls wrap the credentials in InfoSeguridad; the top-up transaction calls them
// Seguridad.
std::string security(const char* record = "InfoSeguridad")
{
    return std::string("<") + record + "><Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>Tevo2026</Clave></"
        + record + ">";
}

std::string transaction(
    const std::string& operacion, const std::string& telefono, const std::string& monto, const std::string& documento)
{
    // Servicio, Vendedor and Fecha are fixed, and Latitud and Longitud go empty. documento is the
    // till's own number by which a later Reconsulta finds the sale.
    return security("Seguridad") + "<Transaccion><Operacion>" + operacion
        + "</Operacion><Servicio>1</Servicio><Telefono>" + telefono + "</Telefono><Monto>" + monto
        + "</Monto><Vendedor>cajero1</Vendedor><Documento>" + documento
        + "</Documento><Fecha>12/03/2026</Fecha><Latitud></Latitud><Longitud></Longitud></Transaccion>";
}

Answer topUp(
    const std::string& operacion, const std::string& telefono, const std::string& monto, const std::string& documento)
{
    // operacion selects Recarga, Saldo or Reconsulta inside the single ProcesoGeneral operation.
    return call(kTopUp, "ProcesoGeneral", transaction(operacion, telefono, monto, documento));
}

Answer query(const std::string& servicio, const std::string& tipoLlave, const std::string& llave)
{
    // tipoLlave is the key type's code here, while a payment sends a key-type name instead.
    return call(kServices, "ConsultarServicio",
        "<InfoServicio><Servicio>" + servicio + "</Servicio><TipoLlave>" + tipoLlave + "</TipoLlave><Llave>" + llave
            + "</Llave></InfoServicio>" + security() + "<kpzRef></kpzRef>");
}

// The payment of the bill a query found, with the values the till takes from the query's answer.
std::string payment(const Answer& found, const std::string& tipoLlaveNombre, const std::string& referencia = "s1")
{
    // Servicio, Llave, LlavePago and Monto come through valornodo, so the payment carries whatever
    // the till's reader would take from that answer, and the bill's Monto is paid as TotalPago.
    // referencia is the till's own reference, which the ledger keeps as referenciaCaja.
    return "<InfoServicio><Servicio>" + found.valornodo("Servicio") + "</Servicio><TipoLlave>" + tipoLlaveNombre
        + "</TipoLlave><Llave>" + found.valornodo("Llave") + "</Llave><Identificador></Identificador><LlavePago>"
        + found.valornodo("LlavePago") + "</LlavePago><TotalPago>" + found.valornodo("Monto")
        + "</TotalPago><Referencia>" + referencia + "</Referencia></InfoServicio>" + security();
}

Answer pay(const Answer& found, const std::string& tipoLlaveNombre, const std::string& referencia = "s1")
{
    return call(kServices, "PagarServicio", payment(found, tipoLlaveNombre, referencia));
}

Answer balances()
{
    return call(kServices, "ConsultarSaldo", security() + "<kpzRef></kpzRef>");
}

std::string servicesBalance()
{
    // The first Valor with content in the balance answer: the balance that payments draw on.
    return balances().valornodo("Valor");
}

class SandboxTest : public testing::Test {
protected:
    // One simulator process per suite, shared through the global the helpers read.
    static void SetUpTestSuite() { sandbox = new SandboxProcess(); }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    // Each test starts from the seed, so exact balances such as 250000.00 for top-ups and
    // 750000.00 for services hold at the start of every test.
    void SetUp() override { sandbox->reset(); }
};

// --- Service descriptions ---------------------------------------------------------------

class SandboxDescriptionTest : public SandboxTest, public testing::WithParamInterface<Service> { };

TEST_P(SandboxDescriptionTest, IsCompleteAndPointsBackAtTheSimulator)
{
    const Service& service = GetParam();
    const std::string location
        = (service.path == kTopUpPath ? sandbox->topUpWsdlLocation() : sandbox->servicesWsdlLocation()).toStdString();
    const Answer description = finish(client().Get(location.substr(location.find('/', 7))));
    ASSERT_EQ(description.status, 200);
    ASSERT_TRUE(description.wellFormed) << description.body;
    const pugi::xml_node definitions = description.envelope();
    EXPECT_EQ(std::string(definitions.attribute("targetNamespace").value()), service.targetNamespace);

    const pugi::xml_node port = child(definitions, "service").find_child_by_attribute("name", service.serviceAndPort);
    EXPECT_EQ(std::string(child(definitions, "service").attribute("name").value()), service.serviceAndPort);
    EXPECT_EQ(std::string(child(port, "address").attribute("location").value()),
        sandbox->baseUrl().toStdString() + service.path);

    // Every operation is bound with its SOAPAction, and every message names a declared element
    // whose declared types exist: what an ordinary SOAP client needs to call it.
    const pugi::xml_node schema = child(child(definitions, "types"), "schema");
    // Keys join the schema node's local name and its name attribute, such as "complexType:X" or
    // "element:Y". Lookups go through operator[], which inserts false for an undeclared name, so a
    // missing declaration fails the expectation.
    std::map<std::string, bool> declared;
    for (const pugi::xml_node& node : schema.children()) {
        declared[localName(node) + ":" + node.attribute("name").value()] = true;
    }
    for (const pugi::xpath_node& typed : schema.select_nodes(".//*[@type]")) {
        const std::string type = typed.node().attribute("type").value();
        // Only types in the service's own tns namespace are checked; built-in types such as string
        // are skipped.
        if (type.rfind("tns:", 0) == 0) {
            EXPECT_TRUE(declared["complexType:" + type.substr(4)]) << type;
        }
    }
    std::vector<std::string> operations;
    for (const pugi::xml_node& operation : child(definitions, "portType").children()) {
        operations.push_back(operation.attribute("name").value());
    }
    // The comparison is of vectors, so portType must list the operations in exactly this order.
    const std::vector<std::string> expected = service.path == kTopUpPath
        ? std::vector<std::string> {"Ping", "ProcesoGeneral"}
        : std::vector<std::string> {"ReversarServicio", "ReconsultaServicio", "Ping", "TransaccionesServicio",
            "CierreServicio", "ConsultarServicio", "PagarServicio", "ProcesoGeneral", "ConsultarSaldo"};
    EXPECT_EQ(operations, expected);
    // Operations are taken by their written name wsdl:operation, while the inner soap operation is
    // found by local name.
    for (const pugi::xml_node& operation : child(definitions, "binding").children("wsdl:operation")) {
        EXPECT_EQ(std::string(child(operation, "operation").attribute("soapAction").value()),
            service.targetNamespace + operation.attribute("name").value());
    }
    for (const pugi::xml_node& message : definitions.children("wsdl:message")) {
        const std::string element = child(message, "part").attribute("element").value();
        // substr(4) drops the "tns:" prefix of the part's element reference.
        EXPECT_TRUE(declared["element:" + element.substr(4)]) << element;
    }
}

INSTANTIATE_TEST_SUITE_P(BothServices, SandboxDescriptionTest, testing::Values(kTopUp, kServices),
    [](const auto& test) { return std::string(test.param.name); });

// --- Answers against their description -------------------------------------------------

// The schema of a service description, enough to check that an answer has every declared
// element, in order, and no other.
class DescribedShape {
public:
    // The description is fetched once and the schema nodes are kept in maps, so a shape can check
    // many answers.
    explicit DescribedShape(const Service& service)
    {
        const Answer description = finish(client().Get(service.path + "?wsdl"));
        // The maps hold nodes inside this document, so it must live as long as the shape.
        m_description = description.document;
        const pugi::xml_node schema = child(child(m_description->document_element(), "types"), "schema");
        for (const pugi::xml_node& node : schema.children()) {
            const std::string name = node.attribute("name").value();
            // A named complexType is kept for tns: type references, and a top-level element with
            // an inline complexType for the answer element it describes. Elements with no inline
            // complexType are not recorded.
            if (localName(node) == "complexType") {
                m_types[name] = child(node, "sequence");
            } else if (child(node, "complexType")) {
                m_elements[name] = child(child(node, "complexType"), "sequence");
            }
        }
    }

    // The answer's local name must be a declared element. A failed ASSERT here returns only from
    // this function, so the caller goes on.
    void check(const pugi::xml_node& answer) const
    {
        const auto element = m_elements.find(localName(answer));
        ASSERT_NE(element, m_elements.end()) << localName(answer);
        check(answer, element->second, localName(answer));
    }

private:
    // Walks the declared sequence greedily, consuming consecutive children of each field's name:
    // one, or all of them when maxOccurs is "unbounded". For fields (A, B optional, C unbounded)
    // and children A C C, A takes one, B takes none, C takes two, and next reaches 3. Children A C
    // B leave B unconsumed and fail.
    void check(const pugi::xml_node& node, const pugi::xml_node& sequence, const std::string& where) const
    {
        std::vector<pugi::xml_node> children;
        for (const pugi::xml_node& inner : node.children()) {
            if (inner.type() == pugi::node_element) {
                children.push_back(inner);
            }
        }
        std::size_t next = 0;
        for (const pugi::xml_node& field : sequence.children()) {
            const std::string name = field.attribute("name").value();
            const bool optional = std::string(field.attribute("minOccurs").value()) == "0";
            const bool repeated = std::string(field.attribute("maxOccurs").value()) == "unbounded";
            std::size_t count = 0;
            while (next < children.size() && localName(children[next]) == name && (repeated || count == 0)) {
                const std::string type = field.attribute("type").value();
                if (type.rfind("tns:", 0) == 0) {
                    // A tns: type recurses into the named complexType; at() throws if the schema
                    // never declared it.
                    check(children[next], m_types.at(type.substr(4)), where + "/" + name);
                } else {
                    // A field of simple type must hold only text, never child elements.
                    EXPECT_FALSE(children[next].find_child([](const pugi::xml_node& n) {
                        return n.type() == pugi::node_element;
                    })) << where
                        << "/" << name << " is text";
                }
                ++next;
                ++count;
            }
            // An optional field may be skipped (minOccurs "0"); any other field needs at least one
            // child.
            EXPECT_TRUE(optional || count > 0) << where << " lacks " << name;
        }
        // Children left after every field are either undeclared or out of declared order.
        EXPECT_EQ(next, children.size()) << where << " has an undeclared or misplaced "
                                         << (next < children.size() ? localName(children[next]) : "");
    }

    std::shared_ptr<pugi::xml_document> m_description;
    std::map<std::string, pugi::xml_node> m_types;
    std::map<std::string, pugi::xml_node> m_elements;
};

TEST_F(SandboxTest, EveryAnswerHasTheElementsItsDescriptionDeclaresInOrder)
{
    const DescribedShape topUps(kTopUp);
    const DescribedShape services(kServices);
    topUps.check(topUp("Recarga", "88881234", "1000", "7").response());
    topUps.check(topUp("Saldo", "", "0", "0").response());

    // The query's answer feeds the payment, and the payment's Referencia then feeds the re-query
    // and the reversal, so those check answers about a real payment.
    const Answer found = query("25", "7", "22801234");
    services.check(found.response());
    const Answer paid = pay(found, "Telefono");
    services.check(paid.response());
    const std::string referencia = paid.output("Referencia");
    services.check(call(kServices, "ReconsultaServicio",
        "<Servicio>25</Servicio><Referencia>" + referencia + "</Referencia>" + security())
                       .response());
    services.check(call(kServices, "TransaccionesServicio",
        "<CodigoServicio>25</CodigoServicio><Confirmadas>0</Confirmadas><Fecha></Fecha>" + security())
                       .response());
    services.check(call(kServices, "CierreServicio",
        "<CodigoServicio>25</CodigoServicio><TransaccionesExitosas>1</TransaccionesExitosas>"
        "<TransaccionesReversadas>0</TransaccionesReversadas><NotaCredito></NotaCredito>"
        "<TotalRecaudado>12424.35</TotalRecaudado><ComisionGanada>150.00</ComisionGanada>"
        "<FechaCierre></FechaCierre>"
            + security())
                       .response());
    services.check(call(kServices, "ReversarServicio",
        "<InfoServicio><Llave>22801234</Llave><Servicio>25</Servicio><Referencia>" + referencia
            + "</Referencia></InfoServicio>" + security())
                       .response());
    services.check(call(kServices, "ConsultarSaldo", security() + "<kpzRef></kpzRef>").response());
    services.check(call(kServices, "ProcesoGeneral",
        security("Seguridad") + "<Transaccion><Operacion>Saldo</Operacion><Servicio>1</Servicio></Transaccion>")
                       .response());
    // A refusal has the same shape.
    services.check(query("25", "7", "00000000").response());
}

// --- Ping ---------------------------------------------------------------------------------

class SandboxPingTest : public SandboxTest, public testing::WithParamInterface<Service> { };

TEST_P(SandboxPingTest, AnswersPongAsTheFirstChildOfTheBody)
{
    // No parameters: a Ping body is the bare operation element.
    const Answer pong = call(GetParam(), "Ping");
    EXPECT_EQ(pong.status, 200);
    EXPECT_EQ(pong.contentType, "text/xml; charset=utf-8");
    // The till's connection check reads the Body's first label through valornodo; it and the
    // structural reading must both give Pong.
    EXPECT_EQ(pong.valornodo("SOAP-ENV:Body"), "Pong");
    EXPECT_EQ(std::string(pong.response().child_value()), "Pong");
}

INSTANTIATE_TEST_SUITE_P(BothServices, SandboxPingTest, testing::Values(kTopUp, kServices),
    [](const auto& test) { return std::string(test.param.name); });

// --- Top-ups ------------------------------------------------------------------------------

TEST_F(SandboxTest, TopUpCompletesLowersTheBalanceAndIsFoundAgainByItsDocument)
{
    // A Saldo enquiry sends no phone, amount or document.
    const std::string before = topUp("Saldo", "", "0", "0").output("Saldo");
    ASSERT_EQ(before, "250000.00");

    const Answer sold = topUp("Recarga", "88881234", "1000", "41");
    EXPECT_EQ(sold.output("ErrorCodigo"), "0");
    EXPECT_EQ(sold.output("RecargaEstado"), "2");
    // The seeded 250000.00 less the sale of 1000 gives 249000.00.
    EXPECT_EQ(sold.output("Saldo"), "249000.00");
    EXPECT_EQ(sold.output("Documento"), "41");
    EXPECT_EQ(sold.output("Telefono"), "88881234");
    EXPECT_EQ(sold.output("Comision"), "30.00");
    EXPECT_TRUE(isAmount(sold.output("Recibo")));

    const Answer again = topUp("Reconsulta", "88881234", "0", "41");
    EXPECT_EQ(again.output("ErrorCodigo"), "0");
    EXPECT_EQ(again.output("RecargaEstado"), "2");
    // The re-query finds the sale by its document number, 41, and gives the same receipt.
    EXPECT_EQ(again.output("Recibo"), sold.output("Recibo"));
    EXPECT_EQ(again.output("Monto"), "1000");
    EXPECT_EQ(topUp("Saldo", "", "0", "0").output("Saldo"), "249000.00");
    // Document 42 was never sold, so its re-query must be refused.
    EXPECT_NE(topUp("Reconsulta", "", "0", "42").output("ErrorCodigo"), "0");
}

// The phone number selects an outcome staged by the seed; estado and saldo are what the sale must
// then answer.
struct CarrierCase {
    const char* telefono;
    const char* estado;
    const char* saldo;
};

void PrintTo(const CarrierCase& carrier, std::ostream* out)
{
    *out << carrier.telefono;
}

class SandboxTopUpStateTest : public SandboxTest, public testing::WithParamInterface<CarrierCase> { };

TEST_P(SandboxTopUpStateTest, FollowsTheSeedAndOnlyACompletedTopUpCosts)
{
    const Answer sold = topUp("Recarga", GetParam().telefono, "2000", "9");
    EXPECT_EQ(sold.output("RecargaEstado"), GetParam().estado);
    // Only estado "2" costs anything: 250000.00 less 2000 gives 248000.00, while the other
    // outcomes leave the balance at the seed.
    EXPECT_EQ(sold.output("Saldo"), GetParam().saldo);
    EXPECT_FALSE(sold.output("RecargaDetalle").empty());
    // The re-query by document must report the same state as the sale did.
    EXPECT_EQ(topUp("Reconsulta", "", "0", "9").output("RecargaEstado"), GetParam().estado);
}

// Cases are named after their state, as in Estado2, Estado5 and Estado99.
INSTANTIATE_TEST_SUITE_P(Carriers, SandboxTopUpStateTest,
    testing::Values(CarrierCase {"88881234", "2", "248000.00"}, CarrierCase {"88005555", "5", "250000.00"},
        CarrierCase {"88009999", "99", "250000.00"}),
    [](const auto& test) { return std::string("Estado") + test.param.estado; });

// --- Credentials --------------------------------------------------------------------------

struct RefusalCase {
    // operation is sent to service with the given parameters. description names the answer element
    // that must carry the refusal's text, which is ErrorDes for some operations and ErrorDesc for
    // others.
    const char* name;
    const Service* service;
    const char* operation;
    std::string parameters;
    const char* description;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class SandboxWrongCredentialsTest : public SandboxTest, public testing::WithParamInterface<RefusalCase> { };

TEST_P(SandboxWrongCredentialsTest, AreRefusedInAnOrdinaryAnswer)
{
    const RefusalCase& refusal = GetParam();
    // Each case's credentials differ from security()'s, in some cases only by the letter case of
    // Clave.
    const Answer answer = call(*refusal.service, refusal.operation, refusal.parameters);
    EXPECT_EQ(answer.status, 200);
    // A refusal must be an ordinary answer: HTTP 200 with no SOAP Fault in the Body.
    EXPECT_FALSE(child(answer.envelope(), "Body").child("SOAP-ENV:Fault"));
    EXPECT_NE(answer.output("ErrorCodigo"), "0");
    // An empty code would pass the "not 0" check above, so it is ruled out separately.
    EXPECT_NE(answer.output("ErrorCodigo"), "");
    EXPECT_FALSE(answer.output(refusal.description).empty());
}

// Same entity and user as security(), with a Clave that differs only in the case of its first
// letter.
const std::string kWrong = "<InfoSeguridad><Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>tevo2026</Clave>"
                           "</InfoSeguridad>";

INSTANTIATE_TEST_SUITE_P(Operations, SandboxWrongCredentialsTest,
    testing::Values(
        RefusalCase {"Recarga", &kTopUp, "ProcesoGeneral",
            "<Seguridad><Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>Tevo2025</Clave></Seguridad>"
            "<Transaccion><Operacion>Recarga</Operacion><Servicio>1</Servicio><Telefono>88881234</Telefono>"
            "<Monto>1000</Monto><Documento>1</Documento></Transaccion>",
            "ErrorDes"},
        RefusalCase {"Consulta", &kServices, "ConsultarServicio",
            "<InfoServicio><Servicio>25</Servicio><TipoLlave>7</TipoLlave><Llave>22801234</Llave></InfoServicio>"
                + kWrong,
            "ErrorDes"},
        RefusalCase {"Pago", &kServices, "PagarServicio",
            "<InfoServicio><Servicio>25</Servicio><Llave>22801234</Llave><LlavePago>ICE-22801234-202602</LlavePago>"
            "<TotalPago>12424.35</TotalPago></InfoServicio>"
                + kWrong,
            "ErrorDesc"},
        RefusalCase {"Reversion", &kServices, "ReversarServicio",
            "<InfoServicio><Llave>22801234</Llave><Servicio>25</Servicio><Referencia>1</Referencia></InfoServicio>"
                + kWrong,
            "ErrorDes"},
        RefusalCase {"Reconsulta", &kServices, "ReconsultaServicio",
            "<Servicio>25</Servicio><Referencia>1</Referencia>" + kWrong, "ErrorDesc"},
        RefusalCase {"Saldo", &kServices, "ConsultarSaldo", kWrong, "ErrorDes"},
        RefusalCase {"Transacciones", &kServices, "TransaccionesServicio",
            "<CodigoServicio>25</CodigoServicio>" + kWrong, "ErrorDes"},
        RefusalCase {
            "Cierre", &kServices, "CierreServicio", "<CodigoServicio>25</CodigoServicio>" + kWrong, "ErrorDes"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- Bills of each service, read the way the till reads them ---------------------------

struct BillCase {
    // tipoLlave is the code a query sends, and tipoLlaveNombre the key-type name the payment
    // sends. nombre is the customer name the query must give.
    const char* servicio;
    const char* tipoLlave;
    const char* llave;
    const char* tipoLlaveNombre;
    const char* nombre;
    // Items the bill query reads, items the payment stores and its receipt prints, and
    // those of them a receipt formats as amounts.
    std::vector<std::string> queryItems;
    std::vector<std::string> paymentItems;
    std::vector<std::string> amountItems;
};

void PrintTo(const BillCase& bill, std::ostream* out)
{
    *out << "servicio " << bill.servicio;
}

class SandboxBillTest : public SandboxTest, public testing::WithParamInterface<BillCase> {
protected:
    // Every item must exist, must be non-empty, and must be read the same way by position as by
    // structure.
    static void expectItems(const Answer& answer, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const std::optional<std::string> value = answer.itemValue(name);
            // A missing item ends only this helper; the test goes on with the remaining checks.
            ASSERT_TRUE(value) << "no item " << name;
            EXPECT_FALSE(value->empty()) << name;
            // Another label of the same name earlier in the answer would make the till read
            // something else.
            EXPECT_EQ(answer.valorNodoChild(name), *value) << name;
        }
    }
};

TEST_P(SandboxBillTest, QueryAnswersWhatTheBillQueryReads)
{
    const BillCase& bill = GetParam();
    const Answer found = query(bill.servicio, bill.tipoLlave, bill.llave);
    // Compared as the exact string "00", not as a number.
    EXPECT_EQ(found.valornodo("ErrorCodigo"), kServiceSuccess);
    EXPECT_FALSE(found.valornodo("ErrorDes").empty());
    EXPECT_EQ(found.valornodo("Servicio"), bill.servicio);
    EXPECT_EQ(found.valornodo("TipoLlave"), bill.tipoLlave);
    EXPECT_EQ(found.valornodo("Llave"), bill.llave);
    // valornodo takes the first Nombre with content, so the customer's name must come before any
    // item's Nombre.
    EXPECT_EQ(found.valornodo("Nombre"), bill.nombre);
    EXPECT_FALSE(found.valornodo("LlavePago").empty());
    EXPECT_FALSE(found.valornodo("Numero").empty());
    EXPECT_FALSE(found.valornodo("Moneda").empty());
    EXPECT_TRUE(isAmount(found.valornodo("Monto"))) << found.valornodo("Monto");
    expectItems(found, bill.queryItems);
}

TEST_P(SandboxBillTest, PaymentAnswersWhatTheReceiptPrints)
{
    const BillCase& bill = GetParam();
    // The query and the payment run back to back, so the payment pays the bill that query found.
    const Answer paid = pay(query(bill.servicio, bill.tipoLlave, bill.llave), bill.tipoLlaveNombre);
    EXPECT_EQ(paid.valornodo("ErrorCodigo"), kServiceSuccess) << paid.valornodo("ErrorDesc");
    EXPECT_FALSE(paid.valornodo("ErrorDesc").empty());
    EXPECT_EQ(paid.valornodo("Servicio"), bill.servicio);
    EXPECT_EQ(paid.valornodo("Llave"), bill.llave);
    EXPECT_TRUE(isAmount(paid.valornodo("Monto")));
    EXPECT_FALSE(paid.valornodo("Moneda").empty());
    EXPECT_TRUE(isAmount(paid.valornodo("Comision")));
    // The widths of the till's columns: cash-journal voucher, confirmation, key type.
    EXPECT_LE(paid.valornodo("Referencia").size(), 12U);
    EXPECT_FALSE(paid.valornodo("Referencia").empty());
    EXPECT_LE(paid.valornodo("TipoLlave").size(), 10U);
    EXPECT_LE(paid.valorNodoChild("confirmacion").size(), 6U);
    // Every service's receipt needs these two items whatever its own list.
    expectItems(paid, {"confirmacion", "NumeroRecibo"});
    expectItems(paid, bill.paymentItems);
    for (const std::string& name : bill.amountItems) {
        // Read positionally, as the till's receipt reads them.
        EXPECT_TRUE(isAmount(paid.valorNodoChild(name))) << name << ": " << paid.valorNodoChild(name);
    }
}

// Instance names are built from the service code, as in Servicio25. Item names with spaces or
// accented capitals rely on valorNodoChild matching those characters exactly, because upper() does
// not fold them.
INSTANTIATE_TEST_SUITE_P(SevenServices, SandboxBillTest,
    testing::Values(BillCase {"25", "7", "22801234", "Telefono", "María Fernanda Solís Rojas",
                        {"periodo", "FechaVence", "MesCobro", "numerored", "cedula"},
                        {"fechavencimiento", "numerored", "cedula", "impuesto", "caja", "tarifabasica", "excedente",
                            "internacional", "interurbano", "cargosfijos", "nueveonce", "otroscargos", "celularpleno",
                            "celularreducido", "montocredito", "MontoRetencionRenta", "fechalectura", "lecturaactual",
                            "lecturaanterior", "impulsos", "periodo"},
                        {"tarifabasica", "excedente", "interurbano", "internacional", "cargosfijos", "otroscargos",
                            "nueveonce", "celularpleno", "celularreducido", "montocredito", "impuesto"}},
        BillCase {"27", "5", "1234567", "NISE", "José Pablo Quesada Campos",
            {"periodo", "fechaVencimiento", "factura", "tramite"},
            {"tramite", "valorServicio", "impuesto", "nise", "localizador", "cliente", "factura", "fechaVencimiento",
                "consumo", "fechaDesde", "fechaHasta", "lecturaAnterior", "lecturaActual", "medidor", "montofacturado",
                "impuestoBomberos"},
            {"montofacturado", "impuesto", "impuestoBomberos"}},
        BillCase {"28", "5", "3005678", "NISE", "Ana Victoria Brenes Castro",
            {"periodo", "vencimiento", "fechafactura"},
            {"tramite", "usuario", "caja", "nir", "vencimiento", "Consumo de Agua", "Hidrantes", "Cargo Fijo Agua",
                "montoderecibo", "impuestodeventas", "recaudador", "cedulajuridica", "establecimiento", "nombreusuario",
                "Consumo de Alcantarillado", "Cargo Fijo Alcant"},
            {"impuestodeventas"}},
        BillCase {"23", "2", "102938", "2", "Rodrigo Esteban Navarro Sánchez",
            {"periodo", "NumeroFactura", "Identificador", "FechaVence"},
            {"NumeroFactura", "ImpuestoVentas", "FechaVencimiento", "IdCliente"}, {"ImpuestoVentas"}},
        BillCase {"24", "2", "2004567", "2", "Gabriela Sofía Alvarado Méndez",
            {"periodo", "FechaLectura", "FechaVence", "Consumo", "Impuesto", "TRB"},
            {"tramite", "Impuesto", "localizador", "numerocliente", "vencimiento", "Consumo", "TRB", "contrato",
                "factura"},
            {"TRB", "Impuesto"}},
        BillCase {"22", "1", "4-0210-0345", "Cedula", "Esteban Andrés Villalobos Rojas",
            {"periodo", "NumeroFactura", "Identificador", "FechaVence"},
            {"NUMEROFACTURA", "impuesto", "IdCliente", "FechaVencimiento", "MEDIDOR", "TARIFA", "CONSUMO EN KWH",
                "ALUMBRADO PÚBLICO", "ENERGÍA ELÉCTRICA", "IMPUESTO DE VENTAS", "TRIBUTO CUERPO DE BOMBEROS"},
            {}},
        BillCase {"21", "2", "334455", "2", "Paola Andrea Chaves Ulate",
            {"periodo", "NumeroFactura", "Identificador", "FechaVence"},
            {"NUMEROFACTURA", "impuesto", "IdCliente", "FechaVencimiento", "MEDIDOR", "TARIFA", "CONSUMO EN M3",
                "ACUEDUCTOS", "COBRO DE HIDRANTES", "COBRO FIJO ACUEDUCTOS T03", "TARIFA HIDRICA MEDIDA"},
            {}}),
    [](const auto& test) { return std::string("Servicio") + test.param.servicio; });

// --- The day's record ---------------------------------------------------------------------

TEST_F(SandboxTest, APaidBillIsNoLongerDueAndASecondPaymentOfItIsRefused)
{
    const Answer found = query("25", "7", "22801234");
    // Pins the exact bill paid, so the next-bill check below can tell a different key.
    ASSERT_EQ(found.valornodo("LlavePago"), "ICE-22801234-202602");
    ASSERT_EQ(pay(found, "Telefono").valornodo("ErrorCodigo"), kServiceSuccess);
    // The seeded 750000.00 less this bill's 12424.35 gives 737575.65.
    EXPECT_EQ(servicesBalance(), "737575.65");

    // The same bill again, under another till reference, must be refused without touching the
    // balance.
    const Answer second = pay(found, "Telefono", "s2");
    EXPECT_NE(second.valornodo("ErrorCodigo"), kServiceSuccess);
    EXPECT_EQ(second.valornodo("ErrorDesc"), "La factura ya fue pagada");
    EXPECT_EQ(servicesBalance(), "737575.65");
    // The customer's next bill is the one due now.
    EXPECT_EQ(query("25", "7", "22801234").valornodo("LlavePago"), "ICE-22801234-202603");
}

TEST_F(SandboxTest, AReversalGivesTheMoneyBackOnceAndTheReQuerySaysSo)
{
    // Service 23's bill paid with key type "2", the name its payment takes.
    const Answer paid = pay(query("23", "2", "102938"), "2");
    const std::string referencia = paid.valornodo("Referencia");
    const std::string reversal = "<InfoServicio><Llave>102938</Llave><Servicio>23</Servicio><Referencia>" + referencia
        + "</Referencia></InfoServicio>" + security();

    const Answer reversed = call(kServices, "ReversarServicio", reversal);
    EXPECT_EQ(reversed.valornodo("ErrorCodigo"), kServiceSuccess);
    EXPECT_EQ(reversed.valornodo("Servicio"), "23");
    // The refund brings the balance back to the seeded 750000.00.
    EXPECT_EQ(servicesBalance(), "750000.00");
    // After the reversal the customer again has a bill due.
    EXPECT_EQ(query("23", "2", "102938").valornodo("LlavePago"), "JASEC-102938-202603");

    const Answer twice = call(kServices, "ReversarServicio", reversal);
    // A second reversal of the same payment must be refused, with no second refund.
    EXPECT_EQ(twice.valornodo("ErrorDes"), "El pago ya fue reversado");
    EXPECT_EQ(servicesBalance(), "750000.00");

    const Answer requery = call(kServices, "ReconsultaServicio",
        "<Servicio>23</Servicio><Referencia>" + referencia + "</Referencia>" + security());
    EXPECT_EQ(requery.valornodo("ErrorCodigo"), kServiceSuccess);
    EXPECT_EQ(requery.valornodo("Estado"), "REVERSADO");
    EXPECT_EQ(requery.valornodo("Llave"), "102938");
    // Item names differ in letter case between the two answers (numerorecibo and NumeroRecibo),
    // which valorNodoChild's folding covers.
    EXPECT_EQ(requery.valorNodoChild("numerorecibo"), paid.valorNodoChild("NumeroRecibo"));
    EXPECT_EQ(requery.valorNodoChild("periodo"), "202603");
    EXPECT_EQ(requery.valorNodoChild("Consecutivo Transaccion"), "88231");
}

TEST_F(SandboxTest, APaymentIsReQueriedByTheTillsOwnReferenceAndAnsweredWithTheNetworks)
{
    // s57 is the till's own reference; the network answers with its own, which must differ.
    const Answer paid = pay(query("23", "2", "102938"), "2", "s57");
    const std::string referencia = paid.valornodo("Referencia");
    ASSERT_NE(referencia, "s57");
    // The first payment in the ledger's services side records both references: the till's as
    // referenciaCaja, the network's as referencia.
    const QJsonObject recorded = sandbox->ledger()
                                     .value(QStringLiteral("servicios"))
                                     .toObject()
                                     .value(QStringLiteral("pagos"))
                                     .toArray()
                                     .at(0)
                                     .toObject();
    EXPECT_EQ(recorded[u"referenciaCaja"].toString(), QStringLiteral("s57"));
    EXPECT_EQ(recorded[u"referencia"].toString().toStdString(), referencia);
    const auto requery = [](const std::string& asked) {
        return call(kServices, "ReconsultaServicio",
            "<Servicio>23</Servicio><Referencia>" + asked + "</Referencia>" + security());
    };

    // A re-query by either reference finds the payment, and the answer always carries the
    // network's reference.
    for (const std::string& asked : {std::string("s57"), referencia}) {
        const Answer found = requery(asked);
        EXPECT_EQ(found.valornodo("ErrorCodigo"), kServiceSuccess) << asked;
        EXPECT_EQ(found.valornodo("Referencia"), referencia) << asked;
        EXPECT_EQ(found.valornodo("Estado"), "APLICADO") << asked;
        EXPECT_EQ(found.valornodo("Monto"), paid.valornodo("Monto")) << asked;
        EXPECT_EQ(found.valorNodoChild("numerorecibo"), paid.valorNodoChild("NumeroRecibo")) << asked;
    }
    // Another service's payment, or a reference nobody sent, is none of this one.
    EXPECT_EQ(call(kServices, "ReconsultaServicio", "<Servicio>24</Servicio><Referencia>s57</Referencia>" + security())
                  .valornodo("ErrorCodigo"),
        "60");
    // An unknown reference gets code "60", echoes the reference asked for and gives no state.
    const Answer unknown = requery("s58");
    EXPECT_EQ(unknown.valornodo("ErrorCodigo"), "60");
    EXPECT_EQ(unknown.valornodo("Referencia"), "s58");
    EXPECT_EQ(unknown.valornodo("Estado"), "");

    ASSERT_EQ(call(kServices, "ReversarServicio",
                  "<InfoServicio><Llave>102938</Llave><Servicio>23</Servicio><Referencia>" + referencia
                      + "</Referencia></InfoServicio>" + security())
                  .valornodo("ErrorCodigo"),
        kServiceSuccess);
    // Looking up by the till's reference follows the payment's later state.
    EXPECT_EQ(requery("s57").valornodo("Estado"), "REVERSADO");
}

TEST_F(SandboxTest, ClosingAServiceIsAcceptedOnlyWithTheNetworksTotals)
{
    // Service 24 is paid by a Cedula key.
    pay(query("24", "1", "1-1234-0567"), "Cedula");
    const auto close = [](const char* exitosas, const char* total) {
        return call(kServices, "CierreServicio",
            std::string("<CodigoServicio>24</CodigoServicio><TransaccionesExitosas>") + exitosas
                + "</TransaccionesExitosas><TransaccionesReversadas>0</TransaccionesReversadas>"
                  "<NotaCredito></NotaCredito><TotalRecaudado>"
                + total + "</TotalRecaudado><ComisionGanada>150.00</ComisionGanada><FechaCierre></FechaCierre>"
                + security());
    };
    // 22775.70 is the total the network recorded for the one payment above; a close with any other
    // total is refused.
    EXPECT_EQ(close("1", "22775.70").valornodo("ErrorCodigo"), kServiceSuccess);
    const Answer wrong = close("1", "20000.00");
    EXPECT_NE(wrong.valornodo("ErrorCodigo"), kServiceSuccess);
    // The refusal reports the network's own total so the till can compare.
    EXPECT_EQ(wrong.valornodo("MontoRecaudado"), "22775.70");
}

TEST_F(SandboxTest, ResetBringsTheSeedBackAndForgetsScriptsAndRequests)
{
    // Changes the ledger, queues a script and records requests, all of which the reset must undo.
    pay(query("21", "2", "334455"), "2");
    sandbox->scriptNext(std::string(R"({"operation": "Ping", "httpStatus": 503})"));
    sandbox->reset();

    EXPECT_EQ(call(kServices, "Ping").status, 200);
    EXPECT_EQ(query("21", "2", "334455").valornodo("ErrorCodigo"), kServiceSuccess);
    EXPECT_EQ(servicesBalance(), "750000.00");
    // The reset cleared earlier requests, so only the Ping, the query and the balance enquiry
    // after it remain.
    EXPECT_EQ(sandbox->requests().size(), 3);
}

// --- Scripted answers ---------------------------------------------------------------------

struct ScriptCase {
    const char* name;
    std::string script;
    // Receives the scripted request's result and how long it took.
    std::function<void(const httplib::Result&, std::chrono::milliseconds)> check;
};

void PrintTo(const ScriptCase& script, std::ostream* out)
{
    *out << script.script;
}

class SandboxScriptTest : public SandboxTest, public testing::WithParamInterface<ScriptCase> { };

TEST_P(SandboxScriptTest, TheNextRequestGetsWhatWasScripted)
{
    // Scripts are JSON; each case's check looks at the raw Result of a services Ping.
    sandbox->scriptNext(GetParam().script);
    const auto start = std::chrono::steady_clock::now();
    // post, not call, so a dropped connection reaches the check as an empty Result instead of a
    // test failure.
    const httplib::Result result = post(kServices, "Ping", "");
    GetParam().check(
        result, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
    // Only the next one: the following request gets the network's own answer.
    EXPECT_EQ(call(kServices, "Ping").valornodo("SOAP-ENV:Body"), "Pong");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SandboxScriptTest,
    testing::Values(
        ScriptCase {"Raw",
            R"({"operation": "Ping", "raw": "<Respuesta>cruda</Respuesta>", "status": 202, "contentType": "application/xml"})",
            [](const httplib::Result& result, std::chrono::milliseconds) {
                // Raw replaces the whole response: status, body and Content-Type come back exactly
                // as scripted.
                ASSERT_TRUE(result);
                EXPECT_EQ(result->status, 202);
                EXPECT_EQ(result->body, "<Respuesta>cruda</Respuesta>");
                EXPECT_EQ(result->get_header_value("Content-Type"), "application/xml");
            }},
        ScriptCase {"Fault",
            R"({"operation": "Ping", "service": "servicios", "fault": {"code": "SOAP-ENV:Server", "string": "Red en mantenimiento"}})",
            [](const httplib::Result& result, std::chrono::milliseconds) {
                const Answer fault = finish(result);
                EXPECT_EQ(fault.status, 500);
                // Found by local name, while the name check below demands the SOAP-ENV prefix;
                // faultcode and faultstring are unprefixed.
                const pugi::xml_node node = child(child(fault.envelope(), "Body"), "Fault");
                EXPECT_EQ(std::string(node.name()), "SOAP-ENV:Fault");
                EXPECT_EQ(std::string(node.child("faultcode").child_value()), "SOAP-ENV:Server");
                EXPECT_EQ(std::string(node.child("faultstring").child_value()), "Red en mantenimiento");
            }},
        ScriptCase {"HttpStatus", R"({"operation": "Ping", "httpStatus": 503})",
            [](const httplib::Result& result, std::chrono::milliseconds) {
                ASSERT_TRUE(result);
                EXPECT_EQ(result->status, 503);
            }},
        ScriptCase {"Drop", R"({"operation": "*", "drop": true})",
            [](const httplib::Result& result, std::chrono::milliseconds) { EXPECT_FALSE(result); }},
        ScriptCase {"Malformed", R"({"operation": "Ping", "malformed": true})",
            [](const httplib::Result& result, std::chrono::milliseconds) {
                // A malformed answer still arrives with HTTP 200 but does not parse.
                const Answer malformed = finish(result);
                EXPECT_EQ(malformed.status, 200);
                EXPECT_FALSE(malformed.wellFormed);
            }},
        ScriptCase {"Delay", R"({"operation": "Ping", "delayMs": 400})",
            [](const httplib::Result& result, std::chrono::milliseconds elapsed) {
                EXPECT_GE(elapsed.count(), 400);
                // A delay alone keeps the network's normal answer.
                EXPECT_EQ(finish(result).valornodo("SOAP-ENV:Body"), "Pong");
            }},
        ScriptCase {"DelayThenFault", R"({"operation": "Ping", "delayMs": 300, "fault": {"string": "Tarde"}})",
            [](const httplib::Result& result, std::chrono::milliseconds elapsed) {
                EXPECT_GE(elapsed.count(), 300);
                // A fault with only a string still comes back as a 500 SOAP Fault.
                const Answer fault = finish(result);
                EXPECT_EQ(fault.status, 500);
                EXPECT_EQ(fault.valornodo("faultstring"), "Tarde");
            }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SandboxTest, ScriptsWaitForTheRequestsTheyMatchInTheOrderQueued)
{
    // Requests skip scripts that do not match them, and a matching request takes the first
    // matching script in queue order. Tracing the calls: the top-up description and the services
    // Ping match none and get 200, the top-up Ping takes the recargas script (502), and the
    // services description takes the wsdl script (404). ConsultarSaldo then takes 503, then 500,
    // and finally the network's own 200 once no script is left.
    sandbox->scriptNext(std::string(R"({"operation": "ConsultarSaldo", "service": "servicios", "httpStatus": 503})"));
    sandbox->scriptNext(std::string(R"({"operation": "*", "service": "recargas", "httpStatus": 502})"));
    sandbox->scriptNext(std::string(R"({"operation": "wsdl", "service": "servicios", "httpStatus": 404})"));
    sandbox->scriptNext(std::string(R"({"operation": "ConsultarSaldo", "httpStatus": 500})"));

    EXPECT_EQ(finish(client().Get(kTopUpPath + "?wsdl")).status, 200);
    EXPECT_EQ(call(kServices, "Ping").status, 200);
    EXPECT_EQ(call(kTopUp, "Ping").status, 502);
    EXPECT_EQ(finish(client().Get(kServicesPath + "?wsdl")).status, 404);
    EXPECT_EQ(call(kServices, "ConsultarSaldo", security()).status, 503);
    EXPECT_EQ(call(kServices, "ConsultarSaldo", security()).status, 500);
    EXPECT_EQ(call(kServices, "ConsultarSaldo", security()).status, 200);
}

TEST_F(SandboxTest, AScriptThatSaysNothingClearIsRefused)
{
    // Each is refused: a script that changes nothing, a drop combined with a status, an unknown
    // service, a drop after applying on a description request, and both kinds of drop at once.
    EXPECT_THROW(sandbox->scriptNext(std::string(R"({"operation": "Ping"})")), std::runtime_error);
    EXPECT_THROW(sandbox->scriptNext(std::string(R"({"operation": "Ping", "drop": true, "httpStatus": 500})")),
        std::runtime_error);
    EXPECT_THROW(sandbox->scriptNext(std::string(R"({"operation": "Ping", "service": "otros", "drop": true})")),
        std::runtime_error);
    EXPECT_THROW(
        sandbox->scriptNext(std::string(R"({"operation": "wsdl", "dropAfterApplying": true})")), std::runtime_error);
    EXPECT_THROW(
        sandbox->scriptNext(std::string(R"({"operation": "PagarServicio", "drop": true, "dropAfterApplying": true})")),
        std::runtime_error);
    // The ping answering 200 shows that none of the refused Ping scripts was queued.
    EXPECT_EQ(call(kServices, "Ping").status, 200);
}

// --- Recorded requests --------------------------------------------------------------------

TEST_F(SandboxTest, RequestsAreRecordedWithTheirSoapActionAndBody)
{
    // The GET's answer is ignored; only its record is checked.
    client().Get(kServicesPath + "?wsdl");
    const httplib::Result pinged = post(kServices, "Ping", "");
    ASSERT_TRUE(pinged);

    const QList<SandboxProcess::Request> requests = sandbox->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    // The GET's target keeps its query string; the POST is compared by path.
    EXPECT_EQ(requests[0].target, QStringLiteral("/kpzIntegraSP/KPZws?wsdl"));
    EXPECT_EQ(requests[1].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[1].path, QString::fromStdString(kServicesPath));
    // The header was sent as "SOAPAction" and is looked up in lower case, so the lookup must
    // ignore letter case.
    EXPECT_EQ(
        requests[1].header(QStringLiteral("soapaction")), QString::fromStdString("\"" + kServicesNamespace + "Ping\""));
    EXPECT_EQ(requests[1].header(QStringLiteral("Content-Type")), QStringLiteral("text/xml"));
    EXPECT_TRUE(requests[1].body.contains("<Ping xmlns=\"http://ws.redtevo.cr/TEVO-kpzIntegraSP/\"></Ping>"));
}

// --- Shapes of the answers ----------------------------------------------------------------

// Every element below the body, the operation's answer element included.
std::vector<pugi::xml_node> answerElements(const Answer& answer)
{
    std::vector<pugi::xml_node> elements;
    // descendant-or-self includes the answer element itself.
    for (const pugi::xpath_node& node : answer.response().select_nodes("descendant-or-self::*")) {
        elements.push_back(node.node());
    }
    return elements;
}

pugi::xml_node consulted(const Answer& answer)
{
    // The customer's block inside the query's answer.
    return child(child(answer.response(), "infoServicios"), "ServicioConsultado");
}

// One list of the network's ledger: ("servicios", "pagos") or ("recargas", "recargas").
QJsonArray ledgerEntries(const char* side, const char* list)
{
    const QJsonObject ledger = sandbox->ledger();
    // A missing side or list gives an empty array, since Qt turns a missing value into an empty
    // object and then an empty array.
    return ledger.value(QLatin1String(side)).toObject().value(QLatin1String(list)).toArray();
}

struct ShapeCase {
    const char* name;
    // Set through the admin endpoint; empty for a shape the demo seed stages for a customer.
    QJsonObject shape;
    const Service* service;
    // The success code as the service writes it: "00" for services and "0" for top-ups.
    const char* success;
    // ask sends the request under the shape; check then looks at what differs.
    std::function<Answer()> ask;
    std::function<void(const Answer&)> check;
};

void PrintTo(const ShapeCase& shape, std::ostream* out)
{
    *out << shape.name;
}

class SandboxShapeTest : public SandboxTest, public testing::WithParamInterface<ShapeCase> { };

// Each shape is a successful answer its description allows; only what a till that reads names
// as written meets differs.
TEST_P(SandboxShapeTest, IsASuccessfulAnswerItsDescriptionAllows)
{
    const ShapeCase& shape = GetParam();
    // An empty shape is not sent; the seed already stages that shape for the customer that ask
    // queries.
    if (!shape.shape.isEmpty()) {
        sandbox->setAnswerShape(shape.shape);
    }
    const Answer answer = shape.ask();
    ASSERT_EQ(answer.status, 200);
    ASSERT_TRUE(answer.wellFormed) << answer.body;
    EXPECT_EQ(answer.output("ErrorCodigo"), shape.success);
    // A fresh DescribedShape fetches the description under the current shape, and the answer must
    // still fit it.
    DescribedShape(*shape.service).check(answer.response());
    shape.check(answer);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SandboxShapeTest,
    testing::Values(
        // An item in the answer's own block, before the customer's name.
        ShapeCase {"InfoAdicionalBeforeTheName", {}, &kServices, kServiceSuccess,
            [] { return query("25", "7", "22806060"); },
            [](const Answer& found) {
                const pugi::xml_node item = child(child(found.response(), "InfoAdicional"), "Item");
                EXPECT_EQ(std::string(child(item, "Nombre").child_value()), "periodo");
                EXPECT_EQ(std::string(child(item, "Valor").child_value()), "202603");
                EXPECT_EQ(std::string(child(consulted(found), "Nombre").child_value()), "Marco Antonio Segura Brenes");
                // With an item listed before the customer, the first Nombre with content is the
                // item's, so the till would read the item name instead of the customer's.
                EXPECT_EQ(found.valornodo("Nombre"), "periodo");
                EXPECT_EQ(found.valorNodoChild("periodo"), "202603");
            }},
        ShapeCase {"CustomerWithoutAName", {}, &kServices, kServiceSuccess, [] { return query("25", "7", "22807070"); },
            [](const Answer& found) {
                // Matched by local-name() so that neither block may carry a Nombre under any
                // prefix.
                EXPECT_TRUE(found.document
                                ->select_nodes("//*[local-name()='ServicioConsultado' or local-name()='Recibo']"
                                               "/*[local-name()='Nombre']")
                                .empty());
                EXPECT_EQ(std::string(child(consulted(found), "Identificacion").child_value()), "3-0222-0444");
                EXPECT_EQ(found.valornodo("LlavePago"), "ICE-22807070-202603");
                EXPECT_EQ(found.valornodo("Monto"), "7734.85");
                // The first Nombre with a value is then an item's.
                EXPECT_EQ(found.valornodo("Nombre"), "periodo");
            }},
        ShapeCase {"PrefixedServices", {{QStringLiteral("prefijo"), QStringLiteral("ns1")}}, &kServices,
            kServiceSuccess, [] { return query("25", "7", "22801234"); },
            [](const Answer& found) {
                // Only the answer element declares the prefix; its descendants carry no
                // attributes.
                EXPECT_EQ(std::string(found.response().attribute("xmlns:ns1").value()), kServicesNamespace);
                for (const pugi::xml_node& element : answerElements(found)) {
                    EXPECT_EQ(std::string(element.name()).rfind("ns1:", 0), 0U) << element.name();
                    EXPECT_TRUE(element == found.response() || !element.first_attribute()) << element.name();
                }
                // valornodo matches names as written, so a bare name finds nothing once every
                // element is prefixed.
                EXPECT_EQ(found.valornodo("Monto"), "");
                EXPECT_EQ(found.valornodo("ns1:Monto"), "12424.35");
                // Still found, because it matches the item's text label, which has no prefix.
                EXPECT_EQ(found.valorNodoChild("periodo"), "202602");
                // The ping keeps the bare name the till's connection check reads.
                EXPECT_EQ(call(kServices, "Ping").valornodo("SOAP-ENV:Body"), "Pong");
            }},
        ShapeCase {"PrefixedTopUps", {{QStringLiteral("prefijo"), QStringLiteral("tv")}}, &kTopUp, "0",
            [] { return topUp("Recarga", "88881234", "1000", "5"); },
            [](const Answer& sold) {
                EXPECT_EQ(std::string(sold.response().attribute("xmlns:tv").value()), kTopUpNamespace);
                for (const pugi::xml_node& element : answerElements(sold)) {
                    EXPECT_EQ(std::string(element.name()).rfind("tv:", 0), 0U) << element.name();
                }
                EXPECT_EQ(sold.valornodo("tv:RecargaEstado"), "2");
                // The till's bare name misses the prefixed element.
                EXPECT_EQ(sold.valornodo("RecargaEstado"), "");
            }},
        ShapeCase {"FirstBalanceValueEmpty", {{QStringLiteral("saldos"), QStringLiteral("primerValorVacio")}},
            &kServices, kServiceSuccess, [] { return balances(); },
            [](const Answer& answer) {
                const pugi::xml_node first = child(child(answer.response(), "Saldos"), "Saldo");
                EXPECT_FALSE(std::string(child(first, "Nombre").child_value()).empty());
                EXPECT_EQ(std::string(child(first, "Valor").child_value()), "");
                // The balance payments draw on is the first value given.
                EXPECT_EQ(std::string(child(first.next_sibling(), "Valor").child_value()), "750000.00");
                // The empty first Valor has no child label, so valornodo skips on to the second.
                EXPECT_EQ(answer.valornodo("Valor"), "750000.00");
            }},
        ShapeCase {"BalanceWithoutItems", {{QStringLiteral("saldos"), QStringLiteral("sinSaldos")}}, &kServices,
            kServiceSuccess, [] { return balances(); },
            [](const Answer& answer) {
                const pugi::xml_node list = child(answer.response(), "Saldos");
                ASSERT_TRUE(list);
                EXPECT_FALSE(list.first_child());
                // The list is present but empty, so there is no Valor for the reader to find.
                EXPECT_EQ(answer.valornodo("Valor"), "");
            }}),
    [](const auto& test) { return std::string(test.param.name); });

// Points the helpers above at another simulator while it lives.
class UsingSandbox {
public:
    // Swaps the global so that every helper uses other, and keeps the previous one to put back.
    explicit UsingSandbox(SandboxProcess& other)
        : m_previous(std::exchange(sandbox, &other))
    {
    }
    // Declared after the simulator it points to, this is destroyed first, so the global never
    // outlives that simulator.
    ~UsingSandbox() { sandbox = m_previous; }
    // Not copyable, so the previous simulator is put back exactly once.
    UsingSandbox(const UsingSandbox&) = delete;
    UsingSandbox& operator=(const UsingSandbox&) = delete;

private:
    SandboxProcess* m_previous;
};

// The demo seed with a run-wide shape of its own, in a file of the directory.
QString seedWithShape(const QTemporaryDir& directory, const char* name, const QJsonObject& shape)
{
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value.
    QFile demo(SandboxProcess::defaultSeed());
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    QJsonObject seed = QJsonDocument::fromJson(demo.readAll()).object();
    // The seed's "forma" entry holds the shape for the whole run.
    seed.insert(QStringLiteral("forma"), shape);
    const QString path = directory.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // QFile closes and flushes when destroyed at the return, before any simulator reads the file.
    file.write(QJsonDocument(seed).toJson());
    return path;
}

TEST_F(SandboxTest, ASeedSetsTheShapeOfTheRunAndAResetReturnsToIt)
{
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    SandboxProcess seeded(seedWithShape(directory, "forma.json",
        {{QStringLiteral("prefijo"), QStringLiteral("kpz")}, {QStringLiteral("saldos"), QStringLiteral("sinSaldos")}}));
    // From here on, the helpers talk to the seeded simulator instead of the suite's.
    const UsingSandbox using_(seeded);

    const auto expectSeededShape = [] {
        const Answer answer = balances();
        EXPECT_EQ(std::string(answer.response().name()), "kpz:ConsultarSaldoResponse");
        EXPECT_EQ(answer.valornodo("kpz:ErrorCodigo"), kServiceSuccess);
        EXPECT_FALSE(child(answer.response(), "Saldos").first_child());
    };
    expectSeededShape();

    // An empty shape sets plain answers until the next reset.
    sandbox->setAnswerShape({});
    const Answer plain = balances();
    EXPECT_EQ(std::string(plain.response().name()), "ConsultarSaldoResponse");
    EXPECT_EQ(plain.valornodo("Valor"), "750000.00");

    // Both kinds of reset return to the seed's shape, not to plain answers.
    sandbox->reset();
    expectSeededShape();
    sandbox->setAnswerShape({});
    sandbox->resetKeepingLedger();
    expectSeededShape();

    const QString unknownShape = seedWithShape(directory, "mala.json", {{QStringLiteral("saldos"), 3}});
    // A non-string saldos value makes the simulator refuse the seed when constructed.
    EXPECT_THROW(SandboxProcess {unknownShape}, std::runtime_error);
}

TEST_F(SandboxTest, AShapeItDoesNotKnowIsRefused)
{
    // Each is refused: an unknown saldos value, a prefix starting with a digit, the reserved
    // "xmlns", a prefix holding a colon, a non-string prefix, and an unknown key.
    for (const QJsonObject& shape : {QJsonObject {{QStringLiteral("saldos"), QStringLiteral("todos")}},
             QJsonObject {{QStringLiteral("prefijo"), QStringLiteral("1ns")}},
             QJsonObject {{QStringLiteral("prefijo"), QStringLiteral("xmlns")}},
             QJsonObject {{QStringLiteral("prefijo"), QStringLiteral("ns:1")}},
             QJsonObject {{QStringLiteral("prefijo"), 1}},
             QJsonObject {{QStringLiteral("prefix"), QStringLiteral("ns1")}}}) {
        EXPECT_THROW(sandbox->setAnswerShape(shape), std::runtime_error) << QJsonDocument(shape).toJson().toStdString();
    }
    // The answer stays plain, so none of the refused shapes was applied.
    EXPECT_EQ(std::string(balances().response().name()), "ConsultarSaldoResponse");
}

// --- An answer lost after the network applied the operation ------------------------------

struct LostAnswerCase {
    const char* name;
    std::string script;
    const char* operation;
    // Sends the request whose answer is dropped, returning its empty Result.
    std::function<httplib::Result()> send;
    // What the network shows afterwards of the operation its client never heard of.
    std::function<void()> applied;
};

void PrintTo(const LostAnswerCase& lost, std::ostream* out)
{
    *out << lost.name;
}

class SandboxLostAnswerTest : public SandboxTest, public testing::WithParamInterface<LostAnswerCase> { };

TEST_P(SandboxLostAnswerTest, TheOperationTakesEffectAndTheConnectionClosesUnanswered)
{
    const LostAnswerCase& lost = GetParam();
    // dropAfterApplying lets the network apply the operation and then closes the connection
    // without answering.
    sandbox->scriptNext(lost.script);
    EXPECT_FALSE(lost.send());
    const QList<SandboxProcess::Request> requests = sandbox->requests();
    ASSERT_FALSE(requests.isEmpty());
    // The last recorded request must be the one the script matched.
    EXPECT_TRUE(requests.back().body.contains(lost.operation));
    lost.applied();
}

INSTANTIATE_TEST_SUITE_P(Operations, SandboxLostAnswerTest,
    testing::Values(
        LostAnswerCase {"TopUp", R"({"operation": "ProcesoGeneral", "service": "recargas", "dropAfterApplying": true})",
            "ProcesoGeneral",
            [] { return post(kTopUp, "ProcesoGeneral", transaction("Recarga", "88881234", "1000", "77")); },
            [] {
                const Answer again = topUp("Reconsulta", "", "0", "77");
                EXPECT_EQ(again.output("ErrorCodigo"), "0");
                EXPECT_EQ(again.output("RecargaEstado"), "2");
                // The sale took effect: it is found by document 77, and 249000.00 is the seed less
                // 1000.
                EXPECT_EQ(again.output("Saldo"), "249000.00");
            }},
        LostAnswerCase {"Payment", R"({"operation": "PagarServicio", "dropAfterApplying": true})", "PagarServicio",
            [] { return post(kServices, "PagarServicio", payment(query("23", "2", "102938"), "2")); },
            [] {
                // The seeded 750000.00 less the 17040.00 this payment took gives 732960.00.
                EXPECT_EQ(servicesBalance(), "732960.00");
                EXPECT_EQ(query("23", "2", "102938").valornodo("ErrorDes"), "El cliente no tiene facturas pendientes");
                const QJsonArray payments = ledgerEntries("servicios", "pagos");
                ASSERT_EQ(payments.size(), 1);
                EXPECT_EQ(payments[0][u"llavePago"].toString(), QStringLiteral("JASEC-102938-202603"));
                EXPECT_EQ(payments[0][u"estado"].toString(), QStringLiteral("APLICADO"));
            }},
        LostAnswerCase {"Reversal", R"({"operation": "ReversarServicio", "dropAfterApplying": true})",
            "ReversarServicio",
            [] {
                // The payment before the reversal gets its answer; only the reversal's answer is
                // lost.
                const std::string referencia = pay(query("23", "2", "102938"), "2").valornodo("Referencia");
                return post(kServices, "ReversarServicio",
                    "<InfoServicio><Llave>102938</Llave><Servicio>23</Servicio><Referencia>" + referencia
                        + "</Referencia></InfoServicio>" + security());
            },
            [] {
                // The refund happened even though its answer never arrived.
                EXPECT_EQ(servicesBalance(), "750000.00");
                const QJsonArray payments = ledgerEntries("servicios", "pagos");
                ASSERT_EQ(payments.size(), 1);
                const std::string referencia = payments[0][u"referencia"].toString().toStdString();
                const Answer requery = call(kServices, "ReconsultaServicio",
                    "<Servicio>23</Servicio><Referencia>" + referencia + "</Referencia>" + security());
                EXPECT_EQ(requery.valornodo("Estado"), "REVERSADO");
            }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SandboxTest, ASaleOrPaymentTheNetworkNeverSawIsUnknownToItsReQuery)
{
    // A plain drop closes the connection before the operation is applied.
    sandbox->scriptNext(std::string(R"({"operation": "ProcesoGeneral", "service": "recargas", "drop": true})"));
    EXPECT_FALSE(post(kTopUp, "ProcesoGeneral", transaction("Recarga", "88881234", "1000", "78")));
    const Answer sale = topUp("Reconsulta", "88881234", "0", "78");
    // The sale is unknown to its re-query, which gives code "24" and no state.
    EXPECT_EQ(sale.output("ErrorCodigo"), "24");
    EXPECT_EQ(sale.output("RecargaEstado"), "");

    sandbox->scriptNext(std::string(R"({"operation": "PagarServicio", "drop": true})"));
    // The till's reference s9 is what the re-query below looks up.
    EXPECT_FALSE(post(kServices, "PagarServicio", payment(query("23", "2", "102938"), "2", "s9")));
    const Answer paid
        = call(kServices, "ReconsultaServicio", "<Servicio>23</Servicio><Referencia>s9</Referencia>" + security());
    // Neither the balance nor the ledger shows either operation.
    EXPECT_EQ(paid.valornodo("ErrorCodigo"), "60");
    EXPECT_EQ(servicesBalance(), "750000.00");
    EXPECT_TRUE(ledgerEntries("recargas", "recargas").isEmpty());
    EXPECT_TRUE(ledgerEntries("servicios", "pagos").isEmpty());
}

TEST_F(SandboxTest, AResetKeepsTheLedgerOnlyWhenAsked)
{
    // Both operations go into the ledger; the shape and the script below are what the partial
    // reset must drop.
    ASSERT_EQ(topUp("Recarga", "88881234", "1000", "41").output("ErrorCodigo"), "0");
    ASSERT_EQ(pay(query("23", "2", "102938"), "2").valornodo("ErrorCodigo"), kServiceSuccess);
    sandbox->setAnswerShape({{QStringLiteral("prefijo"), QStringLiteral("ns1")}});
    sandbox->scriptNext(std::string(R"({"operation": "Ping", "httpStatus": 503})"));

    // Keeps the ledger but drops the shape, the queued script and the recorded requests.
    sandbox->resetKeepingLedger();
    EXPECT_EQ(call(kServices, "Ping").status, 200);
    EXPECT_EQ(std::string(balances().response().name()), "ConsultarSaldoResponse");
    EXPECT_EQ(servicesBalance(), "732960.00");
    EXPECT_EQ(query("23", "2", "102938").valornodo("ErrorDes"), "El cliente no tiene facturas pendientes");
    const Answer kept = topUp("Reconsulta", "", "0", "41");
    EXPECT_EQ(kept.output("RecargaEstado"), "2");
    EXPECT_EQ(kept.output("Saldo"), "249000.00");
    // Counts only requests after the reset: the Ping, the balance enquiry, servicesBalance's
    // enquiry, the query and the re-query.
    EXPECT_EQ(sandbox->requests().size(), 5);
    EXPECT_EQ(ledgerEntries("servicios", "pagos").size(), 1);
    EXPECT_EQ(ledgerEntries("recargas", "recargas").size(), 1);

    // A full reset also empties the ledger, so the balances and the bill return to the seed.
    sandbox->reset();
    EXPECT_EQ(servicesBalance(), "750000.00");
    EXPECT_EQ(query("23", "2", "102938").valornodo("ErrorCodigo"), kServiceSuccess);
    EXPECT_NE(topUp("Reconsulta", "", "0", "41").output("ErrorCodigo"), "0");
    EXPECT_EQ(topUp("Saldo", "", "0", "0").output("Saldo"), "250000.00");
    EXPECT_TRUE(ledgerEntries("servicios", "pagos").isEmpty());
    EXPECT_TRUE(ledgerEntries("recargas", "recargas").isEmpty());
}

} // namespace
