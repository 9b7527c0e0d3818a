/*
 * Keeps the cashier's text twice: as the runtime_error message and as a QString.
 */
#include "RedTevoError.h"

RedTevoError::RedTevoError(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}
