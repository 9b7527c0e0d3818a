#pragma once

#include <QChar>
#include <QLocale>

// The workstation's number formats, decided once at start-up and handed to whoever needs them,
// so that no rule reads the locale by itself and tests can pin every value.
struct WorkstationFormats {
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';

    // A C/POSIX locale says nothing useful about a Costa Rican till: keep the defaults above.
    static WorkstationFormats fromLocale(const QLocale& locale);
};
