#pragma once

#include "FieldValue.h"

#include <QList>
#include <QPair>
#include <QStringList>

// The columns of a host table that a dataset works with, its key, the values a new record starts
// with, and the statements stored with the dataset, all built from that one description.
struct TableLayout {
    QString table;
    QStringList columns;
    QStringList keys;
    QList<QPair<QString, FieldValue>> newRecordValues;

    QString selectSql() const;
    // Lists every column; the keys the database fills come back through RETURNING.
    QString insertSql() const;
    // Sets the given columns (the key columns are skipped) of the row found by its old key.
    QString updateSql(const QStringList& present) const;
    QString refreshSql() const;

    static const TableLayout& puertos();
    static const TableLayout& transaccionesRedTevo();
    static const TableLayout& config();
    static const TableLayout& localizacion();
    static const TableLayout& cajaDiaria();
    static const TableLayout& serviciosRedTevo();
    static const TableLayout& redtevoPendientes();

private:
    QString oldKeyCondition() const;
};
