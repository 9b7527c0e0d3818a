#pragma once

#include <QStringList>

// The commands of redtevo-tool for the station's operations in doubt. Each returns the process
// exit code.
class PendingCommands {
public:
    // pending [--ini FILE]: this station's operations sent without a recorded answer, and those
    // found charged and not completed; 0 when listed (none included), 2 when they cannot be read.
    static int pending(const QStringList& arguments);
    // verify-pending --id N [--completar] [--ini FILE]: what the network says now of the
    // operation, recorded, and with --completar what its lost answer skipped; 0 when it ends
    // resolved, 1 when it stays open or there was nothing to do, 2 on any failure.
    static int verifyPending(const QStringList& arguments);
};
