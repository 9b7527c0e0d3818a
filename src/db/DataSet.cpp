/*
 * Keeps an in-memory copy of the rows a select returns and fetches them through a cursor on
 * demand: open reads one row, and next or setCurrentRow read more. The calculated fields come
 * after the data columns and are filled by a handler while m_calculating points at the row being
 * worked on. Changes go through append or edit, then setField, then post. Post inserts or updates
 * the row with kept prepared statements in the write transaction and may commit. The observers are
 * told when the dataset opens or closes, and keys posted while the cursor is still open stop the
 * cursor from reading the same row a second time.
 */
#include "DataSet.h"

#include "DatabaseError.h"
#include "DatabaseLog.h"
#include "RedTevoError.h"
#include "Transaction.h"

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

DataSet::DataSet(QString name, DatabaseConnection& connection, Transaction& readTransaction,
    Transaction& writeTransaction, const TableLayout& layout)
    : m_name(std::move(name))
    , m_connection(connection)
    , m_readTransaction(readTransaction)
    , m_writeTransaction(writeTransaction)
    , m_layout(layout)
    , m_selectSql(layout.selectSql())
{
}

DataSet::~DataSet() = default;

void DataSet::setSelectSql(const QString& sql)
{
    // The parameters are cleared even when the text does not change, so the caller must set them
    // again after every call.
    if (sql != m_selectSql) {
        // The open cursor reads through the statement being replaced.
        close();
        m_selectSql = sql;
    }
    m_params.clear();
}

void DataSet::setParam(const QString& name, const FieldValue& value)
{
    // Names are stored upper-case, so "id" and "ID" are one parameter; the later value replaces
    // the earlier.
    m_params.insert(name.toUpper(), value);
}

void DataSet::setCalculatedFields(const QStringList& names, Handler handler)
{
    m_calculatedNames = names;
    m_calculate = std::move(handler);
}

Statement& DataSet::prepared(std::unique_ptr<Statement>& statement, const QString& sql)
{
    // The statement is prepared on first use only. After that, the sql passed in is ignored.
    if (!statement) {
        statement = std::make_unique<Statement>(m_connection, m_readTransaction, sql);
    }
    return *statement;
}

Statement& DataSet::preparedSelect()
{
    // A flow switches a dataset between a few selects (a lookup, a row by its key, no row):
    // each is prepared once and kept, as long as the texts stay few.
    const auto found = m_selects.find(m_selectSql);
    if (found != m_selects.end()) {
        return *found->second;
    }
    // When the cache is full and a new text comes in, every kept select is dropped, so each
    // earlier text is prepared again on its next use.
    if (m_selects.size() >= kKeptSelects) {
        m_selects.clear();
    }
    return *m_selects.emplace(m_selectSql, std::make_unique<Statement>(m_connection, m_readTransaction, m_selectSql))
                .first->second;
}

void DataSet::addObserver(DataSetObserver* observer)
{
    m_observers.push_back(observer);
}

void DataSet::removeObserver(DataSetObserver* observer)
{
    // std::erase removes every copy of the pointer, so an observer added twice is removed at once.
    std::erase(m_observers, observer);
}

void DataSet::notifyObservers()
{
    // An observer may remove itself while it is told.
    const std::vector<DataSetObserver*> observers = m_observers;
    for (DataSetObserver* observer : observers) {
        observer->rowsReplaced(*this);
    }
}

void DataSet::open()
{
    // An open dataset does not run its query again when its parameters change. Only setSelectSql
    // with a new text closes it.
    if (isOpen()) {
        return;
    }
    Statement& select = preparedSelect();
    select.clearParams();
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        select.setParam(it.key(), it.value());
    }
    m_cursor = select.openCursor(m_readTransaction);
    m_fields = select.columnNames();
    m_dataFieldCount = static_cast<int>(m_fields.size());
    // The data columns come first and m_dataFieldCount marks where they end. For example, 4
    // columns and 2 calculated names give data at indexes 0 to 3 and calculated fields at 4 and 5.
    m_fields += m_calculatedNames;
    m_state = State::Browse;
    try {
        // Only one row is read here. If that read fails, close makes the dataset Inactive before
        // the error is thrown again.
        fetchMore(1);
    } catch (...) {
        close();
        throw;
    }
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    notifyObservers();
}

