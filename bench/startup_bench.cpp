// Cold start of the whole redtevo program to its shown main window, against the local
// Firebird server and a demo database, with the program's start-up probe.
#include "SchemaInstaller.h"
#include "frmRDatos.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Declared so each spawned child gets this process's environment, including the variables set with
// setenv in the benchmark.
extern char** environ;

using namespace Qt::Literals::StringLiterals;

namespace {

// A copy of the program beside a datos.ini of its own, on a demo database made once.
QString preparedProgram()
{
    // The benchmark directory comes from REDTEVO_BENCH_DB_DIR, or is redtevo-bench under the
    // system temporary directory when that variable is empty or unset.
    QString dir = qEnvironmentVariable("REDTEVO_BENCH_DB_DIR");
    dir = dir.isEmpty() ? QDir::temp().filePath(u"redtevo-bench"_s) : dir;
    const QString programDir = QDir(dir).filePath(u"arranque"_s);
    QDir().mkpath(programDir);
    const QString database = QDir(dir).filePath(u"demo.fdb"_s);
    // The demo database is created only when its file is missing, so later runs reuse it. It is
    // then made readable and writable by every user, so a server running under another account can
    // open it.
    if (!QFile::exists(database)) {
        SchemaInstaller::createDatabase(database, TRDatos::kDatabaseUser, TRDatos::kDatabasePassword, true);
        QFile::setPermissions(database,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                | QFile::WriteOther);
    }
    const QString program = QDir(programDir).filePath(u"redtevo"_s);
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(program);
    QFile::copy(QStringLiteral(REDTEVO_PROGRAM), program);
    QFile ini(QDir(programDir).filePath(u"datos.ini"_s));
    // Truncate stops a longer earlier datos.ini from leaving stale text after the new content.
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database).toUtf8());
    return program;
}

void BM_ColdStartToShownWindow(benchmark::State& state)
{
    // The path is kept in a QByteArray that lives through the loop, because argv points into it.
    const QByteArray program = preparedProgram().toLocal8Bit();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("REDTEVO_STARTUP_PROBE", "1", 1);
    setenv("DISPLAY", ":redtevo-bench", 1);
    long peakKiB = 0;
    // Each iteration is one whole process lifetime. With Iterations(1) and Repetitions(10), the
    // result is ten separate single cold starts.
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("cajero1"), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, program.constData(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("redtevo could not be started");
            break;
        }
        int status = 0;
        rusage usage {};
        // wait4 blocks until the child exits and fills usage with the child's resource figures. On
        // Linux, ru_maxrss is in KiB.
        wait4(child, &status, 0, &usage);
        // A child that was killed by a signal, or that exits with a nonzero code, ends the
        // benchmark as an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("redtevo did not start cleanly");
            break;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    // Converts KiB to MiB. For example, 153600 KiB is reported as 150.0.
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

} // namespace

// Real time is used because the work happens in the child, not in this process's CPU time.
BENCHMARK(BM_ColdStartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->UseRealTime();

BENCHMARK_MAIN();
