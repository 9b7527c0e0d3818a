#pragma once

#include "CodePage.h"
#include "Currency.h"

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>

class IniFile;

// The workstation's formats, decided once at start-up and handed to whoever needs them, so
// that no rule reads the locale by itself and tests can pin every value. Patterns use Qt's
// date-time letters ("dd/MM/yyyy", "HH:mm:ss").
struct WorkstationFormats {
    QString shortDate = QStringLiteral("dd/MM/yyyy");
    QString longTime = QStringLiteral("HH:mm:ss");
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    // The character table of the station's receipt printer, which every ticket is written in.
    CodePage::Table ticketCodePage = CodePage::Table::Cp437;

    // A C/POSIX locale says nothing useful about a Costa Rican till: it keeps the defaults above.
    static WorkstationFormats fromLocale(const QLocale& locale);
    // The station's own choice in datos.ini, section "Formatos", wins over the locale; the
    // printer's table comes from section "Ticket", key "TablaCaracteres" (437 or 1252).
    void applyOverrides(const IniFile& settings);

    QString formatDate(const QDate& date) const;
    QString formatTime(const QTime& time) const;
    // A date in the short format, alone (at midnight) or followed by a blank and a time in the
    // long format, as the host reads dates that come as text; invalid when it is neither.
    QDateTime parseDateTime(const QString& text) const;
    // The host's currency pattern "#,##0.00" with this station's separators.
    QString formatMoney(Currency amount) const;
    // An amount given as text, on screen: "¢" and the pattern above. A text that is no amount is
    // a ConversionError for the cashier.
    QString moneyText(QStringView amount) const;
};
