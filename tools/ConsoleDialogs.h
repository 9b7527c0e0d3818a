#pragma once

#include "Dialogs.h"

// Messages of the module, written to standard error for a person at a terminal.
class ConsoleDialogs : public Dialogs {
public:
    // How questions are answered: No when the command runs unattended, Yes when the person who
    // started it confirmed beforehand, or as the person at the console types.
    enum class Answers { No, Yes, Typed };

    void setAnswers(Answers answers) { m_answers = answers; }

    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text, Icon icon) override;
    // The question is shown with its answer; a typed answer is Yes only for "s", "si", "sí" or
    // "y" (the end of the input is No).
    bool askQuestion(const QString& title, const QString& text) override;

private:
    Answers m_answers = Answers::No;
};
