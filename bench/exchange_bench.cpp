// The CSV export, the text report and the CSV import of 100,000 entries, each timed in the
// same iterations as the floor of its work: reading the file it reads (the 29.8 MB log or
// the 10 MB comma-separated file) and writing as many bytes as it writes, the same way:
// flushed under a temporary name, as the export and the report write their files and the
// import's rewrite its new log. cpu_x compares
// with that whole floor, cpu_x_read with the read alone. Files stay in the page cache, and
// each benchmark works once before it is timed. A last benchmark streams a generated file
// of 1 GB of line feeds through the import's reader and reports its peak resident size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_logs.h"
#include "history/csv_export.h"
#include "history/csv_import.h"
#include "history/text_report.h"
#include "log/log_file.h"
#include "peak_resident.h"
#include "platform/files.h"
#include "platform/time_locale.h"
#include "side_by_side.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace bench;

constexpr char16_t kImportLabel[] = u"2004 Acme - IMPORT";

// The long log, and a comma-separated file of kRecords entries beside the device.
class Device {
public:
    Device() {
        platform::SetUserLocale(platform::EnUsLocale());
        m_importLog = m_log.Device().LogFolder() / "2004 Acme - IMPORT.veh";
        m_csv = m_log.Device().Root() / "trip.csv";
        std::ofstream csv(m_csv, std::ios::binary);
        csv << "\"Vehicle ID\",\"Date\",\"Odometer\",\"Trip\",\"Fuel Type\",\"Quantity\",\"Unit Price\",\"Total\","
               "\"Station\",\"City\",\"Payment\",\"Invoice\",\"Entry Type\",\"Notes\"\r\n";
        for (int i = 0; i < kRecords; ++i) {
            csv << "\"Civic 2004\",\"" << (1 + i % 12) << "/" << (1 + i % 28) << "/" << (1990 + i % 30) << "\",\""
                << 1000 + i * 12.3 << "\",\"312\",\"Regular\",\"12.5\",\"1.99\",\"24.88\",\"Shell\",\"Springfield\","
                << "\"Visa\",\"A" << i << "\",\"" << (i % 4 == 3 ? ">oil change" : "fuel") << "\",\"\"\r\n";
        }
    }
    const std::filesystem::path& LogPath() const { return m_log.Path(); }
    const std::filesystem::path& ImportLog() const { return m_importLog; }
    const std::filesystem::path& Csv() const { return m_csv; }

private:
    LongLog m_log;
    std::filesystem::path m_importLog, m_csv;
};

const Device& TheDevice() {
    static const Device device;
    return device;
}

// A file read whole into a buffer kept from one read to the next, so that the floor pays
// for the bytes and not for fresh memory.
void PlainRead(benchmark::State& state, const std::filesystem::path& path) {
    static std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) state.SkipWithError("cannot read");
    benchmark::DoNotOptimize(bytes.data());
}

// An export or report beside reading the log and writing its bytes' worth through the same
// whole-file write.
template <class Export>
void ExportBesideFloor(benchmark::State& state, std::u16string_view extension, Export write) {
    const Device& device = TheDevice();
    if (!write()) state.SkipWithError("export failed");
    const std::optional<platform::FileStatus> written = platform::GetFileStatus(VehicleLogPath(kLabel, extension));
    const std::vector<char> bytes(written ? static_cast<size_t>(written->size) : 0, 'x');
    const std::u16string floorPath = VehicleLogPath(u"floor", extension);
    PlainRead(state, device.LogPath());
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("read", [&] { PlainRead(state, device.LogPath()); });
        timing.Baseline("write", [&] {
            if (!platform::WriteWholeDeviceFile(floorPath, bytes.data(), bytes.size())) state.SkipWithError("write");
        });
        timing.Measured([&] {
            if (!write()) state.SkipWithError("export failed");
        });
    }
    timing.Report();
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ExportCsv(benchmark::State& state) {
    ExportBesideFloor(state, u"csv", [] { return static_cast<bool>(ExportLogToCsv(kLabel)); });
}
BENCHMARK(BM_ExportCsv)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TextReport(benchmark::State& state) {
    ExportBesideFloor(state, u"txt", [] { return static_cast<bool>(WriteTextReport(kLabel, 12345.6, 22.22)); });
}
BENCHMARK(BM_TextReport)->UseManualTime()->Unit(benchmark::kMillisecond);

// The import beside reading the CSV file and writing a log of as many records.
void BM_ImportCsv(benchmark::State& state) {
    const Device& device = TheDevice();
    const std::vector<char> records(static_cast<size_t>(kRecords) * LOG_RECORD_BYTES, ' ');
    const std::u16string floorPath = VehicleLogPath(u"floor", u"veh");
    PlainRead(state, device.Csv());
    std::filesystem::remove(device.ImportLog());
    const COdometerItem vehicle;
    const std::vector<std::u16string> types;
    const ImportTarget target{vehicle, types, {}};
    ImportCsvDesktopFile(kImportLabel, device.Csv(), target);
    SideBySide timing(state);
    for (auto _ : state) {
        std::filesystem::remove(device.ImportLog());
        timing.Baseline("read", [&] { PlainRead(state, device.Csv()); });
        timing.Baseline("write", [&] {
            if (!platform::WriteWholeDeviceFile(floorPath, records.data(), records.size()))
                state.SkipWithError("write");
        });
        std::filesystem::remove(device.ImportLog());
        timing.Measured([&] {
            const ImportResult r = ImportCsvDesktopFile(kImportLabel, device.Csv(), target);
            if (!r || r.added != kRecords) state.SkipWithError("import failed");
        });
    }
    timing.Report();
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ImportCsv)->UseManualTime()->Unit(benchmark::kMillisecond);

// A file of 1 GB of line feeds after a Tripwell header, generated block by block as it is
// read: the reader's memory stays that of one block whatever the file's size.
void BM_ImportLineFeeds(benchmark::State& state) {
    constexpr int64_t kBytes = int64_t{1} << 30;
    const std::string header = "\"Vehicle ID\",\"Date\"\n";
    double peak = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const double before = ResidentMiB();
        int64_t left = kBytes;
        bool first = true;
        const ImportResult r = ReadImportRecords(
            [&](void* buffer, size_t size, size_t& got) {
                char* out = static_cast<char*>(buffer);
                got = 0;
                if (first) {
                    got = std::min(size, header.size());
                    std::copy_n(header.data(), got, out);
                    first = false;
                }
                const size_t feeds = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(size - got)));
                std::fill_n(out + got, feeds, '\n');
                got += feeds;
                left -= static_cast<int64_t>(feeds);
                return true;
            },
            0, [](std::u16string_view) {});
        if (!r || r.lines != kBytes) state.SkipWithError("the import did not read every line");
        peak = std::max(peak, PeakResidentMiB() - before);
    }
    state.counters["peak_MiB_above_start"] = peak;
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_ImportLineFeeds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
