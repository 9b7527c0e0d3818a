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
    showMessage(title + QStringLiteral(": ") + text);
}

bool ConsoleDialogs::askQuestion(const QString& title, const QString& text)
{
    showMessage(title + QStringLiteral(": ") + text + QStringLiteral(" (No)"));
    return false;
}
