#pragma once

#include "Statement.h"

#include <memory>

class DatabaseConnection;
class Transaction;

// A statement runner bound to one transaction: replace its text, set parameters by name,
// execute; after a select the first row's columns are read by name. It never commits.
class QueryRunner {
public:
    QueryRunner(QString name, DatabaseConnection& connection, Transaction& transaction);

    QString name() const { return m_name; }
    void close();
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void setParam(const QString& name, const FieldValue& value);
    void execute();

    // A column of the first row returned; with no row every column reads as NULL (empty, 0).
    const FieldValue& fieldByName(const QString& name) const;

private:
    Statement& statement();

    QString m_name;
    DatabaseConnection& m_connection;
    Transaction& m_transaction;
    QString m_sql;
    std::unique_ptr<Statement> m_statement;
    QStringList m_columns;
    FieldRow m_firstRow;
};
