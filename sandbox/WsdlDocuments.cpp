/*
 * Writes a service description from a ServiceContract, building the pugixml tree section by
 * section: schema types, messages, port type, binding and service address. Each named record type
 * becomes a complex type, and each operation gets an input wrapper element and an output element
 * named after it. Messages, port-type operations and binding operations are tied together by names
 * derived the same way in each function. The address is the caller's host and port followed by the
 * contract's path.
 */
#include "WsdlDocuments.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

// An empty type means plain text; any other type is one of the contract's record types in the
// target namespace, so tipoItem8 becomes tns:tipoItem8.
std::string qualified(const std::string& type)
{
    return type.empty() ? std::string("xs:string") : "tns:" + type;
}

void addField(pugi::xml_node sequence, const ServiceContract::Field& field, bool optional)
{
    pugi::xml_node element = sequence.append_child("xs:element");
    element.append_attribute("name") = field.name.c_str();
    element.append_attribute("type") = qualified(field.type).c_str();
    // A repeated field is always optional and unbounded, so an empty list may be left out; a plain
    // field is optional only when the caller asks for it.
    if (optional || field.repeated) {
        element.append_attribute("minOccurs") = "0";
    }
    if (field.repeated) {
        element.append_attribute("maxOccurs") = "unbounded";
    }
}

// Request parameters may be left out (the till never sends some of them); answers always
// carry every output.
void addWrapper(
    pugi::xml_node schema, const std::string& name, const std::vector<ServiceContract::Field>& fields, bool optional)
{
    // The wrapper is a top-level element with an anonymous type, which is the element a
    // document/literal message part points to.
    pugi::xml_node element = schema.append_child("xs:element");
    element.append_attribute("name") = name.c_str();
    pugi::xml_node sequence = element.append_child("xs:complexType").append_child("xs:sequence");
    for (const ServiceContract::Field& field : fields) {
        addField(sequence, field, optional);
    }
}

bool isPing(const ServiceContract::Operation& operation)
{
    return operation.name == "Ping";
}

std::string outputElement(const ServiceContract::Operation& operation)
{
    return isPing(operation) ? std::string("Pong") : operation.name + "Response";
}

void addSchema(pugi::xml_node definitions, const ServiceContract& contract)
{
    pugi::xml_node schema = definitions.append_child("wsdl:types").append_child("xs:schema");
    schema.append_attribute("targetNamespace") = contract.targetNamespace.c_str();
    schema.append_attribute("elementFormDefault") = "qualified";
    // Every field of a named record type is optional, whereas the output wrappers below require
    // each output.
    for (const ServiceContract::RecordType& type : contract.types) {
        pugi::xml_node complexType = schema.append_child("xs:complexType");
        complexType.append_attribute("name") = type.name.c_str();
        pugi::xml_node sequence = complexType.append_child("xs:sequence");
        for (const ServiceContract::Field& field : type.fields) {
            addField(sequence, field, true);
        }
    }
    for (const ServiceContract::Operation& operation : contract.operations) {
        // Ping's input wrapper has an empty sequence, since the contract gives it no inputs.
        addWrapper(schema, operation.name, operation.inputs, true);
        if (isPing(operation)) {
            // The network answers its ping with a bare text element, not a wrapper.
            pugi::xml_node pong = schema.append_child("xs:element");
            pong.append_attribute("name") = "Pong";
            pong.append_attribute("type") = "xs:string";
        } else {
            addWrapper(schema, outputElement(operation), operation.outputs, false);
        }
    }
}

void addMessages(pugi::xml_node definitions, const ServiceContract& contract)
{
    for (const ServiceContract::Operation& operation : contract.operations) {
        // Two messages per operation, named after it with SoapIn and SoapOut; Ping's output
        // message points at Pong. addPortType builds the same names, so the suffixes must change
        // in both places together.
        for (const auto& [suffix, element] : {std::pair {std::string("SoapIn"), operation.name},
                 std::pair {std::string("SoapOut"), outputElement(operation)}}) {
            pugi::xml_node message = definitions.append_child("wsdl:message");
            message.append_attribute("name") = (operation.name + suffix).c_str();
            pugi::xml_node part = message.append_child("wsdl:part");
            part.append_attribute("name") = "parameters";
            part.append_attribute("element") = ("tns:" + element).c_str();
        }
    }
}

