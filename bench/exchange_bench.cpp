// The CSV export, the text report and the CSV import of 100,000 entries, each beside
// plainly reading the file it reads (the 29.8 MB log, or the 10 MB comma-separated file),
// so the figures tell the work per entry beyond the reading. Files stay in the page cache.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "history/csv_export.h"
#include "history/csv_import.h"
#include "history/text_report.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace {

constexpr int kRecords = 100000;
constexpr char16_t kLabel[] = u"2004 Acme - BENCH";
constexpr char16_t kImportLabel[] = u"2004 Acme - IMPORT";

class Device {
public:
    Device() {
        char pattern[] = "/tmp/motrix-bench-exchange-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        m_device = pattern;
        platform::SetDeviceFolder(m_device);
        platform::PrepareDeviceFolder();
        platform::SetUserLocale(platform::EnUsLocale());
        const std::filesystem::path folder = m_device / "Files/My Documents/Garvel Files";
        std::filesystem::create_directories(folder);
        m_log = folder / "2004 Acme - BENCH.veh";
        m_importLog = folder / "2004 Acme - IMPORT.veh";
        std::ofstream log(m_log, std::ios::binary);
        double odometer = 1000;
        for (int i = 0; i < kRecords; ++i) {
            CLogRecord r;
            r.Date = 1000000000 + 86400LL * (i % 9000);
            odometer += 123.4;
            r.Odometer = odometer;
            const bool repair = i % 4 == 3;
            r.EntryType = repair ? u"Oil Change" : u"Fuel";
            r.Qty = repair ? 0 : 10 + i % 7;
            r.Price = repair ? 29.95 : 1.99;
            r.Invoice = u"A1234";
            r.Comments = i % 10 == 0 ? u"Stop at \"Joe's\", Main St" : u"Highway trip";
            r.Measure = i % 3;
            for (char16_t c : FormatLogRecord(r, !repair)) {
                log.put(static_cast<char>(c & 0xFF));
                log.put(static_cast<char>(c >> 8));
            }
        }
        m_csv = m_device / "trip.csv";
        std::ofstream csv(m_csv, std::ios::binary);
        csv << "\"Vehicle ID\",\"Date\",\"Odometer\",\"Trip\",\"Fuel Type\",\"Quantity\",\"Unit Price\",\"Total\","
               "\"Station\",\"City\",\"Payment\",\"Invoice\",\"Entry Type\",\"Notes\"\r\n";
        for (int i = 0; i < kRecords; ++i) {
            csv << "\"Civic 2004\",\"" << (1 + i % 12) << "/" << (1 + i % 28) << "/" << (1990 + i % 30) << "\",\""
                << 1000 + i * 12.3 << "\",\"312\",\"Regular\",\"12.5\",\"1.99\",\"24.88\",\"Shell\",\"Springfield\","
                << "\"Visa\",\"A" << i << "\",\"" << (i % 4 == 3 ? ">oil change" : "fuel") << "\",\"\"\r\n";
        }
    }
    ~Device() {
        std::error_code ec;
        std::filesystem::remove_all(m_device, ec);
    }
    const std::filesystem::path& LogPath() const { return m_log; }
    const std::filesystem::path& ImportLog() const { return m_importLog; }
    const std::filesystem::path& Csv() const { return m_csv; }

private:
    std::filesystem::path m_device, m_log, m_importLog, m_csv;
};

const Device& TheDevice() {
    static const Device device;
    return device;
}

void PlainRead(benchmark::State& state, const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        if (!platform::ReadWholeFile(path, bytes)) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_PlainReadLog(benchmark::State& state) { PlainRead(state, TheDevice().LogPath()); }
BENCHMARK(BM_PlainReadLog)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
    TheDevice();
    for (auto _ : state)
        if (!ExportLogToCsv(kLabel)) state.SkipWithError("export failed");
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

void BM_TextReport(benchmark::State& state) {
    TheDevice();
    for (auto _ : state)
        if (!WriteTextReport(kLabel, 12345.6, 22.22)) state.SkipWithError("report failed");
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TextReport)->Unit(benchmark::kMillisecond);

void BM_PlainReadCsv(benchmark::State& state) { PlainRead(state, TheDevice().Csv()); }
BENCHMARK(BM_PlainReadCsv)->Unit(benchmark::kMillisecond);

void BM_ImportCsv(benchmark::State& state) {
    const Device& device = TheDevice();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(device.ImportLog());
        state.ResumeTiming();
        const ImportResult r = ImportCsvDesktopFile(kImportLabel, device.Csv(), 0);
        if (!r || r.added != kRecords) state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

}  // namespace
