#pragma once

#include "Clock.h"

// A clock that always tells the moment the test chose.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime moment)
        : m_moment(std::move(moment))
    {
    }
    QDateTime now() const override { return m_moment; }

private:
    QDateTime m_moment;
};
