#pragma once

#include <QDateTime>

// Where "now" comes from. The window and the flows ask this, never the system directly,
// so a test can pin the moment.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
