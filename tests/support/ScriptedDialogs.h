#pragma once

#include "Dialogs.h"

#include <QStringList>

// Stands in for the cashier: keeps every message the module showed, for the test to read.
class ScriptedDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override { messages.append(text); }

    QStringList messages;
};
