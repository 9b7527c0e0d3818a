/*
 * Holds computed rows as vectors padded to the field count and walks them with one index, which
 * eof() treats as past the end once it reaches rowCount().
 */
#include "ReportTable.h"

ReportTable::ReportTable(QStringList fieldNames)
    : m_fieldNames(std::move(fieldNames))
{
}

void ReportTable::append(std::vector<FieldValue> row)
{
    row.resize(static_cast<std::size_t>(m_fieldNames.size()));
    m_rows.push_back(std::move(row));
}

void ReportTable::next()
{
    if (!eof()) {
        ++m_current;
    }
}

void ReportTable::setCurrentRow(int row)
{
    // With 3 rows, both -1 and 7 become 3, so eof() holds.
    m_current = row < 0 ? rowCount() : std::min(row, rowCount());
}

const FieldValue& ReportTable::fieldByName(const QString& name) const
{
    static const FieldValue null;
    const qsizetype column = m_fieldNames.indexOf(name, Qt::CaseInsensitive);
    if (eof() || column < 0) {
        return null;
    }
    return m_rows[static_cast<std::size_t>(m_current)][static_cast<std::size_t>(column)];
}
