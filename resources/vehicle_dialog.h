// The vehicle screen: year, make, model, identification number, plate, odometer,
// insurance and notes of one vehicle, and the two buttons that open its reminder intervals.
#pragma once

#include "platform/ui/dialog_template.h"

namespace vehicle {

inline constexpr int kDialogId = 131;

inline constexpr int kYear = 1023;   // digits only
inline constexpr int kMake = 1024;   // at most 14
inline constexpr int kModel = 1025;  // at most 14
inline constexpr int kVin = 1026;    // upper case, at most 18
inline constexpr int kPlate = 1027;  // upper case, at most 10
inline constexpr int kOdometer = 1028;
inline constexpr int kInsurance = 1029;  // several lines, Enter breaks the line
inline constexpr int kNotes = 1030;      // several lines, Enter breaks the line
inline constexpr int kStandardReminders = 1035;
inline constexpr int kCustomReminders = 1036;

inline constexpr int kMakeLength = 14;
inline constexpr int kModelLength = 14;
inline constexpr int kVinLength = 18;
inline constexpr int kPlateLength = 10;

const platform::DialogTemplate& Template();

}  // namespace vehicle