void DataSet::close()
{
    const bool wasOpen = isOpen();
    m_cursor.reset();
    m_rows.clear();
    m_postedKeys.clear();
    m_editRow.clear();
    m_originalRow.clear();
    m_current = -1;
    m_eof = true;
    m_state = State::Inactive;
    // Closing a dataset that is already closed tells no observer.
    if (wasOpen) {
        notifyObservers();
    }
}

int DataSet::fetchMore(int count)
{
    int fetched = 0;
    FieldRow row;
    try {
        // count counts kept rows, so rows skipped by postedBefore do not count toward it. An
        // exhausted cursor is reset, so later calls read nothing.
        while (m_cursor && fetched < count) {
            if (!m_cursor->fetch(row)) {
                m_cursor.reset();
                break;
            }
            if (postedBefore(row)) {
                continue;
            }
            // The row is widened to hold the calculated slots, which stay empty until calculate
            // runs.
            row.resize(m_fields.size());
            m_rows.push_back(std::move(row));
            ++fetched;
            calculate(m_rows.back(), RowOrigin::Stored);
        }
    } catch (const DatabaseError&) {
        // The cursor is dropped on a database error. Rows already read stay in the cache.
        m_cursor.reset();
        throw;
    }
    return fetched;
}

void DataSet::fetchAll()
{
    fetchMore(std::numeric_limits<int>::max());
}

FieldRow DataSet::keyOf(const FieldRow& row) const
{
    FieldRow key;
    for (const QString& column : m_layout.keys) {
        const qsizetype index = m_fields.indexOf(column, Qt::CaseInsensitive);
        // A key column that is missing, or that is a calculated field, makes the whole key empty.
        // insertRow treats an empty key as a key it need not remember.
        if (index < 0 || index >= m_dataFieldCount) {
            return {};
        }
        key.push_back(row.at(index));
    }
    return key;
}

QString DataSet::keyText(const FieldRow& row) const
{
    QStringList parts;
    const FieldRow key = keyOf(row);
    for (std::size_t k = 0; k < key.size(); ++k) {
        // Keys ID and LINEA give text such as "ID = 7, LINEA = 2".
        parts.append(m_layout.keys[static_cast<qsizetype>(k)] + u" = "_s + key[k].asString());
    }
    return parts.join(u", "_s);
}

bool DataSet::postedBefore(const FieldRow& row)
{
    // Under read committed the open cursor sees the committed row it has not reached yet.
    if (m_postedKeys.empty()) {
        return false;
    }
    const auto found = std::find(m_postedKeys.begin(), m_postedKeys.end(), keyOf(row));
    if (found == m_postedKeys.end()) {
        return false;
    }
    // Each posted key skips one matching row and is then removed, so a later row with the same key
    // is kept.
    m_postedKeys.erase(found);
    return true;
}

void DataSet::first()
{
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
}

