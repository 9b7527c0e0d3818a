#pragma once

#include <QLoggingCategory>

// Problems of the data layer that change nothing for the cashier but that a technician should
// see: written as warnings of the category "redtevo.db" on standard error.
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
