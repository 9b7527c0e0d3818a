#pragma once

#include <QStringList>

// The receipt printer commands of redtevo-tool. Each returns the process exit code.
class PrinterCommands {
public:
    // print-test [--ini FILE]
    static int printTest(const QStringList& arguments);
    // open-drawer [--ini FILE]
    static int openDrawer(const QStringList& arguments);
    // show-ticket FILE
    static int showTicket(const QStringList& arguments);
};
