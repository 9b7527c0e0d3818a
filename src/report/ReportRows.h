#pragma once

#include "FieldValue.h"

#include <QStringList>

// The rows a report lists as `dbReporte`, read from the first to the end with one current row:
// a dataset of the journal, or rows a flow computed.
class ReportRows {
public:
    virtual ~ReportRows() = default;

    virtual bool isOpen() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    virtual QStringList fieldNames() const = 0;
    // A field of the current row, by one of the names fieldNames() lists.
    virtual const FieldValue& fieldByName(const QString& name) const = 0;
};
