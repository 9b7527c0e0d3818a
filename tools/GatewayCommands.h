#pragma once

#include <QStringList>

// The network commands of redtevo-tool. Each returns the process exit code.
class GatewayCommands {
public:
    // encrypt PASSWORD
    static int encrypt(const QStringList& arguments);
    // ping [--ini FILE]
    static int ping(const QStringList& arguments);
};
