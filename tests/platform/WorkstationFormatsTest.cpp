/*
 * Checks WorkstationFormats: the formats it takes from a QLocale and the station's settings file
 * overriding them. It also covers the ticket code page from the [Ticket] section, money output and
 * reading dates. Amounts use Currency's four-decimal units.
 */
#include "IniFile.h"
#include "WorkstationFormats.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// For the C locale the till's own defaults are used instead of the locale's. Other locales give
// theirs, such as a 12-hour time with AM/PM for US English.
TEST(WorkstationFormats, FollowTheLocaleOrTheTillDefaultsForCAndPosix)
{
    const struct {
        QLocale locale;
        QString shortDate, longTime;
        QChar dateSeparator, timeSeparator, decimal, thousands;
    } cases[] = {
        {QLocale::c(), u"dd/MM/yyyy"_s, u"HH:mm:ss"_s, u'/', u':', u'.', u','},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"MM/dd/yyyy"_s, u"h:mm:ss AP"_s, u'/', u':', u'.', u','},
        {QLocale(QLocale::German, QLocale::Germany), u"dd.MM.yyyy"_s, u"HH:mm:ss"_s, u'.', u':', u',', u'.'},
    };
    for (const auto& c : cases) {
        const WorkstationFormats formats = WorkstationFormats::fromLocale(c.locale);
        const std::string name = c.locale.name().toStdString();
        EXPECT_EQ(formats.shortDate, c.shortDate) << name;
        EXPECT_EQ(formats.longTime, c.longTime) << name;
        EXPECT_EQ(formats.dateSeparator, c.dateSeparator) << name;
        EXPECT_EQ(formats.timeSeparator, c.timeSeparator) << name;
        EXPECT_EQ(formats.decimalSeparator, c.decimal) << name;
        EXPECT_EQ(formats.thousandSeparator, c.thousands) << name;
    }
}

TEST(WorkstationFormats, TheStationsSettingsWinOverTheLocale)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"datos.ini"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[BaseDatos]\nServidor=x\n[Formatos]\nFechaCorta=dd-MM-yyyy\nSeparadorHora=.\n"
               "SeparadorDecimal=,\nSeparadorMiles=.\n");
    file.close();

    WorkstationFormats formats = WorkstationFormats::fromLocale(QLocale::c());
    // The "-" in the short date becomes the date separator. SeparadorHora rewrites the long time
    // from "HH:mm:ss" to "HH.mm.ss".
    formats.applyOverrides(IniFile(path));
    EXPECT_EQ(formats.shortDate, u"dd-MM-yyyy"_s);
    EXPECT_EQ(formats.dateSeparator, u'-');
    EXPECT_EQ(formats.longTime, u"HH.mm.ss"_s);
    EXPECT_EQ(formats.formatDate(QDate(2026, 3, 5)), u"05-03-2026"_s);
    EXPECT_EQ(formats.formatTime(QTime(7, 8, 9)), u"07.08.09"_s);
    // 123455000 units are 12345.50. With ',' as decimal and '.' for thousands that reads
    // 12.345,50.
    EXPECT_EQ(formats.formatMoney(Currency::fromUnits(123455000)), u"12.345,50"_s);
}

TEST(WorkstationFormats, TheTicketsCharacterTableComesFromTheTicketSection)
{
    QTemporaryDir dir;
    const struct {
        QByteArray settings;
        CodePage::Table table;
    } cases[] = {
        {"[BaseDatos]\nServidor=x\n", CodePage::Table::Cp437},
        {"[Ticket]\nTablaCaracteres=437\n", CodePage::Table::Cp437},
        {"[ticket]\ntablacaracteres = 1252\n", CodePage::Table::Windows1252},
        // A table the printers cannot be set to keeps their own one.
        {"[Ticket]\nTablaCaracteres=850\n", CodePage::Table::Cp437},
    };
    // Section and key match in any case and blanks around '=' are trimmed. With no [Ticket]
    // section the table stays Cp437.
    for (const auto& c : cases) {
        const QString path = dir.filePath(u"datos.ini"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(c.settings);
        file.close();
        WorkstationFormats formats;
        formats.applyOverrides(IniFile(path));
        EXPECT_EQ(formats.ticketCodePage, c.table) << c.settings.toStdString();
    }
}

// Default formats use two decimals and ',' thousands. 50 units, half a cent, rounds to 0.01, and
// fifteen digits still group.
TEST(WorkstationFormats, MoneyUsesTheHostsPattern)
{
    const WorkstationFormats formats;
    const struct {
        qint64 units;
        QString text;
    } cases[] = {
        {0, u"0.00"_s},
        {15005000, u"1,500.50"_s},
        {123455000, u"12,345.50"_s},
        {-10000, u"-1.00"_s},
        {9999999999990000, u"999,999,999,999.00"_s},
        {50, u"0.01"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats.formatMoney(Currency::fromUnits(c.units)), c.text) << c.units;
    }
}

// Only the short date, with or without a long time, is read. ISO text, 31 February and empty text
// give an invalid QDateTime.
TEST(WorkstationFormats, ReadsDatesThatComeAsText)
{
    const WorkstationFormats formats;
    const struct {
        QString text;
        QDateTime moment;
    } cases[] = {
        {u"12/12/2026 14:05:09"_s, QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9))},
        {u"12/12/2026"_s, QDateTime(QDate(2026, 12, 12), QTime(0, 0))},
        {u"2026-12-12T14:05:09"_s, QDateTime()},
        {u"31/02/2026"_s, QDateTime()},
        {QString(), QDateTime()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats.parseDateTime(c.text), c.moment) << c.text.toStdString();
    }
}
