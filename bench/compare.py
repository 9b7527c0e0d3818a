#!/usr/bin/env python3
"""Prints each figure of Google Benchmark JSON files beside its target."""
import json
import sys

MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(paths):
    runs = {}
    for path in paths:
        for b in json.load(open(path))["benchmarks"]:
            # Names carry their run options ("BM_X/min_time:2.000"); the part before the "/"
            # names the benchmark. Of repeated runs only the median counts.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            if b.get("run_type") == "iteration" and b.get("repetitions", 1) > 1:
                continue
            runs[b["name"].split("/")[0]] = b
    return runs


def main(paths):
    runs = load(paths)

    def ms(name):
        run = runs[name]
        return run["real_time"] * MS[run["time_unit"]]

    rows = []
    if "BM_BareInsertCommit" in runs:
        floor, ours = ms("BM_BareInsertCommit"), ms("BM_JournalAppendPost")
        rows.append(("journal post / bare insert+commit", ours / floor, 1.2, f"{ours:.3f} ms vs {floor:.3f} ms"))
        pending = ms("BM_PendingRemember")
        rows.append(("pending record before a request / bare insert+commit", pending / floor, 1.2,
                     f"{pending:.3f} ms vs {floor:.3f} ms"))
        for name, limit in (("BM_OpenUnfilteredFirst50", 50.0), ("BM_OneDayFilterFirst50", 20.0)):
            growth = runs[name].get("rss_growth_MiB", 0.0)
            rows.append((f"{name} (ms)", ms(name), limit, f"process grew {growth:.1f} MiB"))
        rows.append(("unfiltered open, process growth (MiB)", runs["BM_OpenUnfilteredFirst50"].get("rss_growth_MiB", 0.0),
                     20.0, ""))
    if "BM_ColdStartToShownWindow" in runs:
        rows.append(("cold start to shown window, median of 10 (ms)", ms("BM_ColdStartToShownWindow"), 600.0, ""))
        rows.append(("cold start peak resident memory (MiB)",
                     runs["BM_ColdStartToShownWindow"].get("peak_rss_MiB", 0.0), 120.0, ""))
    if "BM_BareFloor" in runs:
        floor, ours = ms("BM_BareFloor"), ms("BM_BindingOperation")
        rows.append(("service operation / bare post+parse", ours / floor, 1.3,
                     f"{ours * 1000:.0f} us vs {floor * 1000:.0f} us"))
    if "BM_SaleFloor" in runs:
        floor, ours = ms("BM_SaleFloor"), ms("BM_SaleThroughTheFlow")
        rows.append(("top-up sale / its unavoidable work", ours / floor, 1.5, f"{ours:.2f} ms vs {floor:.2f} ms"))
        report = runs["BM_HistoryReport10000RowsToPdf"]
        rows.append(("history report of 10,000 rows to PDF (ms)", ms("BM_HistoryReport10000RowsToPdf"), 2000.0,
                     f"{report.get('pdf_KiB', 0):.0f} KiB of PDF"))
        rows.append(("history report, process growth (MiB)", report.get("rss_growth_MiB", 0.0), 100.0, ""))
    if "BM_ServiceHistoryDayFirst50" in runs:
        for name, limit in (("BM_ServiceHistoryDayFirst50", 50.0), ("BM_ServiceHistoryDayWithKey", 20.0)):
            rows.append((f"{name} (ms)", ms(name), limit,
                         f"process grew {runs[name].get('rss_growth_MiB', 0.0):.1f} MiB"))
        rows.append(("service history day, process growth (MiB)",
                     runs["BM_ServiceHistoryDayFirst50"].get("rss_growth_MiB", 0.0), 20.0, ""))
        report = runs["BM_ServiceHistoryReport10000RowsToPdf"]
        rows.append(("service history report of 10,000 rows to PDF (ms)", ms("BM_ServiceHistoryReport10000RowsToPdf"),
                     2000.0, f"{report.get('pdf_KiB', 0):.0f} KiB of PDF"))
        rows.append(("service history report, process growth (MiB)", report.get("rss_growth_MiB", 0.0), 100.0, ""))
    if "BM_WriteReceiptToPort" in runs:
        floor, ours = ms("BM_WriteReceiptToPort"), ms("BM_RenderServiceReceipt")
        rows.append(("service receipt from its row / writing it to the port", ours / floor, 1.2,
                     f"{ours * 1000:.1f} us vs {floor * 1000:.1f} us"))
    if "BM_PaymentFloor" in runs:
        for label, floorName, flowName in (("bill query / its unavoidable work", "BM_QueryFloor", "BM_QueryThroughTheFlow"),
                                           ("bill payment / its unavoidable work", "BM_PaymentFloor",
                                            "BM_PaymentThroughTheFlow"),
                                           ("payment reversal / its unavoidable work", "BM_ReversalFloor",
                                            "BM_ReversalThroughTheFlow")):
            floor, ours = ms(floorName), ms(flowName)
            rows.append((label, ours / floor, 1.5, f"{ours:.2f} ms vs {floor:.2f} ms"))
    failed = False
    for label, value, limit, note in rows:
        ok = value <= limit
        failed |= not ok
        print(f"{'ok  ' if ok else 'OVER'} {label}: {value:.3f} (target <= {limit}) {note}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
