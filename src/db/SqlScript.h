#pragma once

#include <QString>
#include <QStringList>

// Splits an isql-style script into statements: ";" ends a statement unless "SET TERM" chose
// another terminator (for trigger bodies); quotes and comments never end one.
class SqlScript {
public:
    static QStringList split(const QString& script);
};
