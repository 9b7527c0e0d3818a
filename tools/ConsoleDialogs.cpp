#include "ConsoleDialogs.h"

#include <iostream>

void ConsoleDialogs::showMessage(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::cerr << plain.toStdString() << std::endl;
}

void ConsoleDialogs::showMessageBox(const QString& title, const QString& text, Icon)
{
    // A title that ends its own sentence ("Reporte Vacío.") needs no colon after it.
    showMessage(title + (title.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(": ")) + text);
}

bool ConsoleDialogs::askQuestion(const QString& title, const QString& text)
{
    showMessage(title + QStringLiteral(": ") + text + QStringLiteral(" (No)"));
    return false;
}
