/*
 * Wraps one lazily prepared Statement bound to a fixed connection and transaction. setSql keeps
 * the prepared statement while the text is unchanged. execute runs it and keeps only the first row
 * along with the column names, and fieldByName reads from that stored row.
 */
#include "QueryRunner.h"

#include "DatabaseError.h"

QueryRunner::QueryRunner(QString name, DatabaseConnection& connection, Transaction& transaction)
    : m_name(std::move(name))
    , m_connection(connection)
    , m_transaction(transaction)
{
}

void QueryRunner::close()
{
    m_columns.clear();
    m_firstRow.clear();
}

void QueryRunner::setSql(const QString& sql)
{
    close();
    // The same text keeps the prepared statement and drops only its old parameter values; new text
    // discards it so the next statement() call prepares again.
    if (sql != m_sql) {
        m_statement.reset();
        m_sql = sql;
    } else if (m_statement) {
        m_statement->clearParams();
    }
}

Statement& QueryRunner::statement()
{
    if (!m_statement) {
        m_statement = std::make_unique<Statement>(m_connection, m_transaction, m_sql);
    }
    return *m_statement;
}

void QueryRunner::setParam(const QString& name, const FieldValue& value)
{
    statement().setParam(name, value);
}

void QueryRunner::execute()
{
    close();
    Statement& runner = statement();
    if (runner.isSelect()) {
        // The cursor is destroyed when this block ends, so at most the first row is ever fetched.
        auto cursor = runner.openCursor(m_transaction);
        if (!cursor->fetch(m_firstRow)) {
            m_firstRow.clear();
        }
    } else {
        m_firstRow = runner.execute(m_transaction);
    }
    m_columns = runner.columnNames();
}

const FieldValue& QueryRunner::fieldByName(const QString& name) const
{
    // A default value handed out by reference when the column exists but no row was fetched; a
    // name absent from the columns throws instead.
    static const FieldValue null;
    const qsizetype column = m_columns.indexOf(name, Qt::CaseInsensitive);
    if (column < 0) {
        throw DatabaseError(QStringLiteral("%1: campo '%2' no encontrado.").arg(m_name, name));
    }
    return column < static_cast<qsizetype>(m_firstRow.size()) ? m_firstRow[column] : null;
}
