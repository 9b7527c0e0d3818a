// The services grid emptied against the local Firebird server, with the server's own count of the
// journal records it read.
#include "DatabaseSuite.h"
#include "ServiceGrid.h"
#include "TableLayout.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ServiceGridTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        database = new TestDatabase(u"ServiceGrid"_s);
        // A journal of some years: the emptied grid must not read it.
        database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, LLAVE, TIPO_TRANSACCION) "
                          "select first 1000 '25', '22801234', 'Consulta' from RDB$RELATION_FIELDS a "
                          "cross join RDB$RELATION_FIELDS b"_s);
    }

    // What this connection has read record by record so far, as the server counts it; each read
    // in a transaction of its own, so the server's figures are current.
    qint64 recordsReadInOrder()
    {
        Transaction monitoring(connection, u"TMonitor"_s);
        Statement read(connection, monitoring,
            u"select r.MON$RECORD_SEQ_READS from MON$ATTACHMENTS a join MON$RECORD_STATS r "
            "on r.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection"_s);
        FieldRow row;
        read.openCursor(monitoring)->fetch(row);
        monitoring.commit();
        return row.at(0).asInt64();
    }

    void SetUp() override
    {
        connection.setDatabaseName(database->serverName());
        connection.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
        connection.connect();
    }

    DatabaseConnection connection {u"dbGrilla"_s};
    Transaction readTransaction {connection, u"TLee"_s};
    Transaction writeTransaction {connection, u"TGraba"_s};
};

} // namespace

TEST_F(ServiceGridTest, TheEmptiedGridHasEveryColumnNoRowAndReadsNoJournalRecord)
{
    DataSet grid(
        u"TFiltraServiciosRedTevo"_s, connection, readTransaction, writeTransaction, TableLayout::serviciosRedTevo());
    const qint64 before = recordsReadInOrder();
    ServiceGrid::empty(grid);
    const qint64 read = recordsReadInOrder() - before;

    EXPECT_TRUE(grid.isOpen());
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_TRUE(grid.fieldNames().contains(u"CONSECUTIVO_TRANSACCION"_s));
    EXPECT_TRUE(grid.fieldNames().contains(u"TARIFA_HIDRICA_MEDIDA"_s));
    // The monitoring query reads a handful of records of its own; the journal holds a thousand.
    EXPECT_LT(read, 100);
}
