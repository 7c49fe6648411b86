// Reading a long vehicle log (100,000 records, 29.8 MB): the record reader and the fuel
// scan, each timed in the same iterations as plainly reading the same file in blocks of
// the reader's size. The file stays in the page cache, so the ratios compare the work
// done per record with the floor of getting the bytes at all.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_logs.h"
#include "log/fuel_economy.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "side_by_side.h"

namespace {

using namespace bench;

const LongLog& Log() {
    static const LongLog log;
    return log;
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(LOG_RECORD_BYTES));
}

void BM_ReadLogRecords(benchmark::State& state) {
    Log();
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("read", [&] { PlainReadLog(state); });
        timing.Measured([&] {
            double sum = 0;
            const LogReadResult r = ReadLogRecords(
                kLabel, [&](const StoredLogRecord& record) { sum += record.odometer + record.qty + record.price; });
            if (r.records != kRecords) state.SkipWithError("records");
            benchmark::DoNotOptimize(sum);
        });
    }
    timing.Report();
    Count(state);
}
BENCHMARK(BM_ReadLogRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScanFuelHistory(benchmark::State& state) {
    Log();
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("read", [&] { PlainReadLog(state); });
        timing.Measured([] {
            ScanFuelHistory();
            benchmark::DoNotOptimize(g_dTotalFuel);
        });
    }
    timing.Report();
    Count(state);
}
BENCHMARK(BM_ScanFuelHistory)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
