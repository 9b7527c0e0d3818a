#pragma once

#include <QString>

#include <vector>

namespace Firebird {
class IAttachment;
}
class Transaction;

// One attachment to a Firebird database. The connection requests no character set, so text
// crosses as the host's Windows-1252 bytes in both directions.
class DatabaseConnection {
public:
    explicit DatabaseConnection(QString componentName);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    QString componentName() const { return m_componentName; }
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name) { m_databaseName = name; }
    void setCredentials(const QString& user, const QString& password);

    void connect();
    // Creates the database file (dialect 3, no default character set) and stays attached to it.
    void create();
    // Ends every transaction still open by its closing action, then detaches.
    void disconnect();
    bool isConnected() const { return m_attachment != nullptr; }

    Firebird::IAttachment* attachment() const;

private:
    friend class Transaction;
    void attach(bool createFile);

    QString m_componentName;
    QString m_databaseName;
    QString m_user;
    QString m_password;
    Firebird::IAttachment* m_attachment = nullptr;
    std::vector<Transaction*> m_transactions;
};
