#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// redtevo-tool run as its own process, the way installers and support staff run it.
class ToolProcess {
public:
    struct Outcome {
        QProcess::ExitStatus status = QProcess::CrashExit;
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Waits at most a minute; a tool that hangs is killed and counts as crashed. `input` is what
    // is typed at its console, after which the console ends.
    static Outcome run(const QStringList& arguments, const QString& workingDirectory, const QByteArray& input = {});
};
