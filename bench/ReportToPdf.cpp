/*
 * Times one report step and its PDF output per benchmark iteration. The run stops with an error
 * when no report is given, when it has no layout or when it fetched other than `rows` rows. The
 * counters keep the largest memory growth seen in any iteration and the size of the last PDF.
 * runBenchmarks() sets the offscreen platform before it creates the GUI application.
 */
#include "ReportToPdf.h"

#include "DataSet.h"
#include "ReportRenderer.h"
#include "ResidentMemory.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

void ReportToPdf::measure(benchmark::State& state, const std::function<std::optional<Report>()>& report, int rows)
{
    QTemporaryDir output;
    const QString pdf = output.filePath(u"reporte.pdf"_s);
    long growth = 0;
    qint64 pdfKiB = 0;
    for (auto _ : state) {
        const long before = ResidentMemory::currentKiB();
        const std::optional<Report> listed = report();
        // The checks short-circuit, so layout and dbReporte are only read on a report that exists.
        if (!listed || listed->layout().isEmpty() || listed->dbReporte()->fetchedCount() != rows) {
            state.SkipWithError("no template or not the rows to report");
            break;
        }
        if (!ReportRenderer(*listed).writePdf(pdf)) {
            state.SkipWithError("the PDF could not be written");
            break;
        }
        // The largest growth of any single iteration, not their sum.
        growth = std::max(growth, ResidentMemory::currentKiB() - before);
        // Integer division: 2047 bytes count as 1 KiB.
        pdfKiB = QFile(pdf).size() / 1024;
    }
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
    state.counters["pdf_KiB"] = static_cast<double>(pdfKiB);
}

int ReportToPdf::runBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
