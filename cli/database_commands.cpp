// The commands over the vehicle database and the settings.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/program_state.h"
#include "cli/cli_database.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "cli/json_document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

// Returns the argument at `index` when one is given, and the device's database otherwise. For
// example, "json-to-db in.json" has no args[1], so the device database is the target.
std::filesystem::path DatabaseFile(const std::vector<std::string>& args, size_t index) {
    if (args.size() > index) return args[index];
    return DeviceDatabaseFile();
}

// Takes at most one argument, the database to print; without one, the device's database is
// printed.
int DbToJson(const std::vector<std::string>& args) {
    if (args.size() > 1) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DatabaseFile(args, 0), document)) return kFailure;
    std::cout << DocumentToJson(document).dump(2) << "\n";
    return kOk;
}

int JsonToDb(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return kUsageError;
    // Every failure to read is a message: a folder, a file without permission or a FIFO
    // named on the command line included.
    std::vector<uint8_t> bytes;
    platform::FileError failure;
    if (!platform::ReadWholeFile(args[0], bytes, &failure)) {
        std::fprintf(stderr, "motrix-cli: cannot read %s: %s\n", args[0].c_str(),
                     platform::ToUtf8(failure.Description()).c_str());
        return kFailure;
    }
    COdometerDocument document;
    std::string error;
    // The bytes are parsed in place as JSON text through a view, with no separate string built.
    if (!DocumentFromJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), document,
                              error)) {
        std::fprintf(stderr, "motrix-cli: %s: %s\n", args[0].c_str(), error.c_str());
        return kFailure;
    }
    const std::filesystem::path target = DatabaseFile(args, 1);
    // The document is serialised in full before any write, so a write never starts from a
    // half-built document.
    const std::vector<uint8_t> stored = StoreDocument(document);
    // The device's own database through the device's path, which refuses a link out of it;
    // a file named on the command line as it stands.
    if (args.size() < 2 ? !WriteDeviceDatabase(stored, &failure)
                        : !platform::WriteWholeFile(target, stored.data(), stored.size(), &failure)) {
        // For the device's own database, `target` is the desktop path from DeviceDatabaseFile, so
        // the message names a real place.
        std::fprintf(stderr, "motrix-cli: cannot write %s: %s\n", target.c_str(),
                     platform::ToUtf8(failure.Description()).c_str());
        return kFailure;
    }
    return kOk;
}

// Takes no argument, so DatabaseFile always gives the device's database here. Labels are printed
// one per line, in database order.
int Vehicles(const std::vector<std::string>& args) {
    if (!args.empty()) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DatabaseFile(args, 0), document)) return kFailure;
    for (const auto& item : document.Vehicles) std::cout << platform::ToUtf8(VehicleLabel(*item)) << "\n";
    return kOk;
}

// The program state is reset before the settings are loaded, as the dashboard command does. The
// settings file is opened read-only and never rewritten.
int Settings(const std::vector<std::string>& args) {
    if (!args.empty()) return kUsageError;
    ResetProgramState();
    if (!LoadSettingsReadOnly()) return kFailure;
    // ordered_json prints the keys in the order they are written here, not sorted.
    nlohmann::ordered_json out = {
        {"Odometer", g_nCurrentVehicle}, {"Economy", g_nEconomyUnit}, {"Fuel", g_nDistanceUnit}, {"R2", g_nFuelUnit},
        {"R3", g_bRemindersOn},          {"R4", g_nLeadDistance},     {"R5", g_nLeadDays},
    };
    std::cout << out.dump(2) << "\n";
    return kOk;
}

}  // namespace

// The settings command prints only the seven values loaded above.
extern const std::vector<Command> kDatabaseCommands = {
    {"db-to-json", "db-to-json [DATABASE]", "print a vehicle database as JSON", DbToJson},
    {"json-to-db", "json-to-db JSON [DATABASE]", "write a vehicle database from JSON", JsonToDb},
    {"vehicles", "vehicles", "list the vehicle labels", Vehicles},
    {"settings", "settings", "print the seven settings as JSON", Settings},
};

}  // namespace cli
