// Backup to the card and restore from it with 1,000 vehicles, each with a log of 1,000
// records (298 MB in all), against copying the same files plainly (the floor) and copying
// them with each file flushed to the disk (what any durable copy pays). Backup and restore
// write every file through a temporary file that is flushed and renamed, and the restore
// first keeps a copy of every file it replaces, so it writes twice as much as a backup.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "log/log_record.h"
#include "platform/files.h"
#include "platform/text.h"
#include "vehicles/backup_restore.h"
#include "vehicles/database.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVehicles = 1000;
constexpr int kRecords = 1000;

class Fleet {
public:
    Fleet() {
        char pattern[] = "/tmp/motrix-bench-backup-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        m_root = pattern;
        platform::SetDeviceFolder(m_root / "device");
        platform::PrepareDeviceFolder();
        fs::create_directories(m_root / "card");
        platform::SetStorageCard(m_root / "card");
        const fs::path folder = DataFolder();
        fs::create_directories(folder);

        // One log's bytes, shared by every vehicle: the copies do not look at the content.
        std::vector<char> log;
        log.reserve(static_cast<size_t>(kRecords) * LOG_RECORD_CHARS * 2);
        for (int i = 0; i < kRecords; ++i) {
            CLogRecord r;
            r.Date = 1000000000 + 86400LL * i;
            r.Odometer = 1000 + 123.4 * i;
            r.EntryType = u"Fuel";
            r.Qty = 10 + i % 7;
            r.Price = 1.99;
            for (char16_t c : FormatLogRecord(r, true)) {
                log.push_back(static_cast<char>(c & 0xFF));
                log.push_back(static_cast<char>(c >> 8));
            }
        }
        for (int v = 0; v < kVehicles; ++v) {
            auto item = std::make_unique<COdometerItem>();
            item->Year = 2000 + v % 20;
            item->Make = u"Make" + platform::FromUtf8(std::to_string(v));
            item->Plate = u"P" + platform::FromUtf8(std::to_string(v));
            std::ofstream(folder / (platform::ToUtf8(VehicleLabel(*item)) + ".veh"), std::ios::binary)
                .write(log.data(), static_cast<std::streamsize>(log.size()));
            m_document.AddVehicle(std::move(item));
        }
        if (!SaveDatabase(m_document)) std::abort();
        m_bytes = static_cast<int64_t>(log.size()) * kVehicles;
    }
    ~Fleet() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path DataFolder() const { return m_root / "device/Files/My Documents/Garvel Files"; }
    fs::path Root() const { return m_root; }
    const COdometerDocument& Document() const { return m_document; }
    int64_t Bytes() const { return m_bytes; }

private:
    fs::path m_root;
    COdometerDocument m_document;
    int64_t m_bytes = 0;
};

Fleet& TheFleet() {
    static Fleet fleet;
    return fleet;
}

void Backup(benchmark::State& state) {
    Fleet& fleet = TheFleet();
    for (auto _ : state) {
        const BackupReport report = BackupToCard(StorageBackupFolder(), fleet.Document());
        if (!report.written || !report.failed.empty()) state.SkipWithError("the backup failed");
    }
    state.SetBytesProcessed(state.iterations() * fleet.Bytes());
}

void Restore(benchmark::State& state) {
    Fleet& fleet = TheFleet();
    BackupToCard(StorageBackupFolder(), fleet.Document());
    for (auto _ : state) {
        CardRestore restore(StorageBackupFolder());
        if (restore.Open() != RestoreOpen::Ready || !restore.ReplaceFiles() ||
            !restore.CommitDatabase(restore.Document()))
            state.SkipWithError("the restore failed");
    }
    state.SetBytesProcessed(state.iterations() * fleet.Bytes());
}

// The same files copied over earlier copies, as `cp` would; with flush, each one flushed too.
void CopyFiles(benchmark::State& state) {
    Fleet& fleet = TheFleet();
    const bool flush = state.range(0) != 0;
    const fs::path target = fleet.Root() / "plain copy";
    fs::create_directories(target);
    for (auto _ : state) {
        for (const auto& e : fs::directory_iterator(fleet.DataFolder())) {
            const fs::path to = target / e.path().filename();
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing);
            if (flush) {
                const int fd = ::open(to.c_str(), O_RDONLY);
                ::fsync(fd);
                ::close(fd);
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * fleet.Bytes());
}

}  // namespace

BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Restore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(CopyFiles)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
