// The worker of scripts/crash-test. It saves the vehicle database or appends to a vehicle
// log over and over until it is killed, and afterwards checks what the kill left:
//
//   motrix-crash-worker DEVICE save [VEHICLES]   save generation after generation
//   motrix-crash-worker DEVICE append            append numbered records
//   motrix-crash-worker DEVICE check-save        "ok GENERATION LEFTOVERS" or "bad WHY"
//   motrix-crash-worker DEVICE check-append      "ok RECORDS TORN_BYTES" or "bad WHY"
//   motrix-crash-worker DEVICE import            import the next batch with motrix-cli's import
//   motrix-crash-worker DEVICE check-import      "ok BATCHES LEFTOVERS" or "bad WHY"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: motrix-crash-worker DEVICE save [VEHICLES]|append|check-save|check-append|import|check-import\n");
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
    std::fprintf(stderr, "crash worker: unknown mode %s\n", argv[2]);
    return 2;
}
