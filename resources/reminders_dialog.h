// The standard reminders screen: distance and days between oil changes, tune-ups, tire
// rotations and transmission services of one vehicle.
#pragma once

#include "platform/ui/dialog_template.h"

namespace reminders {

inline constexpr int kDialogId = 132;

inline constexpr int kOilDistance = 1023;
inline constexpr int kOilDays = 1024;
inline constexpr int kTuneUpDistance = 1018;
inline constexpr int kTireRotateDistance = 1019;
inline constexpr int kTransDistance = 1034;
inline constexpr int kTransDays = 1029;

const platform::DialogTemplate& Template();

}  // namespace reminders
