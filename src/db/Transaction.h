#pragma once

#include <QString>

namespace Firebird {
class ITransaction;
}
class DatabaseConnection;

// A read-committed, record-version, no-wait, read-write transaction on one connection. It starts
// on demand and commits when the connection closes while it is open (commit-retaining at the
// close of a connection is a commit as well).
class Transaction {
public:
    Transaction(DatabaseConnection& connection, QString name);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    QString name() const { return m_name; }
    bool isActive() const { return m_handle != nullptr; }
    void start();
    void commit();
    void rollback();

    // The running transaction, started first when it is not active.
    Firebird::ITransaction* handle();

private:
    friend class DatabaseConnection;
    void close();

    DatabaseConnection& m_connection;
    QString m_name;
    Firebird::ITransaction* m_handle = nullptr;
};
