#pragma once

#include <QString>

// How the module speaks to the cashier. The window shows real message boxes; tests and the
// command-line tool put their own answers behind the same calls.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain message with an OK button and no icon.
    virtual void showMessage(const QString& text) = 0;
};
