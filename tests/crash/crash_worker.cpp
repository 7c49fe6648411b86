// The worker of scripts/crash-test. It saves the vehicle database, appends to a vehicle log,
// imports, backs up or restores over and over until it is killed, and afterwards checks what the kill left:
//
//   motrix-crash-worker DEVICE save [VEHICLES]   save generation after generation
//   motrix-crash-worker DEVICE append            append numbered records
//   motrix-crash-worker DEVICE check-save        "ok GENERATION LEFTOVERS" or "bad WHY"
//   motrix-crash-worker DEVICE check-append      "ok RECORDS TORN_BYTES" or "bad WHY"
//   motrix-crash-worker DEVICE import            import the next batch with motrix-cli's import
//   motrix-crash-worker DEVICE check-import      "ok BATCHES LEFTOVERS" or "bad WHY"
//   motrix-crash-worker DEVICE backup            back up generation after generation
//   motrix-crash-worker DEVICE check-backup      "ok GENERATION" or "bad WHY"
//   motrix-crash-worker DEVICE restore-setup     a finished restore, later work, a second card
//   motrix-crash-worker DEVICE restore           restore from the second card
//   motrix-crash-worker DEVICE check-restore     "ok untouched|undone|finished" or "bad WHY"
//
// Every record of a saved generation carries its number, so a database that mixes two
// saves shows; every appended record carries its position, so a lost or shifted record shows;
// every imported record carries its batch and its line, so a batch in part, twice or out of
// odometer order shows.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "log/log_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "vehicles/backup_restore.h"
#include "vehicles/database.h"

namespace {

constexpr char16_t kLabel[] = u"2004 Acme - CRASH";
// How many records one run appends before it waits to be killed, so that a long run of
// kills keeps the log to a size that checks quickly.
constexpr int kAppendsPerRun = 3000;

std::filesystem::path DatabaseFile() { return platform::ResolveDevicePath(kDatabasePath).path; }

// The generation of the saved database: 0 when there is none yet, -1 when it does not
// read or its records disagree (why says how).
int Generation(std::string& why) {
    std::vector<uint8_t> bytes;
    platform::FileError error;
    if (!platform::ReadWholeFile(DatabaseFile(), bytes, &error)) {
        if (error.code == platform::FileErrorCode::NotFound) return 0;
        why = "cannot read: " + platform::ToUtf8(error.Description());
        return -1;
    }
    COdometerDocument document;
    if (!LoadDocument(bytes, document, why)) return -1;
    if (document.Vehicles.empty()) {
        why = "no vehicles";
        return -1;
    }
    const int generation = document.Vehicles.front()->SpareNumber;
    for (const auto& item : document.Vehicles) {
        if (item->SpareNumber != generation) {
            why = "records of two generations";
            return -1;
        }
    }
    return generation;
}

// Tells the script that the work begins, so that its random pause counts from here
// and not from a start that a busy machine may make slow.
void Ready() {
    std::printf("ready\n");
    std::fflush(stdout);
}

int Save(int vehicles) {
    std::string why;
    int generation = Generation(why);
    if (generation < 0) {
        std::fprintf(stderr, "crash worker: the database is bad before saving: %s\n", why.c_str());
        return 1;
    }
    COdometerDocument document;
    for (int i = 0; i < vehicles; ++i) {
        auto& item = document.AddVehicle(std::make_unique<COdometerItem>());
        item.Year = 1990 + i % 30;
        item.Make = u"Make";
        item.Plate = platform::Format(u"P%d", i);
        item.Notes = std::u16string(200, u'n');
    }
    Ready();
    for (;;) {
        ++generation;
        for (auto& item : document.Vehicles) item->SpareNumber = generation;
        if (!SaveDatabase(document)) return 1;
    }
}

int Append() {
    std::vector<StoredLogRecord> records;
    const LogReadResult read = ReadLogRecords(kLabel, records);
    if (!read) return 1;
    Ready();
    for (int n = 0; n < kAppendsPerRun; ++n) {
        CLogRecord record;
        record.Date = 1110110400 + static_cast<std::time_t>(records.size() + n);
        record.EntryType = u"Fuel";
        record.Invoice = platform::Format(u"%d", static_cast<int>(records.size()) + n);
        if (!AppendLogRecord(kLabel, FormatLogRecord(record, true))) return 1;
    }
    for (;;) ::pause();
}

int CheckSave() {
    std::string why;
    const int generation = Generation(why);
    if (generation < 0) {
        std::printf("bad %s\n", why.c_str());
        return 0;
    }
    int leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(DatabaseFile().parent_path())) {
        if (e.path().filename().string().starts_with(".motrix-tmp-")) ++leftovers;
    }
    std::printf("ok %d %d\n", generation, leftovers);
    return 0;
}

