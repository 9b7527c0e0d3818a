#pragma once

#include "RedTevoError.h"

// A service call that failed: no connection, an HTTP error, a SOAP fault, an answer that is
// not XML, a time-out.
class GatewayError : public RedTevoError {
public:
    using RedTevoError::RedTevoError;
};
