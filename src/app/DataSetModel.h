#pragma once

#include "DataSetObserver.h"
#include "WorkstationFormats.h"

#include <QAbstractTableModel>
#include <QList>

class DataSet;
class Dialogs;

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
// scrolls, so a journal of a million rows is never read whole. It follows the dataset: every
// close or open of it resets the grid, so no row that is gone is ever painted.
class DataSetModel : public QAbstractTableModel, private DataSetObserver {
    Q_OBJECT

public:
    // `dialogs` tells the cashier when reading more rows fails.
    DataSetModel(DataSet& dataSet, QList<GridColumn> columns, const WorkstationFormats& formats, Dialogs& dialogs,
        QObject* parent = nullptr);
    ~DataSetModel() override;

    const QList<GridColumn>& columns() const { return m_columns; }
    DataSet& dataSet() const { return m_dataSet; }
    // A column whose title follows a choice of the cashier's.
    void setColumnTitle(int column, const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // A database error is shown once; the grid keeps the rows it had and reads no further.
    void fetchMore(const QModelIndex& parent) override;

private:
    void rowsReplaced(const DataSet& dataSet) override;
    void reload();
    QString text(int row, int column) const;

    DataSet& m_dataSet;
    QList<GridColumn> m_columns;
    WorkstationFormats m_formats;
    Dialogs& m_dialogs;
    QList<int> m_fieldIndexes;
    int m_rowCount = 0;
    bool m_fetchFailed = false;
    bool m_inserting = false;
};