int CheckAppend() {
    platform::File file;
    if (!OpenVehicleLog(kLabel, file, platform::kRead)) {
        std::printf("bad cannot open the log\n");
        return 0;
    }
    LogReader reader(file);
    StoredLogRecord record;
    int64_t count = 0;
    while (reader.Next(record)) {
        if (platform::ReadNumber(record.Invoice()) != static_cast<double>(count)) {
            std::printf("bad record %lld holds %s\n", static_cast<long long>(count),
                        platform::ToUtf8(record.Invoice()).c_str());
            return 0;
        }
        ++count;
    }
    std::printf("ok %lld %lld\n", static_cast<long long>(count), static_cast<long long>(reader.TornBytes()));
    return 0;
}

// The lines of one import batch, in an order that the import's rewrite must change.
constexpr int kImportLines = 1000;

// The batch and line an imported record carries in its invoice ("BATCH-LINE"); false for
// any other record.
bool BatchOf(std::u16string_view invoice, int& batch, int& line) {
    const std::string text = platform::ToUtf8(invoice);
    return std::sscanf(text.c_str(), "%d-%d", &batch, &line) == 2;
}

// Imports batch after batch through motrix-cli's import command: each run imports the batch
// after the last one the log holds whole, as a user who looked at History would.
int Import() {
    std::vector<StoredLogRecord> records;
    if (!ReadLogRecords(kLabel, records)) return 1;
    int last = 0, batch = 0, line = 0;
    for (const StoredLogRecord& r : records)
        if (BatchOf(r.Invoice(), batch, line)) last = std::max(last, batch);
    const std::filesystem::path csv = platform::DeviceFolder() / "batch.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        out << "\"Vehicle ID\",\"Date\",\"Odometer\"\n";
        for (int k = 0; k < kImportLines; ++k) {
            const int odometer = (last + 1) * kImportLines + (k * 7919) % kImportLines;
            out << "\"Car\",\"2005-03-06\",\"" << odometer << "\",\"\",\"\",\"1\",\"2\",\"\",\"\",\"\",\"\",\""
                << last + 1 << "-" << k << "\",\"Fuel\",\"\"\n";
        }
    }
    if (!platform::ResolveDevicePath(kDatabasePath).error && !std::filesystem::exists(DatabaseFile())) {
        COdometerDocument document;
        auto& item = document.AddVehicle(std::make_unique<COdometerItem>());
        item.Year = 2004;
        item.Make = u"Acme";
        item.Plate = u"CRASH";
        if (!SaveDatabase(document)) return 1;
    }
    Ready();
    for (const cli::Command& c : cli::Commands()) {
        if (std::string_view(c.name) != "import") continue;
        if (c.run({platform::ToUtf8(kLabel), csv.string()}) != cli::kOk) return 1;
    }
    for (;;) ::pause();
}

int CheckImport() {
    std::string why;
    COdometerDocument document;
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(DatabaseFile(), bytes) || !LoadDocument(bytes, document, why)) {
        std::printf("bad the database does not load: %s\n", why.c_str());
        return 0;
    }
    std::vector<StoredLogRecord> records;
    if (!ReadLogRecords(kLabel, records)) {
        std::printf("bad cannot open the log\n");
        return 0;
    }
    std::map<int, std::set<int>> batches;
    double previous = -1;
    for (const StoredLogRecord& r : records) {
        int batch = 0, line = 0;
        if (!BatchOf(r.Invoice(), batch, line)) {
            std::printf("bad a foreign record at %lld\n", static_cast<long long>(r.position));
            return 0;
        }
        if (r.odometer < previous || !batches[batch].insert(line).second) {
            std::printf("bad record %lld is out of order or twice\n", static_cast<long long>(r.position));
            return 0;
        }
        previous = r.odometer;
    }
    int expected = 1;
    for (const auto& [batch, lines] : batches) {
        if (batch != expected++ || lines.size() != static_cast<size_t>(kImportLines)) {
            std::printf("bad batch %d holds %zu lines\n", batch, lines.size());
            return 0;
        }
    }
    const bool leftover = std::filesystem::exists(platform::ResolveDevicePath(VehicleLogPath(kLabel, u"tmp")).path);
    std::printf("ok %zu %d\n", batches.size(), leftover ? 1 : 0);
    return 0;
}

// Backup and restore work on a few dozen logs, large enough that a kill lands inside.
constexpr int kLogs = 20;
constexpr size_t kLogSize = 48 * 1024;

namespace fs = std::filesystem;

