// The History list and the log rewrite on the command line.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/program_state.h"
#include "cli/cli_database.h"
#include "cli/commands.h"
#include "history/history_rows.h"
#include "history/log_rewrite.h"
#include "log/entry_types.h"
#include "log/log_file.h"
#include "platform/text.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

// The names are looked up by column number in RowToJson, so their order has to follow the
// history_column numbering from kEntryType up to kEnd.
constexpr const char* kColumnNames[] = {nullptr, "EntryType", "Mileage", "Date", "Invoice",
                                        "Qty",   "Measure",   "Price",   "Note"};

// An ordered_json keeps insertion order, so each printed line has position and image first, then
// the columns in column-number order.
nlohmann::ordered_json RowToJson(const HistoryRow& row) {
    nlohmann::ordered_json out;
    out["position"] = row.position;
    out["image"] = row.image;
    for (int c = history_column::kEntryType; c < history_column::kEnd; ++c)
        out[kColumnNames[c]] = platform::ToUtf8(row.Text(c));
    return out;
}

// The rows the History list shows, in file order. Unlike the screen it does not create a
// missing log, since looking must not change the device.
int History(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsageError;
    COdometerDocument document;
    // The database is read and the label looked up before the log is opened, so an unknown label
    // fails without touching any file; HistoryRowOf also needs the vehicle record.
    if (!ReadDatabase(DeviceDatabaseFile(), document)) return kFailure;
    const COdometerItem* vehicle = FindVehicle(document, args[0]);
    if (!vehicle) return kFailure;
    platform::File file;
    if (!OpenVehicleFile(platform::FromUtf8(args[0]), u"veh", file, platform::kRead,
                         platform::Disposition::OpenExisting)) {
        // OpenVehicleFile reports through the file object, so the reason comes from
        // file.LastError().
        std::fprintf(stderr, "motrix-cli: cannot open the log of '%s': %s\n", args[0].c_str(),
                     platform::ToUtf8(file.LastError().Description()).c_str());
        return kFailure;
    }
    LogReader reader(file);
    std::u16string_view text;
    int64_t position;
    // NextText returns false both at the end and on a read error; reader.Error() below tells them
    // apart. Rows printed before an error stay on standard output even though the command then
    // fails.
    while (reader.NextText(text, position))
        if (IsListedRecord(text)) std::cout << RowToJson(HistoryRowOf(text, position, *vehicle)).dump() << "\n";
    // Flushed before any error message so that, with both streams going to one place, the rows
    // come before it.
    std::cout.flush();
    if (reader.Error()) {
        std::fprintf(stderr, "motrix-cli: reading the log of '%s' failed: %s\n", args[0].c_str(),
                     platform::ToUtf8(reader.Error().Description()).c_str());
        return kFailure;
    }
    return kOk;
}

// What Filter Old Data and then closing History do; prints the figures the rewrite set.
int Rewrite(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsageError;
    COdometerDocument document;
    // VehicleToChange reads the database, looks up the label, and only then resets the program
    // state and loads the settings; a null result means none of that happened.
    COdometerItem* vehicle = VehicleToChange(document, args[0]);
    if (!vehicle) return kFailure;

    if (!RewriteLogAndSave(document, *vehicle, args[0])) return kFailure;

    // RewriteLogAndSave has already copied the rewrite's figures into vehicle through
    // SaveWithNewLog, so these are the values just saved.
    nlohmann::ordered_json out;
    out["CurrentEconomy"] = vehicle->CurrentEconomy;
    out["AverageEconomy"] = vehicle->AverageEconomy;
    out["OilChangeOdometer"] = vehicle->OilChangeOdometer;
    out["OilChangeDate"] = vehicle->OilChangeDate;
    out["TransServiceOdometer"] = vehicle->TransServiceOdometer;
    out["TransServiceDate"] = vehicle->TransServiceDate;
    // The five custom slots are numbered from 1 in the keys: index 0 becomes "CustomOdometer1".
    for (int k = 0; k < 5; ++k) out["CustomOdometer" + std::to_string(k + 1)] = vehicle->CustomOdometer[k];
    for (int k = 0; k < 5; ++k) out["CustomDate" + std::to_string(k + 1)] = vehicle->CustomDate[k];
    std::cout << out.dump(2) << "\n";
    return kOk;
}

}  // namespace

