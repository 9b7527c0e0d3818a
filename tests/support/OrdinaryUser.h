#pragma once

#include <QStringList>

#include <sys/types.h>

// Root writes through any permission bit: under root the process acts as "nobody" while this
// lives, owning the given paths, so that read-only means read-only.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QStringList& owned);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};
