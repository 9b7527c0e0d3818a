/*
 * Holds one attachment to a Firebird database. connect and create both go through attach, which
 * turns the database name and credentials into Windows-1252 bytes, builds a parameter block from
 * them and either attaches to the file or creates it. disconnect first closes each transaction
 * listed in m_transactions and only then detaches. attachment() hands out the handle, or throws
 * when there is none.
 */
#include "DatabaseConnection.h"

#include "CodePage.h"
#include "FirebirdApi.h"
#include "Transaction.h"

#include <algorithm>

using namespace Firebird;

DatabaseConnection::DatabaseConnection(QString componentName)
    : m_componentName(std::move(componentName))
{
}

DatabaseConnection::~DatabaseConnection()
{
    // disconnect can throw a DatabaseError when closing a transaction or detaching fails; catching
    // it keeps that error from leaving the destructor.
    try {
        disconnect();
    } catch (const DatabaseError&) {
        // The process is ending; a server that went away cannot be told anything more.
    }
}

void DatabaseConnection::setCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

void DatabaseConnection::connect()
{
    attach(false);
}

void DatabaseConnection::create()
{
    attach(true);
}

void DatabaseConnection::attach(bool createFile)
{
    // Attaching while attached does nothing, so changing the database name takes effect only after
    // a disconnect.
    if (isConnected()) {
        return;
    }
    // The byte arrays are made before the lambda and live until it ends, because the parameter
    // block is given pointers into them.
    const QByteArray name = CodePage::toWindows1252(m_databaseName);
    const QByteArray user = CodePage::toWindows1252(m_user);
    const QByteArray password = CodePage::toWindows1252(m_password);
    m_attachment = FirebirdApi::call([&](ThrowStatusWrapper* status) {
        const Disposing<IXpbBuilder> dpb(FirebirdApi::util()->getXpbBuilder(status, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(status, isc_dpb_user_name, user.constData());
        dpb->insertString(status, isc_dpb_password, password.constData());
        dpb->insertInt(status, isc_dpb_sql_dialect, 3);
        if (createFile) {
            // The page size is sent only when creating, since it belongs to a new file and not to
            // an attachment.
            dpb->insertInt(status, isc_dpb_page_size, 8192);
            return FirebirdApi::provider()->createDatabase(
                status, name.constData(), dpb->getBufferLength(status), dpb->getBuffer(status));
        }
        return FirebirdApi::provider()->attachDatabase(
            status, name.constData(), dpb->getBufferLength(status), dpb->getBuffer(status));
    });
}

void DatabaseConnection::disconnect()
{
    if (!isConnected()) {
        return;
    }
    // Transactions are ended while the attachment still exists, since their closing action needs
    // it.
    for (Transaction* transaction : m_transactions) {
        transaction->close();
    }
    // The member is cleared before detach is called, so a detach that throws still leaves
    // isConnected false, and a second disconnect returns at once.
    IAttachment* attachment = std::exchange(m_attachment, nullptr);
    FirebirdApi::call([&](ThrowStatusWrapper* status) { attachment->detach(status); });
}

IAttachment* DatabaseConnection::attachment() const
{
    if (!isConnected()) {
        throw DatabaseError(QStringLiteral("La conexión %1 no está abierta.").arg(m_componentName));
    }
    return m_attachment;
}
