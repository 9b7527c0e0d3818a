#pragma once

#include "Dialogs.h"

#include <QList>
#include <QStringList>

// Stands in for the cashier: keeps every message the module showed, for the test to read.
class ScriptedDialogs : public Dialogs {
public:
    struct Box {
        QString title;
        QString text;
        Icon icon = Icon::None;
    };

    void showMessage(const QString& text) override { messages.append(text); }
    void showMessageBox(const QString& title, const QString& text, Icon icon) override
    {
        messages.append(text);
        boxes.append({title, text, icon});
    }

    // Each question takes the next scripted answer; Yes once the script has run out.
    bool askQuestion(const QString& title, const QString& text) override
    {
        boxes.append({title, text, Icon::Question});
        return answers.isEmpty() ? true : answers.takeFirst();
    }

    QStringList messages;
    QList<Box> boxes;
    QList<bool> answers;
};
