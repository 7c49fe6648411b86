// Reading a long vehicle log: the fuel scan and the record reader against plainly reading
// the same 29.8 MB file in blocks of the same size. The file stays in the page cache, so
// the figures compare the work done per record, not the disk.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "log/fuel_economy.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "vehicles/current_vehicle.h"

namespace {

constexpr int kRecords = 100000;
constexpr char16_t kLabel[] = u"2004 Acme - BENCH";

// A device with one log of kRecords entries: mostly fill-ups, every fourth a repair,
// every fiftieth deleted.
class LongLog {
public:
    LongLog() {
        char pattern[] = "/tmp/motrix-bench-log-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        m_device = pattern;
        platform::SetDeviceFolder(m_device);
        platform::PrepareDeviceFolder();
        const std::filesystem::path folder = m_device / "Files/My Documents/Garvel Files";
        std::filesystem::create_directories(folder);
        m_path = folder / "2004 Acme - BENCH.veh";
        std::ofstream out(m_path, std::ios::binary);
        double odometer = 1000;
        for (int i = 0; i < kRecords; ++i) {
            CLogRecord r;
            r.Date = 1000000000 + 86400LL * i;
            odometer += 123.4;
            r.Odometer = odometer;
            const bool repair = i % 4 == 3;
            r.EntryType = repair ? u"Oil Change" : u"Fuel";
            r.Qty = repair ? 0 : 10 + i % 7;
            r.Price = repair ? 29.95 : 1.99;
            r.Invoice = u"A1234";
            r.Comments = u"Highway trip";
            std::u16string text = FormatLogRecord(r, !repair);
            if (i % 50 == 49) text = std::u16string(LOG_RECORD_CHARS, u' ');
            for (char16_t c : text) {
                out.put(static_cast<char>(c & 0xFF));
                out.put(static_cast<char>(c >> 8));
            }
        }
        g_strCurrentVehicle = kLabel;
    }
    ~LongLog() {
        std::error_code ec;
        std::filesystem::remove_all(m_device, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_device;
    std::filesystem::path m_path;
};

const LongLog& Log() {
    static const LongLog log;
    return log;
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(LOG_RECORD_BYTES));
}

void BM_PlainRead(benchmark::State& state) {
    Log();
    std::vector<uint8_t> buffer(220 * LOG_RECORD_BYTES);
    for (auto _ : state) {
        platform::File file;
        if (!OpenVehicleLog(kLabel, file, platform::kRead)) state.SkipWithError("cannot open");
        size_t total = 0;
        while (size_t got = file.Read(buffer.data(), buffer.size())) total += got;
        benchmark::DoNotOptimize(total);
    }
    Count(state);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_ReadLogRecords(benchmark::State& state) {
    Log();
    for (auto _ : state) {
        double sum = 0;
        ReadLogRecords(kLabel, [&](const StoredLogRecord& r) { sum += r.odometer + r.qty + r.price; });
        benchmark::DoNotOptimize(sum);
    }
    Count(state);
}
BENCHMARK(BM_ReadLogRecords)->Unit(benchmark::kMillisecond);

void BM_ScanFuelHistory(benchmark::State& state) {
    Log();
    for (auto _ : state) {
        ScanFuelHistory();
        benchmark::DoNotOptimize(g_dTotalFuel);
    }
    Count(state);
}
BENCHMARK(BM_ScanFuelHistory)->Unit(benchmark::kMillisecond);

}  // namespace
