#pragma once

// The commands that set a day of the public services against the network. They may write a
// PDF, whose fonts need a GUI application, so they create their own instead of the console one
// the other commands share. Each returns the process exit code.
class DayCommands {
public:
    // reconcile --fecha YYYY-MM-DD [--servicio N] [--ini FILE] [--pdf FILE]: every difference and a
    // summary; 0 when the day matches, 1 when it does not, 2 on any failure.
    static int reconcile(int argc, char* argv[]);
};
