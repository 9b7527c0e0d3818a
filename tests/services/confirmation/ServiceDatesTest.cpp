/*
 * Tests ServiceDates' three conversions from answered date text to display text. They take digits
 * by position and add slashes, so a short or empty input yields only the separators instead of
 * failing.
 */
#include "ServiceDates.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The function pointer lets one table mix all three conversions.
struct DateCase {
    QString (*conversion)(const QString&);
    const char* name;
    QString input;
    QString expected;
};

} // namespace

TEST(ServiceDatesTest, RearrangeTheAnsweredDigitsAndNeverFailOnShortTexts)
{
    // "20130515" and "201305" both give "05/2013", while "2013" gives "/2013"; the invoice date
    // drops the day from a day/month/year text, with dashes or a trailing time.
    const DateCase cases[] = {
        {&ServiceDates::RetornaFechaPeriodoCS, "period of a full date", u"20130515"_s, u"05/2013"_s},
        {&ServiceDates::RetornaFechaPeriodoCS, "period of year and month", u"201305"_s, u"05/2013"_s},
        {&ServiceDates::RetornaFechaPeriodoCS, "period of a year alone", u"2013"_s, u"/2013"_s},
        {&ServiceDates::RetornaFechaPeriodoCS, "period of nothing", u""_s, u"/"_s},
        {&ServiceDates::RetornaFechaVenceCS, "due date", u"20260305"_s, u"05/03/2026"_s},
        {&ServiceDates::RetornaFechaVenceCS, "due date without day", u"202603"_s, u"/03/2026"_s},
        {&ServiceDates::RetornaFechaVenceCS, "due date of nothing", u""_s, u"//"_s},
        {&ServiceDates::RetornaFechaFactura, "invoice date", u"15/03/2026"_s, u"03/2026"_s},
        {&ServiceDates::RetornaFechaFactura, "invoice date with dashes", u"15-03-2026"_s, u"03/2026"_s},
        {&ServiceDates::RetornaFechaFactura, "invoice date with a time", u"15/03/2026 10:30"_s, u"03/2026"_s},
        {&ServiceDates::RetornaFechaFactura, "invoice date of nothing", u""_s, u"/"_s},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.conversion(c.input).toStdString(), c.expected.toStdString());
    }
}