void DataSet::next()
{
    // At the end the position stays on the last row and only m_eof changes.
    if (m_current + 1 < fetchedCount() || fetchMore(1) == 1) {
        ++m_current;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::setCurrentRow(int row)
{
    // Rows are read one at a time until the index is in the cache or the cursor ends. A row out of
    // range, including a negative one, leaves the position unchanged.
    while (row >= fetchedCount() && fetchMore(1) == 1) { }
    if (row >= 0 && row < fetchedCount()) {
        m_current = row;
        m_eof = false;
    }
}

int DataSet::fieldIndex(const QString& name) const
{
    const qsizetype index = m_fields.indexOf(name, Qt::CaseInsensitive);
    if (index < 0) {
        throw DatabaseError(QStringLiteral("%1: campo '%2' no encontrado.").arg(m_name, name));
    }
    return static_cast<int>(index);
}

const FieldRow* DataSet::currentValues() const
{
    // During a calculation, fieldByName reads the row being calculated, even when it is not the
    // current row. Otherwise it reads the edit buffer while inserting or editing, and the current
    // cached row in any other state.
    if (m_calculating != nullptr) {
        return m_calculating;
    }
    if (m_state == State::Insert || m_state == State::Edit) {
        return &m_editRow;
    }
    return m_current >= 0 && m_current < fetchedCount() ? &m_rows[m_current] : nullptr;
}

const FieldValue& DataSet::value(int row, int column) const
{
    return m_rows.at(row).at(column);
}

const FieldValue& DataSet::fieldByName(const QString& name) const
{
    // The field name is checked first, so an unknown name throws even when there is no current
    // row. Without a current row, the shared null value is returned.
    static const FieldValue null;
    const int index = fieldIndex(name);
    const FieldRow* values = currentValues();
    return values != nullptr ? (*values)[index] : null;
}

void DataSet::calculate(FieldRow& row, RowOrigin origin)
{
    if (!m_calculate) {
        return;
    }
    // The calculated slots are reset first, so a field the handler does not set is left empty
    // instead of keeping its old value.
    for (int i = m_dataFieldCount; i < static_cast<int>(row.size()); ++i) {
        row[i] = FieldValue();
    }
    // The guard clears m_calculating even when the handler throws, so currentValues never keeps a
    // pointer to the row.
    struct Guard {
        FieldRow*& slot;
        ~Guard() { slot = nullptr; }
    } guard {m_calculating};
    m_calculating = &row;
    m_calculatingOrigin = origin;
    m_calculate(*this);
}

void DataSet::calculateField(const QString& name, const std::function<FieldValue()>& compute)
{
    // While editing, or outside a calculation, a conversion error reaches the caller. For a stored
    // row it is logged with the row's key and the field stays empty, so one bad row does not stop
    // a fetch.
    if (m_calculating == nullptr || m_calculatingOrigin == RowOrigin::Editing) {
        setCalculatedField(name, compute());
        return;
    }
    try {
        setCalculatedField(name, compute());
    } catch (const ConversionError& error) {
        qCWarning(lcDatabase).noquote() << QStringLiteral("%1, %2: %3 queda vacío porque %4")
                                               .arg(m_name, keyText(*m_calculating), name, error.text());
    }
}

void DataSet::setCalculatedField(const QString& name, const FieldValue& value)
{
    const int index = fieldIndex(name);
    // A value can be set here only during calculate, and only in a slot from m_dataFieldCount
    // onward.
    if (m_calculating == nullptr || index < m_dataFieldCount) {
        throw DatabaseError(QStringLiteral("%1: '%2' no es un campo calculado.").arg(m_name, name));
    }
    (*m_calculating)[index] = value;
}

void DataSet::requireEditing() const
{
    if (m_state != State::Insert && m_state != State::Edit) {
        throw DatabaseError(QStringLiteral("%1 no está en modo de edición o inserción.").arg(m_name));
    }
}

void DataSet::append()
{
    if (!isOpen()) {
        throw DatabaseError(QStringLiteral("%1 no está abierto.").arg(m_name));
    }
    // An unposted insert or edit is dropped without warning.
    cancel();
    m_editRow.assign(m_fields.size(), FieldValue());
    // Defaults for columns the select does not return are ignored.
    for (const auto& [column, value] : m_layout.newRecordValues) {
        const qsizetype index = m_fields.indexOf(column, Qt::CaseInsensitive);
        if (index >= 0) {
            m_editRow[index] = value;
        }
    }
    // Like the host's datasets, a new record is calculated once its first field is set.
    m_state = State::Insert;
}

void DataSet::edit()
{
    const FieldRow* values = currentValues();
    if (values == nullptr) {
        throw DatabaseError(QStringLiteral("%1 no tiene un registro para editar.").arg(m_name));
    }
    // The original copy keeps the key values, which updateRow binds to locate the row.
    m_originalRow = *values;
    m_editRow = *values;
    m_state = State::Edit;
}

void DataSet::setField(const QString& name, const FieldValue& value)
{
    requireEditing();
    const int index = fieldIndex(name);
    if (index >= m_dataFieldCount) {
        throw DatabaseError(QStringLiteral("%1: el campo calculado '%2' no se puede asignar.").arg(m_name, name));
    }
    const auto* text = std::get_if<QString>(&value.storage());
    // An empty text is stored as null. Every assignment recalculates all the calculated fields of
    // the row.
    m_editRow[index] = text != nullptr && text->isEmpty() ? FieldValue() : value;
    calculate(m_editRow, RowOrigin::Editing);
}

void DataSet::cancel()
{
    if (m_state == State::Insert || m_state == State::Edit) {
        m_state = State::Browse;
        m_editRow.clear();
        m_originalRow.clear();
    }
}

void DataSet::insertRow()
{
    Statement& insert = prepared(m_insert, m_layout.insertSql());
    insert.clearParams();
    for (const QString& column : m_layout.columns) {
        const qsizetype index = m_fields.indexOf(column, Qt::CaseInsensitive);
        // A layout column the select did not return is written as null.
        insert.setParam(column, index >= 0 ? m_editRow[index] : FieldValue());
    }
    const FieldRow keys = insert.execute(m_writeTransaction);
    // The values the insert returns are taken in the order of the layout's keys, so the new row
    // carries its stored key.
    for (qsizetype k = 0; k < m_layout.keys.size(); ++k) {
        const qsizetype index = m_fields.indexOf(m_layout.keys[k], Qt::CaseInsensitive);
        if (index >= 0) {
            m_editRow[index] = keys.at(k);
        }
    }
    calculate(m_editRow, RowOrigin::Stored);
    // A key is remembered only while the cursor is open, because that cursor could still read the
    // new committed row; postedBefore then skips it.
    if (m_cursor) {
        const FieldRow key = keyOf(m_editRow);
        if (!key.empty()) {
            m_postedKeys.push_back(key);
        }
    }
    // The new row goes to the end of the cache and becomes current, whatever place the select's
    // order would give it.
    m_rows.push_back(std::move(m_editRow));
    m_current = fetchedCount() - 1;
}

void DataSet::updateRow()
{
    // Kept prepared per set of columns: a flow that corrects the same entry each time (a
    // reversal's cash entry) would otherwise prepare it anew on every post.
    const QString sql = m_layout.updateSql(m_fields.mid(0, m_dataFieldCount));
    auto kept = m_updates.find(sql);
    if (kept == m_updates.end()) {
        kept = m_updates.emplace(sql, std::make_unique<Statement>(m_connection, m_readTransaction, sql)).first;
    }
    Statement& update = *kept->second;
    for (const QString& column : m_layout.columns) {
        const qsizetype index = m_fields.indexOf(column, Qt::CaseInsensitive);
        if (index < 0) {
            continue;
        }
        // Key columns are bound only under their OLD_ names, from the row as it was read at
        // edit().
        if (m_layout.keys.contains(column)) {
            update.setParam(QStringLiteral("OLD_") + column, m_originalRow[index]);
        } else {
            update.setParam(column, m_editRow[index]);
        }
    }
    update.execute(m_writeTransaction);
    // This throw comes before post resets the state, so the dataset stays in Edit with its buffer
    // intact and the caller can cancel.
    if (update.affectedRows() == 0) {
        throw MissingRowError(
            QStringLiteral("%1: el registro (%2) ya no está en la base de datos; el cambio no se guardó.")
                .arg(m_name, keyText(m_originalRow)));
    }
    calculate(m_editRow, RowOrigin::Stored);
    // m_current must still be the row that edit() copied.
    m_rows.at(m_current) = std::move(m_editRow);
}

void DataSet::post()
{
    requireEditing();
    if (m_state == State::Insert) {
        insertRow();
    } else {
        updateRow();
    }
    m_editRow.clear();
    m_originalRow.clear();
    m_state = State::Browse;
    m_eof = false;
    // The commit happens only when m_commitAfterPost is set and the transaction is active. The
    // after-post handler runs after that commit.
    if (m_commitAfterPost && m_writeTransaction.isActive()) {
        m_writeTransaction.commit();
    }
    if (m_afterPost) {
        m_afterPost(*this);
    }
}

void DataSet::refresh()
{
    // Nothing is done while inserting or editing, or when there is no current row.
    if (m_state != State::Browse || m_current < 0) {
        return;
    }
    FieldRow& row = m_rows.at(m_current);
    Statement& refresh = prepared(m_refresh, m_layout.refreshSql());
    refresh.clearParams();
    for (const QString& key : m_layout.keys) {
        refresh.setParam(QStringLiteral("OLD_") + key, row.at(fieldIndex(key)));
    }
    const QStringList columns = refresh.columnNames();
    FieldRow stored;
    // When the stored row is gone, the cached row is left as it is and no error is raised.
    if (!refresh.openCursor(m_readTransaction)->fetch(stored)) {
        return;
    }
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const qsizetype index = m_fields.indexOf(columns[c], Qt::CaseInsensitive);
        // Only data columns are overwritten; the calculated fields are computed again afterwards.
        if (index >= 0 && index < m_dataFieldCount) {
            row[index] = stored[c];
        }
    }
    calculate(row, RowOrigin::Stored);
}
