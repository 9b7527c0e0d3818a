/*
 * Defines the "redtevo.db" category that the data layer's warnings are written to.
 */
#include "DatabaseLog.h"

Q_LOGGING_CATEGORY(lcDatabase, "redtevo.db")
