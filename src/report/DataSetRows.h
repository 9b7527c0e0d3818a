#pragma once

#include "ReportRows.h"

class DataSet;

// A dataset as the rows of a report; the dataset stays its owner's and is read as it stands.
class DataSetRows : public ReportRows {
public:
    explicit DataSetRows(DataSet& dataSet);

    bool isOpen() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    QStringList fieldNames() const override;
    const FieldValue& fieldByName(const QString& name) const override;

private:
    DataSet& m_dataSet;
};
