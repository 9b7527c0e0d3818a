/*
 * Holds one column value as a variant and reads it as whichever type the caller asks for. NULL
 * reads as empty text, 0, false or an invalid date. Text is parsed strictly, and a value that
 * cannot take the asked type throws ConversionError. Decimal keeps NUMERIC values exact as value ×
 * 10^scale. Timestamp counts ten-thousandths of a second and is converted to and from QDateTime at
 * millisecond precision.
 */
#include "FieldValue.h"

#include "NumberText.h"
#include "RedTevoError.h"
#include "WorkstationFormats.h"

#include <cmath>

namespace {

// A QTime counts milliseconds, while a Timestamp counts ten-thousandths of a second.
constexpr quint32 kTenThousandthsPerMs = 10;

QString decimalText(const Decimal& number)
{
    // A scale of zero or more only appends zeros: {12, 2} gives "1200". A zero value stays "0",
    // not "000".
    if (number.scale >= 0) {
        QString text = QString::number(number.value);
        return number.value == 0 ? text : text + QString(number.scale, u'0');
    }
    const bool negative = number.value < 0;
    // Digits are padded to at least one more than the decimals, so a whole-number digit always
    // exists. {5, -4} becomes "00005" and then "0.0005". {12500, -4} becomes "1.2500", is trimmed
    // to "1.25", and {10000, -4} ends as "1".
    QString digits = QString::number(negative ? -number.value : number.value).rightJustified(1 - number.scale, u'0');
    QString text = digits.left(digits.size() + number.scale) + u'.' + digits.right(-number.scale);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return negative ? u'-' + text : text;
}

ConversionError notConvertible(const QString& text, const QString& kind)
{
    return ConversionError(QStringLiteral("'%1' no es un valor %2 válido").arg(text, kind));
}

} // namespace

Timestamp Timestamp::fromDateTime(const QDateTime& moment)
{
    // 12:00:00.123 becomes 43200123 ms × 10 = 432001230 ten-thousandths. The last digit is always
    // zero here.
    return {moment.date(), static_cast<quint32>(moment.time().msecsSinceStartOfDay()) * kTenThousandthsPerMs};
}

QDateTime Timestamp::toDateTime() const
{
    // Integer division drops the last digit, so 432001239 ten-thousandths shows as 43200123 ms.
    // The round trip is exact only at the Timestamp itself.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(tenThousandths / kTenThousandthsPerMs)));
}

FieldValue::FieldValue(int value)
    : m_value(qint64 {value})
{
}
FieldValue::FieldValue(qint64 value)
    : m_value(value)
{
}
FieldValue::FieldValue(double value)
    : m_value(value)
{
}
// The currency's units are stored as a Decimal of scale -4, so the value reads as units × 10^-4
// and stays exact.
FieldValue::FieldValue(Currency value)
    : m_value(Decimal {value.units(), -4})
{
}
FieldValue::FieldValue(Decimal value)
    : m_value(value)
{
}
FieldValue::FieldValue(const QString& text)
    : m_value(text)
{
}
FieldValue::FieldValue(const char16_t* text)
    : m_value(QString::fromUtf16(text))
{
}
FieldValue::FieldValue(QDate date)
    : m_value(date)
{
}
FieldValue::FieldValue(const QDateTime& moment)
    : m_value(Timestamp::fromDateTime(moment))
{
}
FieldValue::FieldValue(Timestamp moment)
    : m_value(moment)
{
}
FieldValue::FieldValue(bool value)
    : m_value(value)
{
}

QString FieldValue::asString() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(const Decimal& v) const { return decimalText(v); }
        // Fifteen significant digits, with exponent form for very large or small values.
        QString operator()(double v) const { return QString::number(v, 'g', 15); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(QDate v) const { return v.toString(Qt::ISODate); }
        // Fractions of a second are not shown.
        QString operator()(const Timestamp& v) const { return v.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"); }
        QString operator()(bool v) const { return v ? QStringLiteral("True") : QStringLiteral("False"); }
    };
    return std::visit(Visitor {}, m_value);
}

