// The setup screen: the units of distance, economy and fuel, and the reminder options.
#pragma once

#include "platform/ui/dialog_template.h"

namespace setup {

inline constexpr int kDialogId = 134;

// Radio groups, each named by its first button.
inline constexpr int kMiles = 1037;
inline constexpr int kKilometers = 1038;
inline constexpr int kMpg = 1039;
inline constexpr int kMpImpG = 1040;
inline constexpr int kLitresPer100Km = 1041;
inline constexpr int kKmPerLitre = 1042;
inline constexpr int kGallons = 1055;
inline constexpr int kImpGallons = 1056;
inline constexpr int kLitres = 1057;

inline constexpr int kRemindersOn = 1059;
inline constexpr int kLeadLabel = 1061;  // "Lead:"
inline constexpr int kLeadDistance = 1023;
inline constexpr int kLeadUnit = 1060;  // "Km" or "Miles"
inline constexpr int kLeadDays = 1024;
inline constexpr int kDaysLabel = 1062;  // "Days"

const platform::DialogTemplate& Template();

}  // namespace setup
