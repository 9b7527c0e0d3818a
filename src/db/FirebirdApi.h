#pragma once

#include "DatabaseError.h"

#include <firebird/Interface.h>

// Holds a Firebird object that ends with dispose() (status vectors, parameter-block builders).
template <typename Interface> class Disposing {
public:
    explicit Disposing(Interface* object)
        : m_object(object)
    {
    }
    ~Disposing() { m_object->dispose(); }
    Disposing(const Disposing&) = delete;
    Disposing& operator=(const Disposing&) = delete;

    Interface* operator->() const { return m_object; }
    Interface* get() const { return m_object; }

private:
    Interface* m_object;
};

// The process-wide entry points of the Firebird client, and one way to call it: every call
// gets a fresh status, and a Firebird failure leaves as a DatabaseError with the server's text.
class FirebirdApi {
public:
    static Firebird::IMaster* master();
    static Firebird::IUtil* util();
    static Firebird::IProvider* provider();

    template <typename Call> static decltype(auto) call(Call&& call)
    {
        const Disposing<Firebird::IStatus> raw(master()->getStatus());
        Firebird::ThrowStatusWrapper status(raw.get());
        try {
            return call(&status);
        } catch (const Firebird::FbException& error) {
            throw DatabaseError::fromStatus(error.getStatus());
        }
    }
};
