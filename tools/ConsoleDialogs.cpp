/*
 * Carries the module's dialogs to a terminal. Messages go to standard error with CRLF turned into
 * LF, and a message box becomes one line. A question is answered by the configured Answers mode,
 * or read from standard input when the mode is Typed.
 */
#include "ConsoleDialogs.h"

#include <iostream>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only CRLF pairs become LF; a lone CR is left as it is.
QString plain(const QString& text)
{
    QString lines = text;
    lines.replace(u"\r\n"_s, u"\n"_s);
    return lines;
}

} // namespace

void ConsoleDialogs::showMessage(const QString& text)
{
    std::cerr << plain(text).toStdString() << std::endl;
}

void ConsoleDialogs::showMessageBox(const QString& title, const QString& text, Icon)
{
    // A title that ends its own sentence ("Reporte Vacío.") needs no colon after it.
    showMessage(title + (title.endsWith(u'.') ? u" "_s : u": "_s) + text);
}

bool ConsoleDialogs::askQuestion(const QString& title, const QString& text)
{
    const QString question = plain(title + u": "_s + text);
    switch (m_answers) {
    case Answers::No:
        showMessage(question + u" (No)"_s);
        return false;
    case Answers::Yes:
        showMessage(question + u" (Sí)"_s);
        return true;
    case Answers::Typed:
        break;
    }
    // The prompt shows N in capitals because anything not listed below, an empty line included,
    // counts as No.
    std::cerr << question.toStdString() << " [s/N] " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::cerr << std::endl;
        return false;
    }
    // Trimming and lowering first means " SI " and "Sí" are both taken as Yes.
    const QString typed = QString::fromUtf8(line).trimmed().toLower();
    return typed == u"s"_s || typed == u"si"_s || typed == u"sí"_s || typed == u"y"_s;
}
