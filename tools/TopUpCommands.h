#pragma once

#include <QStringList>

// The top-up commands of redtevo-tool. Each returns the process exit code.
class TopUpCommands {
public:
    // reprint-topup --comprobante N [--ini FILE]
    static int reprintTopUp(const QStringList& arguments);
};
