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
};