fs::path DataFolder() { return platform::ResolveDevicePath(kDataFolder).path; }

std::vector<uint8_t> LogBytes(const std::string& mark, int log) {
    std::string text = mark + " log " + std::to_string(log) + "\n";
    text.resize(kLogSize, static_cast<char>('a' + log % 26));
    return {text.begin(), text.end()};
}

std::u16string LogName(int log) { return platform::Format(u"%d Acme - L%d.veh", 1990 + log, log); }

COdometerDocument Fleet(int generation, int vehicles) {
    COdometerDocument document;
    for (int i = 0; i < vehicles; ++i) {
        auto& item = document.AddVehicle(std::make_unique<COdometerItem>());
        item.Year = 1990 + i;
        item.Make = u"Acme";
        item.Plate = platform::Format(u"L%d", i);
        item.SpareNumber = generation;
    }
    return document;
}

// The device's data of one generation: the database and every log, each written whole.
bool WriteGeneration(int generation) {
    for (int log = 0; log < kLogs; ++log) {
        const std::vector<uint8_t> bytes = LogBytes("generation " + std::to_string(generation), log);
        if (!platform::WriteWholeDeviceFile(steps::InFolder(kDataFolder, LogName(log)), bytes.data(), bytes.size()))
            return false;
    }
    return SaveDatabase(Fleet(generation, kLogs));
}

int BackupLoop(const fs::path& device) {
    platform::SetStorageCard(device / "card");
    fs::create_directories(device / "card");
    std::string why;
    int generation = std::max(Generation(why), 0);
    Ready();
    for (;;) {
        // A kill while the device is written leaves it mixed; the next run writes it whole
        // again before it backs up, so every set on the card is of one generation.
        if (!WriteGeneration(++generation)) return 1;
        const std::u16string folder = StorageBackupFolder();
        if (folder.empty() || !BackupToCard(folder, Fleet(generation, kLogs)).written) return 1;
    }
}

int CheckBackup(const fs::path& device) {
    platform::SetStorageCard(device / "card");
    const std::u16string folder = StorageBackupFolder();
    std::vector<uint8_t> bytes;
    COdometerDocument document;
    std::string why;
    if (fs::exists(device / "card" / "Vehicle Backup.new") || fs::exists(device / "card" / "Vehicle Backup.old")) {
        std::printf("bad a second set is left on the card\n");
        return 0;
    }
    if (!platform::ReadWholeFile(device / "card/Vehicle Backup/GarvelData.bak", bytes)) {
        std::printf("ok 0\n");  // no backup yet
        return 0;
    }
    if (!LoadDocument(bytes, document, why) || document.Vehicles.size() != kLogs) {
        std::printf("bad GarvelData.bak: %s\n", why.empty() ? "wrong vehicles" : why.c_str());
        return 0;
    }
    const int generation = document.Vehicles.front()->SpareNumber;
    for (int log = 0; log < kLogs; ++log) {
        std::vector<uint8_t> copy;
        platform::ReadWholeFile(device / "card/Vehicle Backup/DATA Files" / platform::ToUtf8(LogName(log)), copy);
        if (copy != LogBytes("generation " + std::to_string(generation), log)) {
            std::printf("bad log %d is not of generation %d\n", log, generation);
            return 0;
        }
    }
    if (const auto missing = MissingFromSet(folder)) {
        std::printf("bad the set's list names %s\n", platform::ToUtf8(*missing).c_str());
        return 0;
    }
    std::printf("ok %d\n", generation);
    return 0;
}

// A card with a backup of its own mark: the database and every log, and one log only it has.
void WriteCard(const fs::path& card, const std::string& mark, int vehicles) {
    const fs::path set = card / "Vehicle Backup";
    fs::remove_all(card);
    fs::create_directories(set / "DATA Files");
    const std::vector<uint8_t> database = StoreDocument(Fleet(0, vehicles));
    platform::WriteWholeFile(set / "GarvelData.bak", database.data(), database.size());
    for (int log = 0; log <= kLogs; ++log) {
        const std::vector<uint8_t> bytes = LogBytes(mark, log);
        platform::WriteWholeFile(set / "DATA Files" / platform::ToUtf8(LogName(log)), bytes.data(), bytes.size());
    }
}

// The database and the data folder, as one text of names and bytes.
std::string DeviceData() {
    std::string data;
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(platform::ResolveDevicePath(kDatabasePath).path, bytes);
    data.append(bytes.begin(), bytes.end());
    std::vector<fs::path> files;
    // A killed write may leave the file layer's temporary file, which no listing shows and
    // the next write of its file removes: it is no data.
    for (const auto& e : fs::directory_iterator(DataFolder()))
        if (!e.path().filename().string().starts_with(".motrix-tmp-")) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        platform::ReadWholeFile(file, bytes);
        data += "\n" + file.filename().string() + "\n";
        data.append(bytes.begin(), bytes.end());
    }
    return data;
}

