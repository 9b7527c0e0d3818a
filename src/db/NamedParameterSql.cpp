/*
 * Rewrites SQL that uses ":name" parameters into the positional "?" form in a single left-to-right
 * scan, copying every other character unchanged. Quoted runs and comments are copied whole, so a
 * colon inside them never becomes a parameter. Each parameter found adds its upper-cased name to
 * the list, in the same order as its "?".
 */
#include "NamedParameterSql.h"

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past a quoted run that starts at `start` (a doubled quote stays inside).
qsizetype skipQuoted(const QString& sql, qsizetype start)
{
    const QChar quote = sql[start];
    qsizetype i = start + 1;
    // With no closing quote, the run extends to the end of the text and the rest is copied as
    // data. For 'it''s', the doubled quote at index 3 is stepped over and the result is 7.
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace

NamedParameterSql NamedParameterSql::parse(const QString& sql)
{
    NamedParameterSql result;
    result.positionalSql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"') {
            next = skipQuoted(sql, i);
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            // A line comment is copied up to the newline but not including it; the newline is
            // copied on the next pass.
            next = sql.indexOf(u'\n', i);
            next = next < 0 ? sql.size() : next;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            next = sql.indexOf(QStringLiteral("*/"), i + 2);
            next = next < 0 ? sql.size() : next + 2;
        } else if (c == u':' && i + 1 < sql.size() && startsName(sql[i + 1])) {
            next = i + 1;
            while (next < sql.size() && continuesName(sql[next])) {
                ++next;
            }
            // For "where id = :Id", the name "ID" is stored and the text becomes "where id = ?"; a
            // name used twice gives two entries and two "?".
            result.parameterNames.append(sql.mid(i + 1, next - i - 1).toUpper());
            result.positionalSql.append(u'?');
            i = next;
            continue;
        }
        result.positionalSql.append(QStringView(sql).mid(i, next - i));
        i = next;
    }
    return result;
}