void addPortType(pugi::xml_node definitions, const ServiceContract& contract)
{
    pugi::xml_node portType = definitions.append_child("wsdl:portType");
    portType.append_attribute("name") = contract.interfaceName.c_str();
    for (const ServiceContract::Operation& operation : contract.operations) {
        pugi::xml_node node = portType.append_child("wsdl:operation");
        node.append_attribute("name") = operation.name.c_str();
        node.append_child("wsdl:input").append_attribute("message") = ("tns:" + operation.name + "SoapIn").c_str();
        node.append_child("wsdl:output").append_attribute("message") = ("tns:" + operation.name + "SoapOut").c_str();
    }
}

std::string bindingName(const ServiceContract& contract)
{
    return contract.interfaceName + "Binding";
}

void addBinding(pugi::xml_node definitions, const ServiceContract& contract)
{
    pugi::xml_node binding = definitions.append_child("wsdl:binding");
    binding.append_attribute("name") = bindingName(contract).c_str();
    // The binding names the port type by interfaceName, and addService names this binding through
    // bindingName, so all three must agree.
    binding.append_attribute("type") = ("tns:" + contract.interfaceName).c_str();
    pugi::xml_node soapBinding = binding.append_child("soap:binding");
    soapBinding.append_attribute("style") = "document";
    soapBinding.append_attribute("transport") = "http://schemas.xmlsoap.org/soap/http";
    for (const ServiceContract::Operation& operation : contract.operations) {
        pugi::xml_node node = binding.append_child("wsdl:operation");
        node.append_attribute("name") = operation.name.c_str();
        pugi::xml_node soapOperation = node.append_child("soap:operation");
        // The SOAP action is the target namespace followed directly by the operation name, with
        // nothing inserted between them.
        soapOperation.append_attribute("soapAction") = contract.soapAction(operation.name).c_str();
        soapOperation.append_attribute("style") = "document";
        node.append_child("wsdl:input").append_child("soap:body").append_attribute("use") = "literal";
        node.append_child("wsdl:output").append_child("soap:body").append_attribute("use") = "literal";
    }
}

void addService(pugi::xml_node definitions, const ServiceContract& contract, const std::string& hostAndPort)
{
    pugi::xml_node service = definitions.append_child("wsdl:service");
    service.append_attribute("name") = contract.serviceName.c_str();
    pugi::xml_node port = service.append_child("wsdl:port");
    port.append_attribute("name") = contract.portName.c_str();
    port.append_attribute("binding") = ("tns:" + bindingName(contract)).c_str();
    port.append_child("soap:address").append_attribute("location") = ("http://" + hostAndPort + contract.path).c_str();
}

} // namespace

std::string WsdlDocuments::render(const ServiceContract& contract, const std::string& hostAndPort)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    // The tns prefix is bound to the contract's namespace, which every tns: reference in the
    // sections resolves against.
    pugi::xml_node definitions = document.append_child("wsdl:definitions");
    definitions.append_attribute("xmlns:wsdl") = "http://schemas.xmlsoap.org/wsdl/";
    definitions.append_attribute("xmlns:soap") = "http://schemas.xmlsoap.org/wsdl/soap/";
    definitions.append_attribute("xmlns:xs") = "http://www.w3.org/2001/XMLSchema";
    definitions.append_attribute("xmlns:tns") = contract.targetNamespace.c_str();
    definitions.append_attribute("name") = contract.interfaceName.c_str();
    definitions.append_attribute("targetNamespace") = contract.targetNamespace.c_str();
    // Each call appends its section, so this order sets the order of the sections in the document.
    addSchema(definitions, contract);
    addMessages(definitions, contract);
    addPortType(definitions, contract);
    addBinding(definitions, contract);
    addService(definitions, contract, hostAndPort);

    std::ostringstream text;
    // Indented two spaces per level, unlike the answers, which are written raw.
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}
