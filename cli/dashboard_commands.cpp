// The dashboard's figures on the command line, and the services that are due.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/dashboard_status.h"
#include "app/program_state.h"
#include "app/vehicle_selection.h"
#include "cli/cli_database.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

// Exit status of "due" when some light is lit, so that a scheduler can tell it apart
// from a failure (1) and from a usage error (2).
constexpr int kSomethingDue = 3;

// A position as the user types it: decimal digits only, within an int.
bool ParsePosition(const std::string& text, int& position) {
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    position = value;
    return true;
}

nlohmann::ordered_json StatusToJson(const COdometerItem& item, const DashboardStatus& s) {
    using platform::ToUtf8;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["label"] = ToUtf8(VehicleLabel(item));
    out["digits"] = s.digits;
    out["lights"] = {
        {"reminder", s.Lit(Light::Reminder)},
        {"oil", s.Lit(Light::Oil)},
        {"engine", s.Lit(Light::Engine)},
        {"tires", s.Lit(Light::Tires)},
        {"transmission", s.Lit(Light::Transmission)},
    };
    out["current"] = ToUtf8(s.current);
    out["average"] = ToUtf8(s.average);
    out["oil"] = ToUtf8(s.oil);
    out["tuneup"] = ToUtf8(s.tuneUp);
    out["tires"] = ToUtf8(s.tires);
    out["transmission"] = ToUtf8(s.transmission);
    out["reminders"] = ToUtf8(s.reminders);
    return out;
}

int Dashboard(const std::vector<std::string>& args) {
    int position = 0;
    if (args.size() > 1 || (args.size() == 1 && !ParsePosition(args[0], position))) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DeviceDatabaseFile(), document)) return kFailure;
    // The economy unit and, without a position, the vehicle come from the settings, as
    // the dashboard takes them at start.
    ResetProgramState();
    if (!LoadSettingsReadOnly()) return kFailure;
    const int count = static_cast<int>(document.Vehicles.size());
    if (args.empty()) position = StartupSelection(g_nCurrentVehicle, count);
    const COdometerItem* item = document.VehicleAt(position);
    if (!item) {
        if (count == 0) std::fprintf(stderr, "motrix-cli: the database holds no vehicle\n");
        else std::fprintf(stderr, "motrix-cli: no vehicle at position %d (there are %d)\n", position, count);
        return kFailure;
    }
    const DashboardStatus status = ComputeDashboardStatus(*item, g_nEconomyUnit, platform::Now());
    std::cout << StatusToJson(*item, status).dump(2) << "\n";
    return kOk;
}

int Due(const std::vector<std::string>& args) {
    if (!args.empty()) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DeviceDatabaseFile(), document)) return kFailure;
    const std::time_t now = platform::Now();
    bool anything = false;
    for (const auto& item : document.Vehicles) {
        // The economy unit plays no part in the lights.
        const DashboardStatus s = ComputeDashboardStatus(*item, 0, now);
        const std::string label = platform::ToUtf8(VehicleLabel(*item));
        if (s.Lit(Light::Reminder)) {
            // Name the reminders that are due; an unnamed one lights the light all the same.
            std::string names;
            for (size_t i = 0; i < 5; ++i) {
                if (!s.customDue[i] || item->CustomName[i].empty()) continue;
                names += (names.empty() ? "" : ", ") + platform::ToUtf8(item->CustomName[i]);
            }
            std::cout << label << ": reminder" << (names.empty() ? "" : " (" + names + ")") << "\n";
        }
        if (s.Lit(Light::Oil)) std::cout << label << ": oil change\n";
        if (s.Lit(Light::Engine)) std::cout << label << ": tune-up\n";
        if (s.Lit(Light::Tires)) std::cout << label << ": tire rotation\n";
        if (s.Lit(Light::Transmission)) std::cout << label << ": transmission service\n";
        anything = anything || std::find(s.lit.begin(), s.lit.end(), true) != s.lit.end();
    }
    return anything ? kSomethingDue : kOk;
}

}  // namespace

extern const std::vector<Command> kDashboardCommands = {
    {"dashboard", "dashboard [POSITION]", "the dashboard figures of the vehicle at POSITION (from 0) as JSON",
     Dashboard},
    {"due", "due", "list the lit warning lights of every vehicle (exit 3 when any)", Due},
};

}  // namespace cli
