/*
 * Builds the station's date, time and money formats. fromLocale derives patterns and separators
 * from a QLocale, and applyOverrides then lets datos.ini replace each of them. The format and
 * parse methods use only the resulting fields. Each separator lives both inside its pattern and in
 * a field of its own, so applyOverrides rewrites the pattern's first separator to match the chosen
 * one.
 */
#include "WorkstationFormats.h"

#include "IniFile.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSettings, "redtevo.settings")

namespace {

// Qt's patterns use the separators literally; ours are kept apart so a pattern and a
// separator can be overridden each on its own.
QString withSeparator(QString pattern, QChar from, QChar to)
{
    // replace changes every occurrence: "dd/MM/yyyy" with '-' gives "dd-MM-yyyy".
    return from == to ? pattern : pattern.replace(from, to);
}

QChar firstSeparator(const QString& pattern, QChar fallback)
{
    // The first non-letter counts as the separator: "dd.MM.yyyy" gives '.', "HH:mm:ss" gives ':',
    // and a pattern of letters alone gives the fallback.
    for (QChar c : pattern) {
        if (!c.isLetter()) {
            return c;
        }
    }
    return fallback;
}

// Locale patterns come with variable-width fields ("d/M/yy"); the host's short date is
// fixed-width with a four-digit year.
QString fixedWidthDate(const QString& pattern)
{
    QString fixed;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        // Runs of one or two d or M widen to two, and any run of y becomes four, so "d/M/yy"
        // becomes "dd/MM/yyyy"; longer d or M runs and other characters are copied as they are.
        if (c == u'd' && run <= 2) {
            fixed += QStringLiteral("dd");
        } else if (c == u'M' && run <= 2) {
            fixed += QStringLiteral("MM");
        } else if (c == u'y') {
            fixed += QStringLiteral("yyyy");
        } else {
            fixed += pattern.mid(i, run);
        }
        i += run;
    }
    return fixed;
}

// A value the printer cannot be set to gives the printer's own standard table, and says so.
CodePage::Table printerTable(const IniFile& settings, CodePage::Table current)
{
    const QString value = settings.readString(QStringLiteral("Ticket"), QStringLiteral("TablaCaracteres"));
    // An empty value, such as a missing file, section or key, keeps the table already chosen.
    if (value.isEmpty()) {
        return current;
    }
    if (value == QStringLiteral("1252")) {
        return CodePage::Table::Windows1252;
    }
    // Any value other than 1252 and 437 is logged and falls back to 437.
    if (value != QStringLiteral("437")) {
        qCWarning(lcSettings).noquote()
            << QStringLiteral("datos.ini: [Ticket] TablaCaracteres=%1 no es 437 ni 1252; se usa 437").arg(value);
    }
    return CodePage::Table::Cp437;
}

} // namespace

WorkstationFormats WorkstationFormats::fromLocale(const QLocale& locale)
{
    WorkstationFormats formats;
    // A C locale leaves every field at its default.
    if (locale.language() == QLocale::C) {
        return formats;
    }
    formats.shortDate = fixedWidthDate(locale.dateFormat(QLocale::ShortFormat));
    // The time-zone letter is dropped, so "HH:mm:ss t" becomes "HH:mm:ss".
    formats.longTime = locale.timeFormat(QLocale::LongFormat).remove(QStringLiteral(" t")).remove(u't').trimmed();
    formats.dateSeparator = firstSeparator(formats.shortDate, u'/');
    formats.timeSeparator = firstSeparator(formats.longTime, u':');
    formats.decimalSeparator = locale.decimalPoint().front();
    const QString group = locale.groupSeparator();
    // A locale without a grouping character uses a blank.
    formats.thousandSeparator = group.isEmpty() ? QChar(u' ') : group.front();
    return formats;
}

void WorkstationFormats::applyOverrides(const IniFile& settings)
{
    const QString section = QStringLiteral("Formatos");
    const auto text
        = [&](const QString& key, const QString& current) { return settings.readString(section, key, current); };
    const auto character = [&](const QString& key, QChar current) {
        const QString value = settings.readString(section, key);
        return value.isEmpty() ? current : value.front();
    };
    // When no separator key is set, the default is the first separator of the pattern as it reads
    // after its own override, and the old separator is used only when that pattern has none.
    // FechaCorta=dd.MM.yyyy alone yields '.'.
    const QChar oldDateSeparator = dateSeparator;
    const QChar oldTimeSeparator = timeSeparator;
    shortDate = text(QStringLiteral("FechaCorta"), shortDate);
    longTime = text(QStringLiteral("HoraLarga"), longTime);
    dateSeparator = character(QStringLiteral("SeparadorFecha"), firstSeparator(shortDate, oldDateSeparator));
    timeSeparator = character(QStringLiteral("SeparadorHora"), firstSeparator(longTime, oldTimeSeparator));
    // This runs only after both separator keys are read: SeparadorFecha=- turns a pattern
    // "dd/MM/yyyy" into "dd-MM-yyyy".
    shortDate = withSeparator(shortDate, firstSeparator(shortDate, dateSeparator), dateSeparator);
    longTime = withSeparator(longTime, firstSeparator(longTime, timeSeparator), timeSeparator);
    decimalSeparator = character(QStringLiteral("SeparadorDecimal"), decimalSeparator);
    thousandSeparator = character(QStringLiteral("SeparadorMiles"), thousandSeparator);
    ticketCodePage = printerTable(settings, ticketCodePage);
}

QString WorkstationFormats::formatDate(const QDate& date) const
{
    return date.toString(shortDate);
}

QString WorkstationFormats::formatTime(const QTime& time) const
{
    return time.toString(longTime);
}

QDateTime WorkstationFormats::parseDateTime(const QString& text) const
{
    const QString trimmed = text.trimmed();
    // The date followed by a blank and the time is tried first; a text that holds the date alone
    // fails here and falls through.
    const QDateTime withTime = QDateTime::fromString(trimmed, shortDate + u' ' + longTime);
    if (withTime.isValid()) {
        return withTime;
    }
    const QDate date = QDate::fromString(trimmed, shortDate);
    // A date with no time is set at midnight; anything else gives an invalid QDateTime.
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QString WorkstationFormats::moneyText(QStringView amount) const
{
    return QStringLiteral("¢") + formatMoney(Currency::fromText(amount, decimalSeparator));
}

QString WorkstationFormats::formatMoney(Currency amount) const
{
    // The digits come from this value: the whole part is magnitude / 100 and the last two digits
    // are magnitude % 100. With separators ',' and '.', -123456 prints "-1,234.56".
    const qint64 cents = amount.toScaled(-2);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const QString whole = QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: in "1234", i = 1 leaves 3, giving "1,234".
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped += thousandSeparator;
        }
        grouped += whole[i];
    }
    return (cents < 0 ? QStringLiteral("-") : QString()) + grouped + decimalSeparator
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
}
