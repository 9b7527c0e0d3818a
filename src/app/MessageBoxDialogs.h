#pragma once

#include "Dialogs.h"

// The cashier's message boxes, modal to the module.
class MessageBoxDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text, Icon icon) override;
    bool askQuestion(const QString& title, const QString& text) override;
};
