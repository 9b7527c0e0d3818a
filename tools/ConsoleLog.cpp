/*
 * Prints each log line on standard output, flushing it at once through std::endl.
 */
#include "ConsoleLog.h"

#include <iostream>

void ConsoleLog::appendLine(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}
