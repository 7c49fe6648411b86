// The Charts screen's figures of a long vehicle log (100,000 records, 29.8 MB, every
// fiftieth deleted), in date order (/1) as logs are kept and in no order at all (/0), timed
// in the same iterations as plainly reading the same file in blocks. The file stays in the page cache, so the ratio
// compares the work done per record with the floor of getting the bytes at all (the aim: 3 or less).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_logs.h"
#include "history/chart_series.h"
#include "log/log_file.h"
#include "side_by_side.h"

namespace {

using namespace bench;

// Each log has a device folder of its own; the one measured is made the device.
const LongLog& Log(bool inOrder) {
    static const LongLog shuffled(kRecords, false);
    static const LongLog ordered(kRecords, true);
    const LongLog& log = inOrder ? ordered : shuffled;
    platform::SetDeviceFolder(log.Device().Root() / "device");
    return log;
}

void BM_ChartSeries(benchmark::State& state) {
    Log(state.range(0) != 0);
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("read", [&] { PlainReadLog(state); });
        timing.Measured([&] {
            ChartSeries series;
            if (!ComputeChartSeries(kLabel, {0, 0, 0}, series)) state.SkipWithError("cannot read the log");
            benchmark::DoNotOptimize(series.whole.spent);
        });
    }
    timing.Report();
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(LOG_RECORD_BYTES));
}
BENCHMARK(BM_ChartSeries)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
