#include "WorkstationFormats.h"

WorkstationFormats WorkstationFormats::fromLocale(const QLocale& locale)
{
    WorkstationFormats formats;
    if (locale.language() == QLocale::C) {
        return formats;
    }
    formats.decimalSeparator = locale.decimalPoint().front();
    formats.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar(u' ') : locale.groupSeparator().front();
    return formats;
}
