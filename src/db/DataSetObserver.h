#pragma once

class DataSet;

// Told when a dataset closes or opens: every row read before is gone, and whoever shows its
// rows must read them again.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void rowsReplaced(const DataSet& dataSet) = 0;
};
