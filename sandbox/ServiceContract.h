#pragma once

#include <string>
#include <string_view>
#include <vector>

// What each of the network's two SOAP services declares: types with their fields in order,
// operations with their parameters in order, and where the service lives. The service
// descriptions are written from it; the answers follow the same order.
class ServiceContract {
public:
    enum class Kind { TopUp, PublicServices };

    // An empty type is plain text; a repeated field is a list written inline.
    struct Field {
        std::string name;
        std::string type;
        bool repeated = false;
    };
    struct RecordType {
        std::string name;
        std::vector<Field> fields;
    };
    struct Operation {
        std::string name;
        std::vector<Field> inputs;
        std::vector<Field> outputs;
    };

    static const ServiceContract& of(Kind kind);

    Kind kind;
    // How the admin endpoint and the request log name the service.
    std::string shortName;
    std::string serviceName;
    std::string portName;
    std::string interfaceName;
    std::string targetNamespace;
    std::string path;
    std::vector<RecordType> types;
    std::vector<Operation> operations;

    bool declares(std::string_view operation) const;
    std::string soapAction(std::string_view operation) const { return targetNamespace + std::string(operation); }
};
