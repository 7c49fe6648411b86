// The commands over the vehicle database and the settings.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/program_state.h"
#include "cli/cli_database.h"
#include "cli/commands.h"
#include "cli/json_document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

std::filesystem::path DatabaseFile(const std::vector<std::string>& args, size_t index) {
    if (args.size() > index) return args[index];
    return DeviceDatabaseFile();
}

int DbToJson(const std::vector<std::string>& args) {
    if (args.size() > 1) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DatabaseFile(args, 0), document)) return kFailure;
    std::cout << DocumentToJson(document).dump(2) << "\n";
    return kOk;
}

int JsonToDb(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return kUsageError;
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "motrix-cli: cannot read %s\n", args[0].c_str());
        return kFailure;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        std::fprintf(stderr, "motrix-cli: %s is not valid JSON\n", args[0].c_str());
        return kFailure;
    }
    COdometerDocument document;
    std::string error;
    if (!DocumentFromJson(json, document, error)) {
        std::fprintf(stderr, "motrix-cli: %s: %s\n", args[0].c_str(), error.c_str());
        return kFailure;
    }
    const std::filesystem::path target = DatabaseFile(args, 1);
    if (args.size() < 2) platform::PrepareDeviceFolder();
    const std::vector<uint8_t> bytes = StoreDocument(document);
    platform::FileError failure;
    if (!platform::WriteWholeFile(target, bytes.data(), bytes.size(), &failure)) {
        std::fprintf(stderr, "motrix-cli: cannot write %s: %s\n", target.c_str(),
                     platform::ToUtf8(failure.Description()).c_str());
        return kFailure;
    }
    return kOk;
}

int Vehicles(const std::vector<std::string>& args) {
    if (!args.empty()) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DatabaseFile(args, 0), document)) return kFailure;
    for (const auto& item : document.Vehicles) std::cout << platform::ToUtf8(VehicleLabel(*item)) << "\n";
    return kOk;
}

int Settings(const std::vector<std::string>& args) {
    if (!args.empty()) return kUsageError;
    ResetProgramState();
    LoadSettings();  // without the key every value is 0, as the program would start
    nlohmann::ordered_json out = {
        {"Odometer", g_nCurrentVehicle}, {"Economy", g_nEconomyUnit}, {"Fuel", g_nDistanceUnit},
        {"R2", g_nFuelUnit},             {"R3", g_bRemindersOn},      {"R4", g_nLeadDistance},
        {"R5", g_nLeadDays},
    };
    std::cout << out.dump(2) << "\n";
    return kOk;
}

}  // namespace

extern const std::vector<Command> kDatabaseCommands = {
    {"db-to-json", "db-to-json [DATABASE]", "print a vehicle database as JSON", DbToJson},
    {"json-to-db", "json-to-db JSON [DATABASE]", "write a vehicle database from JSON", JsonToDb},
    {"vehicles", "vehicles", "list the vehicle labels", Vehicles},
    {"settings", "settings", "print the seven settings as JSON", Settings},
};

}  // namespace cli
