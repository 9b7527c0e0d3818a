/*
 * Builds a DatabaseError from a Firebird status: the client's formatted text, every error code the
 * status vector holds, and its SQLSTATE. hasCode and isUpdateConflict then only look through the
 * kept codes.
 */
#include "DatabaseError.h"

#include "CodePage.h"
#include "FirebirdApi.h"

#include <algorithm>
#include <array>

DatabaseError::DatabaseError(const QString& text, std::vector<std::intptr_t> codes, QString sqlState)
    : RedTevoError(text)
    , m_codes(std::move(codes))
    , m_sqlState(std::move(sqlState))
{
}

DatabaseError DatabaseError::fromStatus(Firebird::IStatus* status)
{
    std::array<char, 2048> text {};
    // One byte less than the buffer is offered, so the zero-filled last byte always ends the text.
    const unsigned length = FirebirdApi::util()->formatStatus(text.data(), text.size() - 1, status);

    std::vector<std::intptr_t> codes;
    const std::intptr_t* vector = status->getErrors();
    // Each entry of the vector is a kind followed by its argument. An isc_arg_cstring entry
    // carries a length and a pointer, so it takes three places instead of two.
    for (int i = 0; vector[i] != isc_arg_end;) {
        const std::intptr_t kind = vector[i];
        if (kind == isc_arg_gds) {
            codes.push_back(vector[i + 1]);
        }
        i += kind == isc_arg_cstring ? 3 : 2;
    }

    // Six chars: the five of an SQLSTATE plus the terminating zero.
    std::array<char, 6> state {};
    fb_sqlstate(state.data(), vector);
    return DatabaseError(CodePage::fromWindows1252(text.data(), std::min<qsizetype>(length, text.size() - 1)).trimmed(),
        std::move(codes), QString::fromLatin1(state.data()));
}

bool DatabaseError::hasCode(std::intptr_t code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DatabaseError::isUpdateConflict() const
{
    return hasCode(isc_deadlock) || hasCode(isc_update_conflict) || hasCode(isc_lock_conflict);
}