qint64 FieldValue::asInt64() const
{
    // Order of the cases: integer as is, trimmed text parsed strictly, bool as 1 or 0, NULL as 0.
    // Anything else is rounded from asDouble, so a Decimal {25, -1} gives 3 and a date throws.
    if (const auto* v = std::get_if<qint64>(&m_value)) {
        return *v;
    }
    if (const auto* v = std::get_if<QString>(&m_value)) {
        const QString trimmed = v->trimmed();
        bool ok = false;
        const qint64 value = trimmed.toLongLong(&ok);
        if (!ok) {
            throw notConvertible(*v, QStringLiteral("entero"));
        }
        return value;
    }
    if (const auto* v = std::get_if<bool>(&m_value)) {
        return *v ? 1 : 0;
    }
    if (isNull()) {
        return 0;
    }
    return std::llround(asDouble());
}

int FieldValue::asInteger() const
{
    // Text goes through NumberText::wholeNumber rather than the strict parse of asInt64. Other
    // kinds are narrowed from asInt64.
    if (const auto* v = std::get_if<QString>(&m_value)) {
        return NumberText::wholeNumber(*v);
    }
    return static_cast<int>(asInt64());
}

double FieldValue::asDouble() const
{
    struct Visitor {
        double operator()(std::monostate) const { return 0; }
        double operator()(qint64 v) const { return static_cast<double>(v); }
        // The result may not be exact: {1, -1} becomes the nearest double to 0.1.
        double operator()(const Decimal& v) const { return static_cast<double>(v.value) * std::pow(10.0, v.scale); }
        double operator()(double v) const { return v; }
        double operator()(const QString& v) const
        {
            bool ok = false;
            const double value = v.trimmed().toDouble(&ok);
            if (!ok) {
                throw notConvertible(v, QStringLiteral("de punto flotante"));
            }
            return value;
        }
        double operator()(QDate) const { throw ConversionError(QStringLiteral("Una fecha no es un número")); }
        double operator()(const Timestamp&) const
        {
            throw ConversionError(QStringLiteral("Una fecha no es un número"));
        }
        double operator()(bool v) const { return v ? 1 : 0; }
    };
    return std::visit(Visitor {}, m_value);
}

Currency FieldValue::asCurrency() const
{
    // A Decimal or an integer keeps its exact value. Text is read with '.' as its decimal point,
    // whatever the station uses. Other kinds are rounded to whole units from asDouble.
    if (const auto* v = std::get_if<Decimal>(&m_value)) {
        return Currency::fromScaled(v->value, v->scale);
    }
    if (const auto* v = std::get_if<qint64>(&m_value)) {
        return Currency::fromScaled(*v, 0);
    }
    if (const auto* v = std::get_if<QString>(&m_value)) {
        return Currency::fromText(*v, u'.');
    }
    return Currency::fromUnits(std::llround(asDouble() * Currency::kUnitsPerWhole));
}

QDate FieldValue::asDate() const
{
    if (const auto* v = std::get_if<QDate>(&m_value)) {
        return *v;
    }
    // Through asDateTime: a Timestamp loses its time, NULL gives an invalid date, and any other
    // kind throws.
    return asDateTime().date();
}

QDateTime FieldValue::asDateTime() const
{
    if (const auto* v = std::get_if<Timestamp>(&m_value)) {
        return v->toDateTime();
    }
    if (const auto* v = std::get_if<QDate>(&m_value)) {
        // A date alone reads as that day at midnight.
        return QDateTime(*v, QTime(0, 0));
    }
    if (isNull()) {
        return {};
    }
    throw notConvertible(asString(), QStringLiteral("de fecha"));
}

bool FieldValue::asBoolean() const
{
    if (const auto* v = std::get_if<bool>(&m_value)) {
        return *v;
    }
    // Any nonzero number is true. Text "0" is false, and text that is no integer throws from
    // asInt64.
    return asInt64() != 0;
}

QString FieldValue::displayText(const WorkstationFormats& formats) const
{
    if (const auto* moment = std::get_if<Timestamp>(&m_value)) {
        const QDateTime shown = moment->toDateTime();
        return formats.formatDate(shown.date()) + u' ' + formats.formatTime(shown.time());
    }
    if (const auto* date = std::get_if<QDate>(&m_value)) {
        return formats.formatDate(*date);
    }
    // Only Decimal and double texts can hold a point, and the point is swapped for the station's
    // separator: "1.25" shows as "1,25" where the separator is a comma.
    if (std::holds_alternative<Decimal>(m_value) || std::holds_alternative<double>(m_value)) {
        return asString().replace(u'.', formats.decimalSeparator);
    }
    return asString();
}
