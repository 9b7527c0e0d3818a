#pragma once

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <variant>

struct WorkstationFormats;

// A date and time as Firebird keeps it, to the ten-thousandth of a second, so that a key
// read from the database matches the stored row when it is sent back.
struct Timestamp {
    QDate date;
    quint32 tenThousandths = 0; // since midnight

    static Timestamp fromDateTime(const QDateTime& moment);
    QDateTime toDateTime() const;
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

// An exact number with decimals, as a NUMERIC column holds it: value × 10^scale.
struct Decimal {
    qint64 value = 0;
    int scale = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// One column value of a row or parameter, read the way the host's programs read fields:
// a NULL reads as empty text, 0 or an invalid date.
class FieldValue {
public:
    FieldValue() = default;
    FieldValue(int value);
    FieldValue(qint64 value);
    FieldValue(double value);
    FieldValue(Currency value);
    FieldValue(Decimal value);
    FieldValue(const QString& text);
    FieldValue(const char16_t* text);
    FieldValue(QDate date);
    FieldValue(const QDateTime& moment);
    FieldValue(Timestamp moment);
    FieldValue(bool value);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asDouble() const;
    Currency asCurrency() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    // What grids and reports show: dates and times in the station's short date and long time,
    // numbers with its decimal separator, anything else as its text.
    QString displayText(const WorkstationFormats& formats) const;

    // The stored alternatives, for the code that writes database messages.
    using Storage = std::variant<std::monostate, qint64, Decimal, double, QString, QDate, Timestamp, bool>;
    const Storage& storage() const { return m_value; }

    friend bool operator==(const FieldValue&, const FieldValue&) = default;

private:
    Storage m_value;
};
