// The dashboard: the banner, the odometer with its drums and unit, the five warning lights
// (all drawn at invisible placeholders), the vehicle chooser, the economy and reminder
// panels with their figures, the custom reminders box, and its menu bar and toolbar.
#pragma once

#include <array>

#include "platform/ui/command_bar.h"
#include "platform/ui/dialog_template.h"

namespace dashboard {

inline constexpr int kDialogId = 102;

// Placeholders whose rectangles the painting uses.
inline constexpr int kBanner = 1010;
inline constexpr int kOdometerFrame = 1011;
// The seven whole drums from ones to millions (the order of g_idDigit), then the tenths.
inline constexpr std::array<int, 8> kDrums = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
inline constexpr int kDistanceUnit = 1058;
// The five lights in the order of g_idLight: reminder, oil, service engine, rotate tires,
// transmission service.
inline constexpr std::array<int, 5> kLights = {1012, 1022, 1021, 1023, 1024};

inline constexpr int kChooser = 1013;
inline constexpr int kReminders = 1014;  // the custom reminders box
inline constexpr int kCurrentEconomy = 1015;
inline constexpr int kAverageEconomy = 1016;
inline constexpr int kOilText = 1017;
inline constexpr int kTuneUpText = 1018;
inline constexpr int kTiresText = 1019;
inline constexpr int kTransmissionText = 1020;

// Pictures of the template.
inline constexpr int kEconomyPanel = 159;
inline constexpr int kRemindersPanel = 161;

// The texts the figures show until a vehicle has been computed.
inline constexpr char16_t kEconomyPlaceholder[] = u"25.25 MPG";
inline constexpr char16_t kServicePlaceholder[] = u"195234.6";
inline constexpr char16_t kNoReminders[] = u"No Reminders set.";

// Commands of the menu bar and the toolbar.
inline constexpr int kMenuBarId = 128;
inline constexpr int kToolbarId = 103;
inline constexpr int kAddVehicle = 32774;
inline constexpr int kEditVehicle = 32782;
inline constexpr int kDeleteVehicle = 32783;
inline constexpr int kOptions = 32784;
inline constexpr int kRepair = 32775;
inline constexpr int kFuel = 32776;
inline constexpr int kHistory = 32777;
inline constexpr int kBackup = 32778;
inline constexpr int kRestore = 32810;
inline constexpr int kAbout = 32779;

// The pictures of the six toolbar buttons, taken in order from toolbar bitmap 103.
inline constexpr std::array<int, 6> kToolbarPictures = {1031, 1032, 1033, 1034, 1035, 1036};

const platform::DialogTemplate& Template();
// Menu bar 128 ("SETUP") and toolbar 103 (six 17 by 17 buttons).
const platform::CommandBar& Bar();

}  // namespace dashboard
