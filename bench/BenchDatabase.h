#pragma once

#include <QString>

#include <memory>

class Dialogs;
class TRDatos;

// The benchmarks' databases: made once per machine in REDTEVO_BENCH_DB_DIR (or a folder of the
// system's temporary one) and kept, since filling a million rows takes a while.
class BenchDatabase {
public:
    // The database file `name`, made from the module's schema with its demo data and then
    // filled by `fillSql` (nothing when empty) the first time it is asked for.
    static QString path(const QString& name, const QString& fillSql = {});
    // A data module connected to it through the local server, as the module connects.
    static std::unique_ptr<TRDatos> connectModule(Dialogs& dialogs, const QString& path);
};
