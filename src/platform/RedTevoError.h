#pragma once

#include <QString>

#include <stdexcept>

// Every failure that reaches the cashier carries the text the cashier reads.
class RedTevoError : public std::runtime_error {
public:
    explicit RedTevoError(const QString& text);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// A text that does not hold the number a rule expects (for example a month that is not a number).
class ConversionError : public RedTevoError {
public:
    using RedTevoError::RedTevoError;
};
