#pragma once

#include "Report.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

// A history's "Emitir reporte" written to a PDF file once per iteration, with the growth of the
// process and the size of the file as counters.
class ReportToPdf {
public:
    // `report` is the history's step; it must give a template and `rows` rows.
    static void measure(benchmark::State& state, const std::function<std::optional<Report>()>& report, int rows);
    // The main of a benchmark program that draws reports: its benchmarks run inside the GUI
    // application that fonts and PDF output need, on the offscreen platform.
    static int runBenchmarks(int argc, char** argv);
};
