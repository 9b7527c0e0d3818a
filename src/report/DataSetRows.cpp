/*
 * Forwards every ReportRows call unchanged to the referenced dataset, so moving the cursor here
 * moves the owner's cursor too. The dataset must outlive this object.
 */
#include "DataSetRows.h"

#include "DataSet.h"

DataSetRows::DataSetRows(DataSet& dataSet)
    : m_dataSet(dataSet)
{
}

bool DataSetRows::isOpen() const
{
    return m_dataSet.isOpen();
}

void DataSetRows::first()
{
    m_dataSet.first();
}

void DataSetRows::next()
{
    m_dataSet.next();
}

bool DataSetRows::eof() const
{
    return m_dataSet.eof();
}

int DataSetRows::currentRow() const
{
    return m_dataSet.currentRow();
}

void DataSetRows::setCurrentRow(int row)
{
    m_dataSet.setCurrentRow(row);
}

QStringList DataSetRows::fieldNames() const
{
    return m_dataSet.fieldNames();
}

const FieldValue& DataSetRows::fieldByName(const QString& name) const
{
    return m_dataSet.fieldByName(name);
}
