// The worker of scripts/crash-test. It saves the vehicle database or appends to a vehicle
// log over and over until it is killed, and afterwards checks what the kill left:
//
//   motrix-crash-worker DEVICE save [VEHICLES]   save generation after generation
//   motrix-crash-worker DEVICE append            append numbered records
//   motrix-crash-worker DEVICE check-save        "ok GENERATION LEFTOVERS" or "bad WHY"
//   motrix-crash-worker DEVICE check-append      "ok RECORDS TORN_BYTES" or "bad WHY"
//
// Every record of a saved generation carries its number, so a database that mixes two
// saves shows; every appended record carries its position, so a lost or shifted record shows.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: motrix-crash-worker DEVICE save [VEHICLES]|append|check-save|check-append\n");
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
    std::fprintf(stderr, "crash worker: unknown mode %s\n", argv[2]);
    return 2;
}
