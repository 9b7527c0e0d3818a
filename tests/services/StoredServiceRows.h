#pragma once

#include "ServiceJournalRow.h"
#include "TestDatabase.h"
#include "frmRDatos.h"

#include <QMap>
#include <QStringList>

// Service-journal rows written to a real database and read back the way the module reads them,
// so the receipts see exactly what Firebird gives back.
class StoredServiceRows {
public:
    StoredServiceRows(const TestDatabase& database, TRDatos& datos)
        : m_database(database)
        , m_datos(datos)
    {
    }

    // Inserts a row with these columns (every other one NULL) and returns the key the database
    // gave it.
    int store(const QMap<QString, QString>& columns)
    {
        QStringList names;
        QStringList values;
        for (auto column = columns.begin(); column != columns.end(); ++column) {
            names.append(column.key());
            values.append(u'\'' + QString(column.value()).replace(u'\'', QStringLiteral("''")) + u'\'');
        }
        m_database.execute(QStringLiteral("insert into SERVICIOS_REDTEVO(%1) values(%2)")
                               .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        return m_database.readOne(QStringLiteral("select max(CONSECUTIVO_TRANSACCION) from SERVICIOS_REDTEVO"))
            .at(0)
            .asInteger();
    }

    ServiceJournalRow read(int key)
    {
        QueryRunner& found = m_datos.Query_Lee;
        found.close();
        found.setSql(QStringLiteral("select * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION = :key"));
        found.setParam(QStringLiteral("key"), key);
        found.execute();
        return ServiceJournalRow::from(found);
    }

    ServiceJournalRow storeAndRead(const QMap<QString, QString>& columns) { return read(store(columns)); }

private:
    const TestDatabase& m_database;
    TRDatos& m_datos;
};
