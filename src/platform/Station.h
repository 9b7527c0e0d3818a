#pragma once

#include <QString>

#include <optional>

// What the operating system tells about this workstation and process.
class Station {
public:
    // The host name, or nothing when the system cannot tell it.
    static std::optional<QString> computerName();
    // Empty when the variable is not set.
    static QString environmentVariable(const QString& name);
};
