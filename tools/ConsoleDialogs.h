#pragma once

#include "Dialogs.h"

// Messages of the module, written to standard error for a person at a terminal.
class ConsoleDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text, Icon icon) override;
    // A command line runs unattended: the question is shown and answered No.
    bool askQuestion(const QString& title, const QString& text) override;
};
