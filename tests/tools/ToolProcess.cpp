/*
 * Launches the tool binary named by REDTEVO_TOOL as a child process and collects how it ended,
 * along with its decoded output. Input is written and the write channel closed before waiting, so
 * a tool that reads its console gets end of input instead of blocking.
 */
#include "ToolProcess.h"

using namespace Qt::Literals::StringLiterals;

ToolProcess::Outcome ToolProcess::run(
    const QStringList& arguments, const QString& workingDirectory, const QByteArray& input)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets Qt start the tool without a display.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(workingDirectory);
    tool.start(QStringLiteral(REDTEVO_TOOL), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    Outcome outcome;
    // On timeout the process is killed and reaped, and the default Outcome is returned: CrashExit,
    // exit code -1 and empty output.
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished();
        return outcome;
    }
    outcome.status = tool.exitStatus();
    // An exit code is only meaningful after a normal exit, so a crash keeps -1.
    if (outcome.status == QProcess::NormalExit) {
        outcome.exitCode = tool.exitCode();
    }
    outcome.out = QString::fromUtf8(tool.readAllStandardOutput());
    outcome.err = QString::fromUtf8(tool.readAllStandardError());
    return outcome;
}
