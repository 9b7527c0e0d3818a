#pragma once

#include "FieldValue.h"
#include "MessageLayout.h"

#include <QHash>

#include <memory>
#include <vector>

namespace Firebird {
class IMessageMetadata;
class IResultSet;
class IStatement;
} // namespace Firebird
class DatabaseConnection;
class Transaction;

using FieldRow = std::vector<FieldValue>;

// An open cursor of a select; rows come one by one, as the reader asks for them.
class Cursor {
public:
    Cursor(Firebird::IResultSet* resultSet, const MessageLayout& layout, MessageLayout::Context context);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // False when there are no more rows.
    bool fetch(FieldRow& row);

private:
    void close();

    Firebird::IResultSet* m_resultSet;
    const MessageLayout& m_layout;
    MessageLayout::Context m_context;
    std::vector<unsigned char> m_buffer;
};

// A prepared statement with named parameters. Values given by name stay set until changed or
// cleared, so a statement run many times is prepared once.
class Statement {
public:
    Statement(DatabaseConnection& connection, Transaction& prepareIn, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isSelect() const { return m_isSelect; }
    QStringList columnNames() const { return m_output.names(); }
    bool hasParameter(const QString& name) const;
    void setParam(const QString& name, const FieldValue& value);
    void clearParams();

    // Runs a statement without a cursor; gives its output row (RETURNING) when it has one.
    FieldRow execute(Transaction& transaction);
    // How many rows the last execute inserted, updated or deleted.
    quint64 affectedRows() const { return m_affectedRows; }
    std::unique_ptr<Cursor> openCursor(Transaction& transaction);

private:
    std::vector<unsigned char> inputMessage(const MessageLayout::Context& context) const;

    DatabaseConnection& m_connection;
    Firebird::IStatement* m_statement = nullptr;
    Firebird::IMessageMetadata* m_inputMetadata = nullptr;
    Firebird::IMessageMetadata* m_outputMetadata = nullptr;
    QStringList m_parameterNames;
    QHash<QString, FieldValue> m_values;
    MessageLayout m_input;
    MessageLayout m_output;
    bool m_isSelect = false;
    bool m_writesRows = false;
    quint64 m_affectedRows = 0;
};
