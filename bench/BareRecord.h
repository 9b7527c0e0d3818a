#pragma once

#include "Statement.h"

#include <QString>

class TRDatos;

// What a floor of a money-moving request now includes: the record the module must commit before
// the request leaves (no money moves unless it can be remembered), and its settling in the
// commit of the answer's journal row, written here with prepared statements, nothing of the
// module's around them.
class BareRecord {
public:
    explicit BareRecord(TRDatos& datos);

    // Inserted and committed.
    void commit(const QString& operacion, const QString& referencia);
    // The last record committed marked done in the write transaction, left for the journal row's
    // commit.
    void settle();

private:
    TRDatos& m_datos;
    Statement m_insert;
    Statement m_settle;
    qint64 m_last = 0;
};
