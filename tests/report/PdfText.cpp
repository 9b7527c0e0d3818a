/*
 * Runs pdftotext on the file and returns its UTF-8 output, adding -layout for AsPrinted. The
 * result is empty when the tool does not start, takes over 30 seconds or exits with an error.
 */
#include "PdfText.h"

#include <QProcess>

using namespace Qt::Literals::StringLiterals;

QString pdfText(const QString& path, PdfReading reading)
{
    QStringList arguments {u"-enc"_s, u"UTF-8"_s, path, u"-"_s};
    if (reading == PdfReading::AsPrinted) {
        arguments.prepend(u"-layout"_s);
    }
    QProcess process;
    process.start(u"pdftotext"_s, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
