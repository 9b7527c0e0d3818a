/*
 * Hands out date-prefixed reference numbers from a counter that starts at the time of day in
 * seconds, times ten.
 */
#include "ReferenceNumbers.h"

#include <QDateTime>

ReferenceNumbers::ReferenceNumbers()
    : m_next(static_cast<std::int64_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000) * 10)
{
}

std::string ReferenceNumbers::next()
{
    // Keeps only six digits, so the counter wraps every million.
    const std::int64_t sequence = m_next++ % 1000000;
    return QDate::currentDate().toString(QStringLiteral("yyMMdd")).toStdString()
        + QStringLiteral("%1").arg(sequence, 6, 10, QChar(u'0')).toStdString();
}
