// The repair screen: one repair, service or expense of the current vehicle.
#pragma once

#include "platform/ui/dialog_template.h"

namespace repair {

inline constexpr int kDialogId = 184;
inline constexpr int kBanner = 186;  // bitmap near the bottom

inline constexpr int kDate = 1040;  // long date; typed dates accepted
inline constexpr int kOdometer = 1023;
inline constexpr int kInvoice = 1027;
inline constexpr int kType = 1041;  // editable drop-down combo, unsorted
inline constexpr int kCost = 1025;
inline constexpr int kComments = 1026;   // several lines, Enter breaks the line
inline constexpr int kIconFrame = 1010;  // never shown: the type icon is drawn at its corner

inline constexpr int kInvoiceLength = 10;
inline constexpr int kCommentsLength = 80;

const platform::DialogTemplate& Template();

}  // namespace repair
