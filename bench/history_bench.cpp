// The History screen's work on a long log of 100,000 records (29.8 MB) in shuffled
// odometer order, each timed in the same iterations as its floor: the log rewrite beside a
// flushed copy of the log, the fill of the list (the screen's table, the plain rows with
// every text made, and the screen opened headless with its list filled) beside a plain
// read of the log. The files stay in the
// page cache, so the ratios compare work, not the disk. The screen's peak resident size
// is its own when it runs alone: --benchmark_filter=HistoryScreenFill. Each benchmark works
// once before it is timed, so that no figure is that of memory first touched.
#include <benchmark/benchmark.h>

#include "bench_logs.h"
#include "history/history_dialog.h"
#include "history/history_rows.h"
#include "history/log_rewrite.h"
#include "peak_resident.h"
#include "platform/files.h"
#include "platform/testing/headless_ui.h"
#include "resources/history_dialog.h"
#include "side_by_side.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace bench;

LongLog& Log() {
    static LongLog log;
    return log;
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(LOG_RECORD_BYTES));
}

// The floor of a fill: the log read whole into a buffer kept from one read to the next,
// so that it pays for the bytes and not for fresh memory.
void PlainRead(benchmark::State& state) {
    static std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(Log().Path(), bytes)) state.SkipWithError("cannot read");
    benchmark::DoNotOptimize(bytes.data());
}

// Filter Old Data on the shuffled log (read once, sort, write the new log and flush it,
// keep the old one as .bak, put the new one in place) from the list's table, beside a copy
// of the log through the file layer, which reads it whole and writes it flushed under a
// temporary name. The memory figure is the peak of the table and the rewrite together,
// over the log's size, from the first rewrite: --benchmark_filter=RewriteTheLog alone.
void BM_RewriteTheLog(benchmark::State& state) {
    LongLog& log = Log();
    const RewriteUnits units;
    const std::u16string from = u"\\My Documents\\Garvel Files\\2004 Acme - BENCH.veh";
    const std::u16string to = u"\\My Documents\\Garvel Files\\copy.veh";
    SideBySide timing(state);
    // The library runs this function more than once; the memory figure is that of the first
    // rewrite of the process, before freed memory is reused.
    static double firstPeak = -1;
    {
        // Once untimed, so that no figure is that of memory first touched.
        log.Restore();
        const double before = ResidentMiB();
        const bool reset = firstPeak < 0 && ResetPeakResident();
        HistoryTable rows;
        ReadHistoryTable(kLabel, log.vehicle, rows);
        RewriteVehicleLog(kLabel, rows, log.vehicle, {}, units);
        const double logMiB = static_cast<double>(kRecords) * LOG_RECORD_BYTES / (1024.0 * 1024.0);
        if (reset) firstPeak = (PeakResidentMiB() - before) / logMiB;
        if (firstPeak >= 0) state.counters["peak_x_log"] = firstPeak;
    }
    for (auto _ : state) {
        log.Restore();
        HistoryTable rows;
        ReadHistoryTable(kLabel, log.vehicle, rows);
        platform::DeleteFile(to);
        timing.Baseline("copy", [&] {
            if (!platform::CopyFile(from, to, true)) state.SkipWithError("copy failed");
        });
        timing.Measured([&] {
            const LogRewriteResult r = RewriteVehicleLog(kLabel, rows, log.vehicle, {}, units);
            if (!r.Ok() || r.rows.Count() != rows.Count()) state.SkipWithError("rewrite failed");
        });
    }
    platform::DeleteFile(to);
    timing.Report();
    Count(state);
}
BENCHMARK(BM_RewriteTheLog)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// A fill of the log's rows beside a plain read of the log, in the same iterations.
template <class Fill>
void FillBesideRead(benchmark::State& state, Fill&& fill) {
    Log().Restore();
    PlainRead(state);
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("read", [&] { PlainRead(state); });
        timing.Measured(fill);
    }
    timing.Report();
    Count(state);
}

// The screen's fill: the listed records kept with their positions and pictures, each row's
// texts left to be made as the list shows it.
void BM_HistoryTable(benchmark::State& state) {
    FillBesideRead(state, [] {
        HistoryTable table;
        ReadHistoryTable(kLabel, Log().vehicle, table);
        benchmark::DoNotOptimize(table.Count());
    });
}
BENCHMARK(BM_HistoryTable)->UseManualTime()->Unit(benchmark::kMillisecond);

// The plain fill that the rewrite and motrix-cli use: every row's texts and picture made
// from the log at once.
void BM_HistoryRows(benchmark::State& state) {
    FillBesideRead(state, [] {
        std::vector<HistoryRow> rows;
        ReadHistoryRows(kLabel, Log().vehicle, rows);
        benchmark::DoNotOptimize(rows.data());
    });
}
BENCHMARK(BM_HistoryRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// The screen opened headless: its set-up and the fill of the list's model, then closed.
void BM_HistoryScreenFill(benchmark::State& state) {
    LongLog& log = Log();
    log.Restore();
    headless::HeadlessUi ui;
    ui.OnDialog(history::kDialogId, [&](headless::DialogDriver& d) {
        if (d.Dialog().List(history::kList).RowCount() != kRecords - kRecords / 50) state.SkipWithError("rows");
        d.Close();
    });
    // The memory figure comes from one opening of its own, before the timed ones: the
    // plain reads beside them hold the whole file. The library runs this function more than
    // once, and later runs reuse the memory the first one freed: the growth is the first's.
    static double firstGrowth = -1;
    const double before = ResidentMiB();
    const bool reset = firstGrowth < 0 && ResetPeakResident();
    {
        CHistoryDlg screen;
        screen.DoModal();
    }
    state.counters["peak_rss_MB"] = PeakResidentMiB();
    if (reset) firstGrowth = PeakResidentMiB() - before;
    if (firstGrowth >= 0) state.counters["peak_rss_growth_MB"] = firstGrowth;
    PlainRead(state);
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("read", [&] { PlainRead(state); });
        timing.Measured([] {
            CHistoryDlg screen;
            screen.DoModal();
        });
    }
    timing.Report();
    Count(state);
}
BENCHMARK(BM_HistoryScreenFill)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
