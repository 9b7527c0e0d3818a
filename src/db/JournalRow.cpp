/*
 * Appends one journal row, fills its values one by one and posts it. A value whose converter gives
 * nothing, or that a calculated field rejects, is left NULL and described by a problem line. Any
 * other failure cancels the row and is rethrown to the caller.
 */
#include "JournalRow.h"

#include "DataSet.h"
#include "RedTevoError.h"

using namespace Qt::Literals::StringLiterals;

JournalRow::Converter JournalRow::asText()
{
    // Text is always kept as it stands, so this converter never reports a problem.
    return [](const QString& text) { return std::optional<FieldValue>(text); };
}

QString JournalRow::leftEmpty(const QString& text, const QString& source, const QString& column)
{
    return u"El valor \""_s + text + u"\" de "_s + source + u" no es válido; "_s + column + u" se guarda vacío"_s;
}

void JournalRow::append(DataSet& journal, const QList<Value>& values, QStringList& problems)
{
    // The journal is opened on first use, since append needs an open dataset.
    if (!journal.isOpen()) {
        journal.open();
    }
    journal.append();
    try {
        for (const Value& value : values) {
            // When conversion gives nothing, setField is not called, and the field keeps what
            // append left in it.
            const std::optional<FieldValue> stored = value.convert(value.text);
            bool kept = stored.has_value();
            if (kept) {
                try {
                    journal.setField(value.column, *stored);
                } catch (const ConversionError&) {
                    // A calculated field could not read it: the rest of the row still can.
                    journal.setField(value.column, FieldValue());
                    kept = false;
                }
            }
            if (!kept) {
                problems.append(leftEmpty(value.text, value.source, value.column));
            }
        }
        journal.post();
    } catch (...) {
        journal.cancel();
        throw;
    }
}
