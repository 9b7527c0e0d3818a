#pragma once

#include "ServiceContract.h"

#include <string>

// The service descriptions: document/literal SOAP 1.1, one schema with every record type of
// the contract, and a service address that points back at the simulator on whatever host and
// port the description was asked for, so a client follows it to the simulator itself.
class WsdlDocuments {
public:
    static std::string render(const ServiceContract& contract, const std::string& hostAndPort);
};
