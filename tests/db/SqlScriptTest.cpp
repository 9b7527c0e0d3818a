/*
 * Checks that SqlScript::split cuts a script into statements. Semicolons inside comments, quoted
 * strings and trigger bodies do not split, and SET TERM changes the terminator.
 */
#include "SqlScript.h"

#include <gtest/gtest.h>

TEST(SqlScript, SplitsStatementsAndTriggerBodies)
{
    const QString script = QStringLiteral("/* tabla; con punto y coma */\n"
                                          "CREATE TABLE T (A VARCHAR(10) DEFAULT ';');\n"
                                          "-- comentario;\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = 'a;b'; END^\n"
                                          "SET TERM ; ^\n"
                                          "INSERT INTO T VALUES ('x');\n");
    // Comments, terminators and both SET TERM lines are dropped, leaving three statements.
    EXPECT_EQ(SqlScript::split(script),
        (QStringList {QStringLiteral("CREATE TABLE T (A VARCHAR(10) DEFAULT ';')"),
            QStringLiteral("CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = 'a;b'; END"),
            QStringLiteral("INSERT INTO T VALUES ('x')")}));
}
