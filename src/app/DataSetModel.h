#pragma once

#include "WorkstationFormats.h"

#include <QAbstractTableModel>
#include <QList>

class DataSet;

// One column of a grid over a dataset, as the window's design gives it.
struct GridColumn {
    enum class Format { Plain, Money };

    QString field;
    QString title;
    int width = 64;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Format format = Format::Plain;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A grid's view of a dataset: the rows already fetched, and more from the cursor as the grid
// scrolls, so a journal of a million rows is never read whole.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    DataSetModel(
        DataSet& dataSet, QList<GridColumn> columns, const WorkstationFormats& formats, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    DataSet& dataSet() const { return m_dataSet; }
    // After the dataset was closed, given a new select, or reopened.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString text(int row, int column) const;

    DataSet& m_dataSet;
    QList<GridColumn> m_columns;
    WorkstationFormats m_formats;
    QList<int> m_fieldIndexes;
    int m_rowCount = 0;
};
