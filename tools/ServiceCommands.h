#pragma once

#include <QStringList>

// The public-service commands of redtevo-tool. Each returns the process exit code.
class ServiceCommands {
public:
    // reprint-service --consecutivo N [--ini FILE]
    static int reprintService(const QStringList& arguments);
};
