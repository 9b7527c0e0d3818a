/*
 * Reads the host name and environment variables, decoding their bytes in the local 8-bit encoding.
 */
#include "Station.h"

#include <QtGlobal>

#include <array>
#include <unistd.h>

std::optional<QString> Station::computerName()
{
    std::array<char, 256> buffer {};
    // Passing one byte less keeps a zero at the end of the buffer.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(buffer.data());
}

QString Station::environmentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}
