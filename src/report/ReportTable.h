#pragma once

#include "ReportRows.h"

#include <vector>

// Rows a flow computed, listed by a report as a dataset would be: named fields, one row after
// another.
class ReportTable : public ReportRows {
public:
    explicit ReportTable(QStringList fieldNames);

    // A row with a value for each field, in the order of the names; missing values are NULL.
    void append(std::vector<FieldValue> row);
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    bool isOpen() const override { return true; }
    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= rowCount(); }
    int currentRow() const override { return eof() ? -1 : m_current; }
    void setCurrentRow(int row) override;
    QStringList fieldNames() const override { return m_fieldNames; }
    // NULL past the last row.
    const FieldValue& fieldByName(const QString& name) const override;

private:
    QStringList m_fieldNames;
    std::vector<std::vector<FieldValue>> m_rows;
    int m_current = 0;
};