bool SaveText(const fs::path& file, const std::string& text) {
    return platform::WriteWholeFile(file, text.data(), text.size());
}

bool RunRestore() {
    CardRestore restore(StorageBackupFolder());
    return restore.Open() == RestoreOpen::Ready && restore.ReplaceFiles() && restore.CommitDatabase(restore.Document());
}

// The device after a first restore that finished, with work done since; a second card to
// restore from, and what the data must be before and after that restore.
int RestoreSetup(const fs::path& device) {
    fs::remove_all(device / "Files");
    platform::PrepareDeviceFolder();
    fs::create_directories(DataFolder());
    if (!WriteGeneration(1)) return 1;
    WriteCard(device / "card1", "first card", kLogs);
    platform::SetStorageCard(device / "card1");
    if (!RunRestore()) return 1;
    const std::vector<uint8_t> later = LogBytes("later work", 3);
    if (!platform::WriteWholeFile(DataFolder() / platform::ToUtf8(LogName(3)), later.data(), later.size())) return 1;
    if (!SaveText(DataFolder() / "later.txt", "written after the first restore")) return 1;
    WriteCard(device / "card2", "second card", kLogs - 1);
    const std::string before = DeviceData();
    platform::SetStorageCard(device / "card2");
    if (!RunRestore()) return 1;
    const std::string after = DeviceData();
    if (!UndoRestore().failed.empty() || DeviceData() != before) return 1;
    return SaveText(device / "before.bin", before) && SaveText(device / "after.bin", after) ? 0 : 1;
}

int RestoreLoop(const fs::path& device) {
    platform::SetStorageCard(device / "card2");
    Ready();
    if (!RunRestore()) return 1;
    for (;;) ::pause();
}

int CheckRestore(const fs::path& device) {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(device / "before.bin", bytes);
    const std::string before(bytes.begin(), bytes.end());
    platform::ReadWholeFile(device / "after.bin", bytes);
    const std::string after(bytes.begin(), bytes.end());
    const std::string now = DeviceData();
    if (!RestoreUnfinished() && now != after && now != before) {
        std::printf("bad neither as before nor as restored, and no restore is told unfinished\n");
        return 0;
    }
    const char* state = RestoreUnfinished() ? "undone" : now == after ? "finished" : "untouched";
    const UndoReport undo = UndoRestore();
    if (!undo.failed.empty()) {
        std::printf("bad the undo after a %s restore failed\n", state);
        return 0;
    }
    if (std::string_view(state) == "untouched") {
        // The second restore left no trace: an undo may undo the first one, but only where
        // nothing changed since; the later work stays.
        std::vector<uint8_t> log;
        platform::ReadWholeFile(DataFolder() / platform::ToUtf8(LogName(3)), log);
        if (log != LogBytes("later work", 3) || !fs::exists(DataFolder() / "later.txt")) {
            std::printf("bad the undo wrote the first restore's files over later work\n");
            return 0;
        }
    } else if (DeviceData() != before) {
        // Unfinished or finished, the undo gives back the data exactly as before, later work too.
        std::printf("bad the undo after a %s restore did not give back the data as it was\n", state);
        return 0;
    }
    std::printf("ok %s\n", state);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: motrix-crash-worker DEVICE save [VEHICLES]|append|check-save|check-append|import|"
                     "check-import|backup|check-backup|restore-setup|restore|check-restore\n");
        return 2;
    }
    platform::SetDeviceFolder(argv[1]);
    platform::PrepareDeviceFolder();
    std::filesystem::create_directories(std::filesystem::path(argv[1]) / "Files/My Documents/Garvel Files");
    const std::string_view mode = argv[2];
    if (mode == "save") return Save(argc > 3 ? std::atoi(argv[3]) : 5000);
    if (mode == "append") return Append();
    if (mode == "check-save") return CheckSave();
    if (mode == "check-append") return CheckAppend();
    if (mode == "import") return Import();
    if (mode == "check-import") return CheckImport();
    if (mode == "backup") return BackupLoop(argv[1]);
    if (mode == "check-backup") return CheckBackup(argv[1]);
    if (mode == "restore-setup") return RestoreSetup(argv[1]);
    if (mode == "restore") return RestoreLoop(argv[1]);
    if (mode == "check-restore") return CheckRestore(argv[1]);
    std::fprintf(stderr, "crash worker: unknown mode %s\n", argv[2]);
    return 2;
}
