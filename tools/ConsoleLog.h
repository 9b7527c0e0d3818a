#pragma once

#include "OperationLog.h"

// A flow's operation log printed on standard output.
class ConsoleLog : public OperationLog {
public:
    void appendLine(const QString& line) override;
};
