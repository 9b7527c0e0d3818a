/*
 * Keeps report variables as name and expression pairs in a vector, searched one by one by exact,
 * case-sensitive name. It also converts text to and from the single-quoted literal form. value()
 * joins the two: an expression that reads as one literal comes back unquoted, any other comes back
 * as it stands, and an unknown name gives an empty string.
 */
#include "ReportVariables.h"

using namespace Qt::Literals::StringLiterals;

QString ReportVariables::literal(const QString& text)
{
    QString doubled = text;
    doubled.replace(u"'"_s, u"''"_s);
    return u'\'' + doubled + u'\'';
}

std::optional<QString> ReportVariables::text(const QString& literal)
{
    if (literal.size() < 2 || !literal.startsWith(u'\'') || !literal.endsWith(u'\'')) {
        return std::nullopt;
    }
    QString result;
    const qsizetype end = literal.size() - 1;
    // Between the outer quotes a doubled quote gives one: 'O''Brien' gives O'Brien, while 'a'b'
    // fails at the lone quote.
    for (qsizetype i = 1; i < end; ++i) {
        if (literal[i] == u'\'') {
            // A lone quote would end the literal early: what follows is not part of one literal.
            if (i + 1 >= end || literal[i + 1] != u'\'') {
                return std::nullopt;
            }
            ++i;
        }
        result += literal[i];
    }
    return result;
}

void ReportVariables::set(const QString& name, const QString& expression)
{
    // Overwriting in place keeps a variable at the position of its first declaration.
    for (auto& [existing, value] : m_variables) {
        if (existing == name) {
            value = expression;
            return;
        }
    }
    m_variables.emplace_back(name, expression);
}

bool ReportVariables::contains(const QString& name) const
{
    for (const auto& variable : m_variables) {
        if (variable.first == name) {
            return true;
        }
    }
    return false;
}

QString ReportVariables::expression(const QString& name) const
{
    for (const auto& [existing, value] : m_variables) {
        if (existing == name) {
            return value;
        }
    }
    return {};
}

QString ReportVariables::value(const QString& name) const
{
    const QString stated = expression(name);
    return text(stated).value_or(stated);
}

QStringList ReportVariables::names() const
{
    QStringList result;
    for (const auto& variable : m_variables) {
        result.append(variable.first);
    }
    return result;
}
