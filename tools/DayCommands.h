#pragma once

#include <QStringList>

// The commands that set a day of the public services against the network. Each returns the
// process exit code.
class DayCommands {
public:
    // reconcile --fecha YYYY-MM-DD [--servicio N] [--ini FILE] [--pdf FILE]: every difference and a
    // summary; 0 when the day matches, 1 when it does not, 2 on any failure. It may write a PDF,
    // whose fonts need a GUI application, so it creates its own instead of the console one the
    // other commands share.
    static int reconcile(int argc, char* argv[]);
    // close-day --fecha YYYY-MM-DD --servicio N [--ini FILE] [--si]: the day's figures confirmed
    // at the console (or beforehand with --si) and sent; 0 when the network accepts the close, 1
    // when it refuses it, 2 when nothing was sent or on any other failure.
    static int closeDay(const QStringList& arguments);
};
