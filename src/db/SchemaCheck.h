#pragma once

#include <QStringList>

class DatabaseConnection;

// Tells an installer what the module needs that a host database lacks.
class SchemaCheck {
public:
    // One line per missing table, column or generator, in Spanish; empty when nothing is missing.
    static QStringList missing(DatabaseConnection& connection);
};
