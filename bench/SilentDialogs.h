#pragma once

#include "Dialogs.h"

// Nobody watches a benchmark: messages go nowhere and every question is answered Yes.
class SilentDialogs : public Dialogs {
public:
    void showMessage(const QString&) override { }
    void showMessageBox(const QString&, const QString&, Icon) override { }
    bool askQuestion(const QString&, const QString&) override { return true; }
};
