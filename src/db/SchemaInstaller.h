#pragma once

#include <QString>

class DatabaseConnection;

// Lays down the host tables the module works with, from the scripts built into the module,
// so that demo, test and installer databases all come from the same text.
class SchemaInstaller {
public:
    // Creates the database file and its tables; with `withDemoData`, the demo configuration,
    // location and users as well.
    static void createDatabase(
        const QString& databaseName, const QString& user, const QString& password, bool withDemoData);
    // Runs each statement of a script and commits it, so later statements see earlier tables.
    static void runScript(DatabaseConnection& connection, const QString& script);
    // Gives a host database made before the module kept its pending operations the table they
    // are kept in, touching nothing else. False when it already had it.
    static bool upgrade(DatabaseConnection& connection);
    static QString tablesScript();
    static QString pendingOperationsScript();
    static QString demoDataScript();
};