// Returns a pointer into document, valid as long as document lives, or null when the database
// cannot be read or has no such label.
COdometerItem* VehicleToChange(COdometerDocument& document, const std::string& label) {
    if (!ReadDatabase(DeviceDatabaseFile(), document)) return nullptr;
    COdometerItem* vehicle = FindVehicle(document, label);
    if (!vehicle) return nullptr;
    ResetProgramState();
    LoadSettings();
    return vehicle;
}

// The order is fixed: figures and repair types go into the document, the database is written, and
// only then is a pending new log committed. If the database write fails, the new log is never put
// in place.
bool SaveWithNewLog(COdometerDocument& document, COdometerItem& vehicle, const std::string& label,
                    LogRewriteResult& rewritten) {
    ApplyRewriteFigures(rewritten.figures, vehicle);
    MergeAddedRepairTypes(document.AddedRepairTypes, rewritten.addedTypes);
    const std::filesystem::path databaseFile = DeviceDatabaseFile();
    std::vector<uint8_t> previous;
    // The old database bytes are kept so they can be written back if the new log cannot be
    // committed after the new database was saved.
    const bool hadDatabase = platform::ReadWholeFile(databaseFile, previous);
    platform::FileError error;
    if (!WriteDeviceDatabase(StoreDocument(document), &error)) {
        std::fprintf(stderr, "motrix-cli: %s could not be written: %s\nThe log of '%s' was left as it was.\n",
                     databaseFile.c_str(), platform::ToUtf8(error.Description()).c_str(), label.c_str());
        return false;
    }
    if (rewritten.replacement.IsPending() && !CommitRewrittenLog(rewritten)) {
        // A put-back is tried only when a database existed before. If it fails or there was none,
        // the saved database keeps the new figures while the old log stays.
        const bool putBack = hadDatabase && WriteDeviceDatabase(previous, nullptr);
        std::fprintf(stderr, "motrix-cli: the new log of '%s' could not be put in place: %s\n%s\n", label.c_str(),
                     platform::ToUtf8(RewriteFailureMessage(rewritten)).c_str(),
                     putBack ? "The log and the database were left as they were."
                             : "The log was left as it was; the database holds the figures of the new log.");
        return false;
    }
    return true;
}

// Reads the vehicle's current history table, rewrites it without committing, and hands the result
// to SaveWithNewLog; added is passed on to the rewrite in its options.
bool RewriteLogAndSave(COdometerDocument& document, COdometerItem& vehicle, const std::string& label,
                       const RecordSource& added) {
    const std::u16string label16 = platform::FromUtf8(label);
    HistoryTable rows;
    platform::FileError error;
    if (!ReadHistoryTable(label16, vehicle, rows, &error)) {
        std::fprintf(stderr, "motrix-cli: cannot open the log of '%s': %s\n", label.c_str(),
                     platform::ToUtf8(error.Description()).c_str());
        return false;
    }
    RewriteOptions options;
    // Leaving the new log pending lets SaveWithNewLog put it in place only after the database is
    // written.
    options.commit = false;
    options.added = added;
    LogRewriteResult result = RewriteVehicleLog(label16, rows, vehicle, document.AddedRepairTypes,
                                                {g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit}, options);
    if (!result.Ok()) {
        std::fprintf(stderr, "motrix-cli: the log of '%s' was not rewritten: %s\n", label.c_str(),
                     platform::ToUtf8(RewriteFailureMessage(result)).c_str());
        return false;
    }
    return SaveWithNewLog(document, vehicle, label, result);
}

// main picks an entry by matching its first field against the command word. It prints the second
// field after a usage error, and --help lists the second and third fields.
extern const std::vector<Command> kHistoryCommands = {
    {"history", "history LABEL", "print the rows of a vehicle's History list as JSON, one a line", History},
    {"rewrite", "rewrite LABEL", "rewrite a vehicle's log in odometer order (Filter Old Data); print its figures",
     Rewrite},
};

}  // namespace cli
