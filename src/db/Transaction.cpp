/*
 * Wraps one Firebird transaction handle that belongs to a DatabaseConnection. Each instance joins
 * the connection's list when it is built and leaves it when it is destroyed. It starts lazily
 * through handle() or start(), and ends by commit, rollback, close (a commit) or the destructor.
 */
#include "Transaction.h"

#include "DatabaseConnection.h"
#include "FirebirdApi.h"

#include <algorithm>

using namespace Firebird;

Transaction::Transaction(DatabaseConnection& connection, QString name)
    : m_connection(connection)
    , m_name(std::move(name))
{
    m_connection.m_transactions.push_back(this);
}

Transaction::~Transaction()
{
    auto& list = m_connection.m_transactions;
    // Leaving the list first means the connection never reaches a destroyed transaction when it
    // closes its transactions.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (m_handle == nullptr) {
        return;
    }
    try {
        // An open transaction is committed while the link is up; otherwise, or when that commit
        // throws a DatabaseError, the handle is only released.
        if (m_connection.isConnected()) {
            commit();
            return;
        }
    } catch (const DatabaseError&) {
        // The server is gone; it rolls the transaction back by itself.
    }
    m_handle->release();
}

void Transaction::start()
{
    if (isActive()) {
        return;
    }
    IAttachment* attachment = m_connection.attachment();
    m_handle = FirebirdApi::call([&](ThrowStatusWrapper* status) {
        const Disposing<IXpbBuilder> tpb(FirebirdApi::util()->getXpbBuilder(status, IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(status, isc_tpb_write);
        tpb->insertTag(status, isc_tpb_nowait);
        tpb->insertTag(status, isc_tpb_rec_version);
        tpb->insertTag(status, isc_tpb_read_committed);
        return attachment->startTransaction(status, tpb->getBufferLength(status), tpb->getBuffer(status));
    });
}

void Transaction::commit()
{
    if (!isActive()) {
        return;
    }
    FirebirdApi::call([&](ThrowStatusWrapper* status) { m_handle->commit(status); });
    // The handle is cleared only after the call returns, so a commit that throws leaves the
    // transaction active.
    m_handle = nullptr;
}

void Transaction::rollback()
{
    if (!isActive()) {
        return;
    }
    FirebirdApi::call([&](ThrowStatusWrapper* status) { m_handle->rollback(status); });
    m_handle = nullptr;
}

ITransaction* Transaction::handle()
{
    start();
    return m_handle;
}

void Transaction::close()
{
    commit();
}
