#pragma once

#include <QStringList>

// The public-service commands of redtevo-tool. Each returns the process exit code.
class ServiceCommands {
public:
    // reprint-service --consecutivo N [--ini FILE]
    static int reprintService(const QStringList& arguments);
    // query-bill --servicio CODE --tipo-llave CODE --llave KEY [--ini FILE]: 0 when the bill is
    // shown, 1 when the service refuses, 2 on any other failure.
    static int queryBill(const QStringList& arguments);
    // services-balance [--ini FILE]: the same exit codes.
    static int servicesBalance(const QStringList& arguments);
    // requery-payment --consecutivo N [--ini FILE]: what the network now says of the journal's
    // payment N, recorded as the tab records it; the same exit codes.
    static int requeryPayment(const QStringList& arguments);
};
