// The import from another program of a 100,000-line Fuelly export (about 10 MB), against
// reading the same file: the import reads it twice (the first pass settles the format,
// the vehicles and the forms of the values), splits every row and builds each record.
// The file stays in the page cache; the records go to one text, as the import's writer
// gathers them, and each is looked up among the log's entries (here one entry of another
// day). ImportTheFile reads the file beside each import and prints the ratio
// as cpu_x and wall_x.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <vector>

#include "history/other_apps/other_import.h"
#include "log/log_record.h"
#include "side_by_side.h"

namespace {

constexpr int kLines = 100000;

const std::filesystem::path& File() {
    static const std::filesystem::path path = [] {
        setenv("TZ", "UTC", 1);
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "motrix-bench-fuelly.csv";
        std::ofstream out(p, std::ios::binary);
        out << std::fixed << std::setprecision(1);
        out << "car_name, model, l/100km,  odometer, km, litres, price, city_percentage, fuelup_date, date_added, "
               "tags, notes, missed_fuelup, partial_fuelup, latitude, longitude, brand\n";
        for (int i = 0; i < kLines; ++i) {
            out << "\"My SX4\",\"Suzuki SX4\",9.85," << 10000 + i * 41.5 << ",41.5,31.1,1.1,50," << 1990 + i / 3650 % 30
                << "-" << (1 + i % 12 < 10 ? "0" : "") << 1 + i % 12 << "-" << (1 + i % 28 < 10 ? "0" : "")
                << 1 + i % 28 << ",2024-01-03 23:53:49,\"\",\"note " << i << "\"," << (i % 50 == 0) << ","
                << (i % 7 == 0) << ",,,\"\"\n";
        }
        return p;
    }();
    return path;
}

void ReadOnce() {
    std::vector<char> buffer(1 << 16);
    std::ifstream in(File(), std::ios::binary);
    size_t bytes = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        bytes += static_cast<size_t>(in.gcount());
    benchmark::DoNotOptimize(bytes);
}

void ReadTheFile(benchmark::State& state) {
    for (auto _ : state) ReadOnce();
}
BENCHMARK(ReadTheFile)->Unit(benchmark::kMillisecond);

void ImportTheFile(benchmark::State& state) {
    File();
    bench::SideBySide timing(state);
    std::u16string records;
    CLogRecord logged;
    logged.Date = 86400 * 365;
    logged.EntryType = u"Fuel";
    const std::unordered_set<std::u16string> logKeys = {other_apps::DuplicateKey(FormatLogRecord(logged, true))};
    for (auto _ : state) {
        timing.Baseline("read", ReadOnce);
        timing.Measured([&] {
            records.clear();
            other_apps::ImportOptions options;
            const other_apps::OtherImport result = other_apps::ReadOtherExport(
                [] { return std::make_unique<std::ifstream>(File(), std::ios::binary); }, options, 1, &logKeys,
                [&](std::u16string_view record) { records += record; });
            if (result.added != kLines) state.SkipWithError("not every line was imported");
            benchmark::DoNotOptimize(records.data());
        });
    }
    timing.Report();
}
BENCHMARK(ImportTheFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
