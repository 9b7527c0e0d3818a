#pragma once

#include <QStringList>

// The database commands of redtevo-tool. Each returns the process exit code.
class DatabaseCommands {
public:
    // init-db PATH [--demo]
    static int initDb(const QStringList& arguments);
    // db-check [--ini FILE]
    static int dbCheck(const QStringList& arguments);
    // upgrade-db [--ini FILE]
    static int upgradeDb(const QStringList& arguments);
};
