/*
 * Implements the Dialogs interface with modal QMessageBox instances parented to whichever window
 * is active.
 */
#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace {

QMessageBox::Icon boxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    // Icon::None, and any value the switch doesn't list, gives a box with no icon.
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBoxDialogs::showMessage(const QString& text)
{
    // A plain message: the application's title, no icon, one OK button.
    showMessageBox(u"Módulo Red Tevo"_s, text, Icon::None);
}

void MessageBoxDialogs::showMessageBox(const QString& title, const QString& text, Icon icon)
{
    // exec() blocks until the cashier presses OK or closes the box.
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool MessageBoxDialogs::askQuestion(const QString& title, const QString& text)
{
    // The box stays above other windows. Only a Yes answer returns true, so No, Escape or closing
    // the box counts as no.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
        QApplication::activeWindow(), Qt::Dialog | Qt::WindowStaysOnTopHint);
    // Enter confirms.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
