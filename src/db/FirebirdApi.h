#pragma once

#include "DatabaseError.h"

#include <firebird/Interface.h>

// The process-wide entry points of the Firebird client, and one way to call it: every call
// gets a fresh status, and a Firebird failure leaves as a DatabaseError with the server's text.
class FirebirdApi {
public:
    static Firebird::IMaster* master();
    static Firebird::IUtil* util();
    static Firebird::IProvider* provider();

    template <typename Call> static decltype(auto) call(Call&& call)
    {
        Firebird::IStatus* raw = master()->getStatus();
        Firebird::ThrowStatusWrapper status(raw);
        struct Dispose {
            Firebird::IStatus* raw;
            ~Dispose() { raw->dispose(); }
        } dispose {raw};
        try {
            return call(&status);
        } catch (const Firebird::FbException& error) {
            throw DatabaseError::fromStatus(error.getStatus());
        }
    }
};
