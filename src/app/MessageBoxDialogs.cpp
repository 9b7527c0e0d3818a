#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxDialogs::showMessage(const QString& text)
{
    // A plain message: the application's title, no icon, one OK button.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
        QApplication::activeWindow());
    box.exec();
}
