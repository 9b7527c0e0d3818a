#pragma once

#include <QStringList>

#include <optional>

// The options of a redtevo-tool command line ("--fecha 2026-03-14").
class CommandOptions {
public:
    // The value after `option`; nothing when the option is not there or another option follows
    // it, so a missing value is never taken from the next option.
    static std::optional<QString> value(const QStringList& arguments, const QString& option);
};
