// The custom reminders screen: five reminders of one vehicle, each a name that ties it to
// the log's entries, a distance and a number of days.
#pragma once

#include "platform/ui/dialog_template.h"

namespace custom_reminders {

inline constexpr int kDialogId = 133;
inline constexpr int kRows = 5;

// Row by row, "Rem 1" to "Rem 5".
inline constexpr int kEntry[kRows] = {1025, 1030, 1031, 1032, 1033};  // at most 14
inline constexpr int kDistance[kRows] = {1035, 1036, 1037, 1038, 1039};
inline constexpr int kDays[kRows] = {1040, 1041, 1042, 1043, 1044};

inline constexpr int kNameLength = 14;

const platform::DialogTemplate& Template();

}  // namespace custom_reminders
