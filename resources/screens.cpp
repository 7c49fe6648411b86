/*
 * Keeps the program's list of screens in one fixed table; ProgramScreens hands out a read-only
 * view of it.
 */
#include "resources/screens.h"

#include <array>

#include "resources/about_dialog.h"
#include "resources/charts_dialog.h"
#include "resources/custom_reminders_dialog.h"
#include "resources/file_open_dialog.h"
#include "resources/fuel_dialog.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "resources/reminders_dialog.h"
#include "resources/repair_dialog.h"
#include "resources/setup_dialog.h"
#include "resources/vehicle_dialog.h"

namespace {

// Unused step slots are zero-filled by the brace initialiser, so {dashboard::kFuel} is one step
// followed by zeros. The dashboard, where every walk starts, has no steps. Two-step entries first
// open a dialog and then press one of its controls.
const std::array kScreens = {
    Screen{"dashboard", dashboard::Template, {}},
    Screen{"vehicle", vehicle::Template, {dashboard::kEditVehicle}},
    Screen{"reminders", reminders::Template, {dashboard::kEditVehicle, vehicle::kStandardReminders}},
    Screen{"custom-reminders", custom_reminders::Template, {dashboard::kEditVehicle, vehicle::kCustomReminders}},
    Screen{"setup", setup::Template, {dashboard::kOptions}},
    Screen{"about", about::Template, {dashboard::kAbout}},
    Screen{"fuel", fuel::Template, {dashboard::kFuel}},
    Screen{"repair", repair::Template, {dashboard::kRepair}},
    Screen{"history", history::Template, {dashboard::kHistory}},
    Screen{"browser", file_open::Template, {dashboard::kHistory, history::kImportButton}},
    Screen{"charts", charts::Template, {dashboard::kHistory, history::kChartsMenu}},
};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const Screen> ProgramScreens() { return kScreens; }
