// The Charts screen's figures of a long vehicle log (100,000 records, 29.8 MB, in no
// order, every fiftieth deleted) against plainly reading the same file in blocks. The
// file stays in the page cache, so the figures compare the work done per record. The
// series benchmark measures both in each iteration, alternately, and reports the ratio
// of their times as the counter "x_read" (the aim: 3 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "history/chart_series.h"
#include "log/log_file.h"
#include "long_history_log.h"

namespace {

using Clock = std::chrono::steady_clock;

const bench_history::LongLog& Log() {
    static const bench_history::LongLog log;
    return log;
}

double PlainRead() {
    std::vector<uint8_t> buffer(220 * LOG_RECORD_BYTES);
    const auto start = Clock::now();
    platform::File file;
    if (!OpenVehicleLog(bench_history::kLabel, file, platform::kRead)) std::abort();
    size_t total = 0;
    while (size_t got = file.Read(buffer.data(), buffer.size())) total += got;
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Series() {
    const auto start = Clock::now();
    ChartSeries series;
    if (!ComputeChartSeries(bench_history::kLabel, {0, 0, 0}, series)) std::abort();
    benchmark::DoNotOptimize(series.whole.spent);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * Log().Records());
    state.SetBytesProcessed(state.iterations() * Log().Records() * static_cast<int64_t>(LOG_RECORD_BYTES));
}

void BM_PlainRead(benchmark::State& state) {
    Log();
    for (auto _ : state) PlainRead();
    Count(state);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The series, timed by the benchmark; the plain reads in between are paused, and give the ratio.
void BM_ChartSeries(benchmark::State& state) {
    Log();
    double series = 0, read = 0;
    for (auto _ : state) {
        series += Series();
        state.PauseTiming();
        read += PlainRead();
        state.ResumeTiming();
    }
    Count(state);
    state.counters["x_read"] = read > 0 ? series / read : 0;
}
BENCHMARK(BM_ChartSeries)->Unit(benchmark::kMillisecond);

}  // namespace
