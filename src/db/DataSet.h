#pragma once

#include "DataSetObserver.h"
#include "Statement.h"
#include "TableLayout.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class DatabaseConnection;
class Transaction;

// A table's rows as the flows and grids see them: a replaceable select read through the read
// transaction, rows fetched only as far as someone looks, one current row, calculated fields,
// and append/edit/post written through the write transaction with the statements of its layout.
class DataSet {
public:
    enum class State { Inactive, Browse, Insert, Edit };
    using Handler = std::function<void(DataSet&)>;

    DataSet(QString name, DatabaseConnection& connection, Transaction& readTransaction, Transaction& writeTransaction,
        const TableLayout& layout);
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    QString name() const { return m_name; }
    const TableLayout& layout() const { return m_layout; }
    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Inactive; }

    QString selectSql() const { return m_selectSql; }
    // A new select text closes the dataset and forgets the parameters given for the old one.
    void setSelectSql(const QString& sql);
    void setParam(const QString& name, const FieldValue& value);

    // The handler fills the named fields of each row through calculateField; they start NULL.
    void setCalculatedFields(const QStringList& names, Handler handler);
    void setCommitAfterPost(bool commit) { m_commitAfterPost = commit; }
    void setAfterPost(Handler handler) { m_afterPost = std::move(handler); }

    // Observers are told of every close and open; each stays registered until it removes itself.
    void addObserver(DataSetObserver* observer);
    void removeObserver(DataSetObserver* observer);

    // A failure while reading the first row leaves the dataset closed.
    void open();
    void close();

    void first();
    void next();
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_rows.empty() && m_state != State::Insert; }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    // Rows read so far; the cursor gives more on demand, so a huge table is never read whole.
    // A row this dataset posted is listed once, although the open cursor may meet it again.
    int fetchedCount() const { return static_cast<int>(m_rows.size()); }
    bool canFetchMore() const { return m_cursor != nullptr; }
    // A cursor that fails gives no more rows; the rows read before stay listed.
    int fetchMore(int count);
    // Reads every row the cursor still holds: what must be read before the read transaction
    // may end, or before something that cannot tell a database error draws the rows.
    void fetchAll();

    QStringList fieldNames() const { return m_fields; }
    const FieldValue& value(int row, int column) const;
    const FieldValue& fieldByName(const QString& name) const;

    void append();
    void edit();
    // An empty text is stored as NULL. Calculated fields follow every change.
    void setField(const QString& name, const FieldValue& value);
    // Sets a calculated field to what `compute` gives. For a row read from the database, a value
    // that does not convert leaves the field NULL and goes to the log, so a stored row is always
    // listed; while a record is being filled, the ConversionError reaches the code filling it.
    void calculateField(const QString& name, const std::function<FieldValue()>& compute);
    // An update that finds its row no more throws MissingRowError.
    void post();
    void cancel();
    // Reads the current row again from the database, by its key.
    void refresh();

private:
    int fieldIndex(const QString& name) const;
    void setCalculatedField(const QString& name, const FieldValue& value);
    const FieldRow* currentValues() const;
    enum class RowOrigin { Stored, Editing };
    void calculate(FieldRow& row, RowOrigin origin);
    QString keyText(const FieldRow& row) const;
    FieldRow keyOf(const FieldRow& row) const;
    bool postedBefore(const FieldRow& row);
    void notifyObservers();
    void requireEditing() const;
    Statement& prepared(std::unique_ptr<Statement>& statement, const QString& sql);
    // The select of the current text, prepared the first time it is opened.
    Statement& preparedSelect();
    void insertRow();
    void updateRow();

    QString m_name;
    DatabaseConnection& m_connection;
    Transaction& m_readTransaction;
    Transaction& m_writeTransaction;
    const TableLayout& m_layout;

    QString m_selectSql;
    QHash<QString, FieldValue> m_params;
    QStringList m_calculatedNames;
    Handler m_calculate;
    Handler m_afterPost;
    bool m_commitAfterPost = false;

    static constexpr std::size_t kKeptSelects = 8;
    std::map<QString, std::unique_ptr<Statement>> m_selects;
    std::unique_ptr<Statement> m_insert;
    std::map<QString, std::unique_ptr<Statement>> m_updates;
    std::unique_ptr<Statement> m_refresh;
    std::unique_ptr<Cursor> m_cursor;

    State m_state = State::Inactive;
    QStringList m_fields;
    int m_dataFieldCount = 0;
    std::vector<FieldRow> m_rows;
    int m_current = -1;
    bool m_eof = true;
    FieldRow m_editRow;
    FieldRow m_originalRow;
    FieldRow* m_calculating = nullptr;
    RowOrigin m_calculatingOrigin = RowOrigin::Stored;
    // Keys of the rows posted while the cursor was open, which the cursor may still return.
    std::vector<FieldRow> m_postedKeys;
    std::vector<DataSetObserver*> m_observers;
};
