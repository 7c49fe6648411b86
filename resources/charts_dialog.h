// The Charts screen: the vehicle label over a grid of three charts (economy of each
// fill-up with its running average, money spent per month, fuel price per unit) and the
// table of the log's figures, each with a line under it. The window can be resized; the
// screen places its controls on every change of size (the positions here are its opening
// layout).
#pragma once

#include "platform/ui/dialog_template.h"

namespace charts {

inline constexpr int kDialogId = 230;

inline constexpr int kVehicleLabel = 1001;
inline constexpr int kEconomyChart = 1002;
inline constexpr int kEconomyNote = 1003;  // how many fill-ups are not plotted, and why
inline constexpr int kSpendingChart = 1004;
inline constexpr int kSpendingNote = 1005;
inline constexpr int kPriceChart = 1006;
inline constexpr int kPriceNote = 1007;
inline constexpr int kFigures = 1008;      // the table: a figure a row, whole log and last 12 months
inline constexpr int kFiguresNote = 1009;  // which months are the last 12

const platform::DialogTemplate& Template();

}  // namespace charts
