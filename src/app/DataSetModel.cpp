/*
 * Shows a dataset as a Qt table that grows as the view scrolls instead of reading the whole
 * cursor. reload maps each column's field name to a field position and takes the dataset's fetched
 * row count; it runs at construction and whenever the dataset reports its rows replaced.
 * canFetchMore and fetchMore reveal rows in two ways: rows the dataset already holds are shown
 * directly, and the cursor is read only once the grid has caught up. A failed read sets a flag
 * that blocks further reads until the next reload.
 */
#include "DataSetModel.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "RedTevoError.h"
#include "ScopedFlag.h"

namespace {

// Rows asked of the cursor in each read, made only when the grid already shows every fetched row.
constexpr int kRowsPerFetch = 100;

} // namespace

DataSetModel::DataSetModel(
    DataSet& dataSet, QList<GridColumn> columns, const WorkstationFormats& formats, Dialogs& dialogs, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
    , m_columns(std::move(columns))
    , m_formats(formats)
    , m_dialogs(dialogs)
{
    // Counts are taken before the model starts listening, so the first notification always finds
    // the columns mapped.
    reload();
    m_dataSet.addObserver(this);
}

DataSetModel::~DataSetModel()
{
    // Unregisters, so the dataset never calls back into a destroyed model.
    m_dataSet.removeObserver(this);
}

void DataSetModel::rowsReplaced(const DataSet&)
{
    reload();
}

void DataSetModel::reload()
{
    beginResetModel();
    // A reload clears an earlier failure, so a reopened dataset can be read again.
    m_fetchFailed = false;
    m_fieldIndexes.clear();
    const QStringList fields = m_dataSet.isOpen() ? m_dataSet.fieldNames() : QStringList();
    for (const GridColumn& column : m_columns) {
        // The match ignores case, and a missing field gives -1. For example, field "monto" against
        // ["ID", "MONTO"] gives 1, and text() leaves cells of a -1 column empty.
        m_fieldIndexes.append(static_cast<int>(fields.indexOf(column.field, Qt::CaseInsensitive)));
    }
    // A closed dataset has no rows and no fields.
    m_rowCount = m_dataSet.isOpen() ? m_dataSet.fetchedCount() : 0;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString DataSetModel::text(int row, int column) const
{
    // value() with -1 also covers a column index beyond the mapped list.
    const int field = m_fieldIndexes.value(column, -1);
    if (field < 0) {
        return {};
    }
    const FieldValue& value = m_dataSet.value(row, field);
    if (value.isNull()) {
        return {};
    }
    // Money columns go through the workstation's currency format; every other column uses the
    // value's own display text.
    if (m_columns[column].format == GridColumn::Format::Money) {
        return m_formats.formatMoney(value.asCurrency());
    }
    return value.displayText(m_formats);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // Rows are checked against the grid's own count rather than the dataset's, so rows already
    // fetched but not yet inserted are never painted.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return text(index.row(), index.column());
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(m_columns[index.column()].alignment);
    }
    return {};
}

void DataSetModel::setColumnTitle(int column, const QString& title)
{
    // An unchanged title or an out-of-range column emits nothing.
    if (column < 0 || column >= columnCount() || m_columns[column].title == title) {
        return;
    }
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_columns[section].title;
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(m_columns[section].titleAlignment);
    }
    return {};
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    // This is true when the dataset holds rows the grid hasn't shown (150 fetched, 100 shown) or
    // when the cursor has more. It is false during an insertion, after a failure, or while the
    // dataset is closed.
    return !parent.isValid() && !m_fetchFailed && !m_inserting && m_dataSet.isOpen()
        && (m_dataSet.fetchedCount() > m_rowCount || m_dataSet.canFetchMore());
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) {
        return;
    }
    // The dataset reads the rows first (it may have read some already for a flow); the grid
    // is told how many it has not shown yet.
    if (m_dataSet.fetchedCount() == m_rowCount) {
        try {
            m_dataSet.fetchMore(kRowsPerFetch);
        } catch (const RedTevoError& error) {
            // Set before the message: while it is shown the view may ask for rows again.
            m_fetchFailed = true;
            m_dialogs.showMessage(error.text());
            return;
        }
    }
    // For example, with 100 shown and a read that brings the total to 200, rows 100 to 199 are
    // inserted. A read that brings nothing inserts nothing.
    const int total = m_dataSet.fetchedCount();
    if (total > m_rowCount) {
        // Whoever listens to the insertion may ask for more rows before it is done.
        const ScopedFlag inserting(m_inserting);
        beginInsertRows({}, m_rowCount, total - 1);
        // The count changes between begin and end, so views see the new rows when endInsertRows
        // fires.
        m_rowCount = total;
        endInsertRows();
    }
}
