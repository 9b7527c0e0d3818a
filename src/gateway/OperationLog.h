#pragma once

#include <QString>

// A tab's operation log ("Detalle"): the flows append lines, each starting with the time.
class OperationLog {
public:
    virtual ~OperationLog() = default;
    virtual void appendLine(const QString& line) = 0;
};
