#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The named variables of a report, held the way the host's report engine takes them: each value
// is an expression, and text reaches the template as a quoted literal ('O''Brien') so that the
// template shows it as plain text.
class ReportVariables {
public:
    // The text between single quotes, each inner single quote doubled.
    static QString literal(const QString& text);
    // The text a quoted literal stands for; nothing when the expression is not one literal.
    static std::optional<QString> text(const QString& literal);

    // A variable the report lacks is added; one it has is overwritten.
    void set(const QString& name, const QString& expression);
    void setText(const QString& name, const QString& value) { set(name, literal(value)); }

    bool contains(const QString& name) const;
    QString expression(const QString& name) const;
    // What the template shows: a literal unquoted, any other expression as it stands.
    QString value(const QString& name) const;
    QStringList names() const;

private:
    // In the order they were declared, as the report designer lists them.
    std::vector<std::pair<QString, QString>> m_variables;
};
