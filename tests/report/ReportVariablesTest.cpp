/*
 * Checks that ReportVariables turns text into a single-quoted literal with each inner quote
 * doubled, and turns such a literal back into text. Anything that is not exactly one literal must
 * give no text. A variable set again keeps its place in the name order, and its value shows a
 * literal unquoted but any other expression as written.
 */
#include "ReportVariables.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One round-trip pair; name becomes the generated test's suffix, so it must be a valid identifier.
struct QuotingCase {
    const char* name;
    QString text;
    QString literal;
};

class ReportVariablesQuoting : public testing::TestWithParam<QuotingCase> { };

TEST_P(ReportVariablesQuoting, QuotesAndUnquotesBothWays)
{
    // Both directions are checked, so each pair must invert exactly: "O'Brien" quotes to
    // "'O''Brien'" and that unquotes back to "O'Brien".
    EXPECT_EQ(ReportVariables::literal(GetParam().text), GetParam().literal);
    EXPECT_EQ(ReportVariables::text(GetParam().literal), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Literals, ReportVariablesQuoting,
    testing::Values(QuotingCase {"Plain", u"ICE Kolbi Prepago"_s, u"'ICE Kolbi Prepago'"_s},
        QuotingCase {"Empty", QString(), u"''"_s}, QuotingCase {"InnerQuote", u"O'Brien"_s, u"'O''Brien'"_s},
        QuotingCase {"OnlyAQuote", u"'"_s, u"''''"_s}, QuotingCase {"TwoQuotes", u"''"_s, u"''''''"_s},
        QuotingCase {"QuotedText", u"'inicio y fin'"_s, u"'''inicio y fin'''"_s},
        QuotingCase {"Accents", u"Página ¢ 1.000,00"_s, u"'Página ¢ 1.000,00'"_s},
        QuotingCase {"Brackets", u"[Fecha] \"dbReporte\""_s, u"'[Fecha] \"dbReporte\"'"_s}),
    [](const testing::TestParamInfo<QuotingCase>& test) { return std::string(test.param.name); });

TEST(ReportVariables, ExpressionsThatAreNotOneLiteralHaveNoText)
{
    // Each fails differently: a lone quote, an unclosed or unopened literal, an undoubled inner
    // quote, two literals joined by an operator, and a bare number.
    for (const QString& expression : {u"abc"_s, u"'"_s, u"'abc"_s, u"abc'"_s, u"'a'b'"_s, u"'a' + 'b'"_s, u"12"_s}) {
        EXPECT_FALSE(ReportVariables::text(expression).has_value()) << expression.toStdString();
    }
}

TEST(ReportVariables, ShowsLiteralsUnquotedAndOtherExpressionsAsTheyStand)
{
    ReportVariables variables;
    variables.set(u"Cliente"_s, ReportVariables::literal(u"O'Brien"_s));
    // Stored as a raw expression, not through literal(), so value() has nothing to unquote.
    variables.set(u"Cantidad"_s, u"12"_s);

    EXPECT_EQ(variables.value(u"Cliente"_s), u"O'Brien"_s);
    EXPECT_EQ(variables.expression(u"Cliente"_s), u"'O''Brien'"_s);
    EXPECT_EQ(variables.value(u"Cantidad"_s), u"12"_s);
}

TEST(ReportVariables, SettingAnExistingVariableOverwritesItInPlace)
{
    ReportVariables variables;
    variables.setText(u"FechaInicial"_s, u"01/03/2024"_s);
    variables.setText(u"FechaFinal"_s, u"10/03/2024"_s);
    // Setting an existing name replaces its value without moving it behind later names.
    variables.setText(u"FechaInicial"_s, u"02/03/2024"_s);

    EXPECT_EQ(variables.names(), (QStringList {u"FechaInicial"_s, u"FechaFinal"_s}));
    EXPECT_EQ(variables.value(u"FechaInicial"_s), u"02/03/2024"_s);
}

} // namespace
