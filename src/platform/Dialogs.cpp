/*
 * Runs a step and turns a RedTevoError it raises into a plain message, reporting whether the step
 * finished.
 */
#include "Dialogs.h"

#include "RedTevoError.h"

bool Dialogs::showingErrors(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const RedTevoError& error) {
        showMessage(error.text());
        return false;
    }
}
