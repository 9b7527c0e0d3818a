/*
 * Cuts a script into statements in one pass, gathering characters into the current statement until
 * the active terminator appears. Comments are dropped and quoted text is kept whole. A "SET TERM
 * x" statement changes the terminator instead of being returned.
 */
#include "SqlScript.h"

#include <QRegularExpression>

QStringList SqlScript::split(const QString& script)
{
    static const QRegularExpression setTerm(
        QStringLiteral(R"(^\s*SET\s+TERM\s+(\S+)\s*$)"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    bool hasContent = false;
    qsizetype i = 0;
    // Closes the text gathered so far. Only text with some non-space character becomes a
    // statement, so ";;" adds nothing.
    const auto finish = [&] {
        const QString statement = current.trimmed();
        const auto match = setTerm.match(statement);
        // With terminator ";", the text "SET TERM ^ ;" ends as "SET TERM ^" and the terminator
        // becomes "^"; a later "SET TERM ; ^" switches it back.
        if (match.hasMatch()) {
            terminator = match.captured(1);
        } else if (hasContent) {
            statements.append(statement);
        }
        current.clear();
        hasContent = false;
    };
    while (i < script.size()) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            // An unclosed quote takes the rest of the script into the current statement.
            const qsizetype close = script.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? script.size() : close + 1;
            current += QStringView(script).mid(i, end - i);
            hasContent = true;
            i = end;
        } else if (QStringView(script).mid(i).startsWith(u"--")) {
            const qsizetype newline = script.indexOf(u'\n', i);
            i = newline < 0 ? script.size() : newline;
        } else if (QStringView(script).mid(i).startsWith(u"/*")) {
            const qsizetype close = script.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? script.size() : close + 2;
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            finish();
            i += terminator.size();
        } else {
            current += c;
            hasContent = hasContent || !c.isSpace();
            ++i;
        }
    }
    // Text after the last terminator still counts as a statement if it has content.
    finish();
    return statements;
}
