#pragma once

#include "RedTevoError.h"

#include <cstdint>
#include <vector>

namespace Firebird {
class IStatus;
}

// A failure reported by the Firebird client or server, with the server's own text.
class DatabaseError : public RedTevoError {
public:
    explicit DatabaseError(const QString& text, std::vector<std::intptr_t> codes = {}, QString sqlState = {});

    static DatabaseError fromStatus(Firebird::IStatus* status);

    bool hasCode(std::intptr_t code) const;
    QString sqlState() const { return m_sqlState; }
    // Another transaction holds an uncommitted change of the row (reported at once under "nowait").
    bool isUpdateConflict() const;

private:
    std::vector<std::intptr_t> m_codes;
    QString m_sqlState;
};

// An update by key that found no row: another station deleted it, or changed its key, after it
// was read. Nothing was written.
class MissingRowError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};
