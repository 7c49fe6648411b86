// Backup to the card and restore from it with 1,000 vehicles, each with a log of 1,000
// records (298 MB in all), each timed in the same iterations as copying the same files
// with each one flushed to the disk (what any durable copy pays). Before each restore every
// log of the device gains a record, so that the restore replaces every file, as it does
// after a day's entries on a fleet.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_logs.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "platform/text.h"
#include "side_by_side.h"
#include "vehicles/backup_restore.h"
#include "vehicles/database.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr int kVehicles = 1000;
constexpr int kFleetRecords = 1000;

class Fleet {
public:
    Fleet() : m_device("backup") {
        fs::create_directories(m_device.Root() / "card");
        platform::SetStorageCard(m_device.Root() / "card");
        // One log's bytes, shared by every vehicle: the copies do not look at the content.
        std::string log;
        log.reserve(static_cast<size_t>(kFleetRecords) * LOG_RECORD_BYTES);
        for (int i = 0; i < kFleetRecords; ++i) {
            CLogRecord r;
            r.Date = 1000000000 + 86400LL * i;
            r.Odometer = 1000 + 123.4 * i;
            r.EntryType = u"Fuel";
            r.Qty = 10 + i % 7;
            r.Price = 1.99;
            AppendRecordBytes(log, FormatLogRecord(r, true));
        }
        for (int v = 0; v < kVehicles; ++v) {
            auto item = std::make_unique<COdometerItem>();
            item->Year = 2000 + v % 20;
            item->Make = u"Make" + platform::FromUtf8(std::to_string(v));
            item->Plate = u"P" + platform::FromUtf8(std::to_string(v));
            WriteBytes(m_device.LogFolder() / (platform::ToUtf8(VehicleLabel(*item)) + ".veh"), log);
            m_document.AddVehicle(std::move(item));
        }
        if (!SaveDatabase(m_document)) std::abort();
        m_bytes = static_cast<int64_t>(log.size()) * kVehicles;
    }
    fs::path DataFolder() const { return m_device.LogFolder(); }
    // Appends one record's worth of bytes to every log, so that none is as the backup has it.
    void ChangeEveryLog() const {
        const std::string record(LOG_RECORD_BYTES, 'x');
        for (const auto& e : fs::directory_iterator(DataFolder())) {
            std::ofstream(e.path(), std::ios::binary | std::ios::app) << record;
        }
    }
    bool EveryLogIsAsBackedUp() const {
        for (const auto& e : fs::directory_iterator(DataFolder()))
            if (static_cast<int64_t>(e.file_size()) != m_bytes / kVehicles) return false;
        return true;
    }
    fs::path Root() const { return m_device.Root(); }
    const COdometerDocument& Document() const { return m_document; }
    int64_t Bytes() const { return m_bytes; }

private:
    TempDevice m_device;
    COdometerDocument m_document;
    int64_t m_bytes = 0;
};

Fleet& TheFleet() {
    static Fleet fleet;
    return fleet;
}

// The same files copied over earlier copies, as `cp` would, each one flushed.
void FlushedCopy(const Fleet& fleet) {
    const fs::path target = fleet.Root() / "plain copy";
    fs::create_directories(target);
    for (const auto& e : fs::directory_iterator(fleet.DataFolder())) {
        const fs::path to = target / e.path().filename();
        fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing);
        const int fd = ::open(to.c_str(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
    }
}

void BM_Backup(benchmark::State& state) {
    Fleet& fleet = TheFleet();
    SideBySide timing(state);
    for (auto _ : state) {
        timing.Baseline("copy", [&] { FlushedCopy(fleet); });
        timing.Measured([&] {
            const BackupReport report = BackupToCard(StorageBackupFolder(), fleet.Document());
            if (!report.written || !report.leftOut.empty()) state.SkipWithError("the backup failed");
        });
    }
    timing.Report();
    state.SetBytesProcessed(state.iterations() * fleet.Bytes());
}

void BM_Restore(benchmark::State& state) {
    Fleet& fleet = TheFleet();
    BackupToCard(StorageBackupFolder(), fleet.Document());
    SideBySide timing(state);
    for (auto _ : state) {
        fleet.ChangeEveryLog();
        timing.Baseline("copy", [&] { FlushedCopy(fleet); });
        timing.Measured([&] {
            CardRestore restore(StorageBackupFolder());
            if (restore.Open() != RestoreOpen::Ready || !restore.ReplaceFiles() ||
                !restore.CommitDatabase(restore.Document()))
                state.SkipWithError("the restore failed");
        });
        if (!fleet.EveryLogIsAsBackedUp()) state.SkipWithError("the restore left a log unchanged");
    }
    timing.Report();
    state.SetBytesProcessed(state.iterations() * fleet.Bytes());
}

}  // namespace

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
