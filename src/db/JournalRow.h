#pragma once

#include "FieldValue.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class DataSet;

// One answered operation as a new row of a journal table, filled value by value: a value that
// does not convert, or that the table's calculated fields cannot read, is stored as NULL and
// named in the problems, so an answered operation never loses its row to one odd value.
class JournalRow {
public:
    // The stored form of a value's text; nothing when it does not convert.
    using Converter = std::function<std::optional<FieldValue>(const QString&)>;

    struct Value {
        QString column;
        QString source; // what the answer calls the value, for the problem line; empty for our own
        QString text;
        Converter convert = asText();
    };

    static Converter asText();

    // Appends, fills in the given order and posts the row (committed at once when the journal
    // commits its posts). A database error is thrown and the row cancelled; `problems` then still
    // names the values that were left empty. The row's values stay current on the journal.
    static void append(DataSet& journal, const QList<Value>& values, QStringList& problems);

    // The problem line of a value left empty.
    static QString leftEmpty(const QString& text, const QString& source, const QString& column);
};
