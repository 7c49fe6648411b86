// The History screen's work on a long log of 100,000 records (29.8 MB) in shuffled
// odometer order: the log rewrite against plainly copying the file, and the fill of the
// list (the rows alone, and the screen opened headless with its list model filled). The
// files stay in the page cache, so the figures compare work, not the disk.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "history/history_dialog.h"
#include "history/history_rows.h"
#include "history/log_rewrite.h"
#include "long_history_log.h"
#include "platform/files.h"
#include "platform/testing/headless_ui.h"
#include "resources/history_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace bench_history;

LongLog& Log() {
    static LongLog log;
    return log;
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(LOG_RECORD_BYTES));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The yardstick: a copy of the whole file through the platform's file layer.
void BM_CopyTheLog(benchmark::State& state) {
    Log().Restore();
    const std::u16string from = u"\\My Documents\\Garvel Files\\2004 Acme - BENCH.veh";
    const std::u16string to = u"\\My Documents\\Garvel Files\\copy.veh";
    for (auto _ : state) {
        platform::DeleteFile(to);
        if (!platform::CopyFile(from, to, true)) state.SkipWithError("copy failed");
    }
    platform::DeleteFile(to);
    Count(state);
}
BENCHMARK(BM_CopyTheLog)->Unit(benchmark::kMillisecond);

// Filter Old Data on the shuffled log: read once, sort, write the new log and flush it,
// keep the old one as .bak, and put the new one in place.
void BM_RewriteTheLog(benchmark::State& state) {
    LongLog& log = Log();
    const RewriteUnits units;
    for (auto _ : state) {
        state.PauseTiming();
        log.Restore();
        std::vector<HistoryRow> rows;
        ReadHistoryRows(kLabel, log.vehicle, rows);
        state.ResumeTiming();
        const LogRewriteResult r = RewriteVehicleLog(kLabel, rows, log.vehicle, {}, units);
        if (!r.Ok() || r.rows.size() != rows.size()) state.SkipWithError("rewrite failed");
    }
    Count(state);
}
BENCHMARK(BM_RewriteTheLog)->Unit(benchmark::kMillisecond);

// The fill's own work: every row's texts and picture from the log.
void BM_HistoryRows(benchmark::State& state) {
    LongLog& log = Log();
    log.Restore();
    for (auto _ : state) {
        std::vector<HistoryRow> rows;
        ReadHistoryRows(kLabel, log.vehicle, rows);
        benchmark::DoNotOptimize(rows.data());
    }
    Count(state);
}
BENCHMARK(BM_HistoryRows)->Unit(benchmark::kMillisecond);

// The screen opened headless: its set-up and the fill of the list's model, then closed.
void BM_HistoryScreenFill(benchmark::State& state) {
    LongLog& log = Log();
    log.Restore();
    headless::HeadlessUi ui;
    ui.OnDialog(history::kDialogId, [&](headless::DialogDriver& d) {
        if (d.Dialog().List(history::kList).RowCount() != kRecords - kRecords / 50) state.SkipWithError("rows");
        d.Close();
    });
    for (auto _ : state) {
        CHistoryDlg screen;
        screen.DoModal();
    }
    Count(state);
}
BENCHMARK(BM_HistoryScreenFill)->Unit(benchmark::kMillisecond);

}  // namespace
