#pragma once

#include <QString>
#include <QStringList>

// SQL with named parameters (":name") turned into Firebird's positional "?" form.
// Names ignore case; a name used twice takes the same value at both places. Text inside
// quotes and comments is left alone, so "':x'" is data, not a parameter.
struct NamedParameterSql {
    QString positionalSql;
    QStringList parameterNames; // upper case, one entry per "?" in order

    static NamedParameterSql parse(const QString& sql);
};
