/*
 * Connects to a test database and expects SchemaCheck::missing to report nothing for the full
 * schema. It then drops two columns, a table and a generator, and expects one message for each.
 */
#include "DatabaseConnection.h"
#include "SchemaCheck.h"
#include "TestDatabase.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

TEST(SchemaCheck, ListsWhatTheModuleNeedsAndTheDatabaseLacks)
{
    TestDatabase database(QStringLiteral("revision"));
    DatabaseConnection connection(QStringLiteral("dbPVentas"));
    connection.setDatabaseName(database.serverName());
    connection.setCredentials(TRDatos::kDatabaseUser, TRDatos::kDatabasePassword);
    connection.connect();
    EXPECT_EQ(SchemaCheck::missing(connection), QStringList());

    // The expected list puts the generator after the USUARIOS column although it was dropped
    // first, so the report follows missing()'s own order, not the drop order.
    database.execute(QStringLiteral("alter table CONFIG drop RED_TEVO_URL_CONEXION2"));
    database.execute(QStringLiteral("drop table LOCALIZACION"));
    database.execute(QStringLiteral("drop sequence CONSECUTIVO_RECARGAS"));
    database.execute(QStringLiteral("alter table USUARIOS drop FK_VENDEDOR"));

    EXPECT_EQ(SchemaCheck::missing(connection),
        (QStringList {QStringLiteral("Falta la columna CONFIG.RED_TEVO_URL_CONEXION2"),
            QStringLiteral("Falta la tabla LOCALIZACION"), QStringLiteral("Falta la columna USUARIOS.FK_VENDEDOR"),
            QStringLiteral("Falta el generador CONSECUTIVO_RECARGAS")}));
}
