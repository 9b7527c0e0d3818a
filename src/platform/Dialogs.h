#pragma once

#include <QString>

#include <functional>

// How the module speaks to the cashier. The window shows real message boxes; tests and the
// command-line tool put their own answers behind the same calls.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Dialogs() = default;

    // A plain message with an OK button and no icon.
    virtual void showMessage(const QString& text) = 0;
    // A message box with its own title and icon, and an OK button.
    virtual void showMessageBox(const QString& title, const QString& text, Icon icon) = 0;
    // A question with its title, a question icon and Yes/No, above every other window.
    // True for Yes.
    virtual bool askQuestion(const QString& title, const QString& text) = 0;

    // Runs `step`; a RedTevoError it raises ends it and is shown as a plain message with the
    // error's own text. False when that happened.
    bool showingErrors(const std::function<void()>& step);
};
