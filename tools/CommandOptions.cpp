/*
 * Takes the argument right after the first occurrence of an option, unless there is none or it
 * starts with "--".
 */
#include "CommandOptions.h"

std::optional<QString> CommandOptions::value(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size() || arguments[at + 1].startsWith(QStringLiteral("--"))) {
        return std::nullopt;
    }
    return arguments[at + 1];
}
