/*
 * Checks that NamedParameterSql::parse replaces each :name with a positional ? and returns the
 * names in order of appearance, while a colon inside quotes or comments is left as it is.
 */
#include "NamedParameterSql.h"

#include <gtest/gtest.h>

TEST(NamedParameterSql, TurnsNamesIntoPlaceholdersOutsideQuotesAndComments)
{
    // Each case pairs the input SQL with the expected rewritten text and name list. Names come
    // back upper-cased, so :OLD_K and :old_k both give OLD_K, and a repeated name is listed once
    // for each occurrence.
    const struct {
        QString sql;
        QString positional;
        QStringList names;
    } cases[] = {
        {QStringLiteral("select * from T where FECHA >= :desde and fecha <= :hasta"),
            QStringLiteral("select * from T where FECHA >= ? and fecha <= ?"),
            {QStringLiteral("DESDE"), QStringLiteral("HASTA")}},
        {QStringLiteral("update T set A = :a where K = :OLD_K and J = :old_k"),
            QStringLiteral("update T set A = ? where K = ? and J = ?"),
            {QStringLiteral("A"), QStringLiteral("OLD_K"), QStringLiteral("OLD_K")}},
        {QStringLiteral("select ':no', \"x:y\" from T -- :nada\nwhere a = :si /* :tampoco */"),
            QStringLiteral("select ':no', \"x:y\" from T -- :nada\nwhere a = ? /* :tampoco */"),
            {QStringLiteral("SI")}},
        {QStringLiteral("select 'It''s :no' from T where b=:b1"), QStringLiteral("select 'It''s :no' from T where b=?"),
            {QStringLiteral("B1")}},
    };
    // In 'It''s :no' the doubled quote keeps the string open, so :no stays literal and only :b1
    // becomes a parameter.
    for (const auto& c : cases) {
        const NamedParameterSql parsed = NamedParameterSql::parse(c.sql);
        EXPECT_EQ(parsed.positionalSql, c.positional);
        EXPECT_EQ(parsed.parameterNames, c.names);
    }
}
