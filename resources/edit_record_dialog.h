// The record editor: one entry of the current vehicle's log, every field of it.
#pragma once

#include "platform/ui/dialog_template.h"

namespace edit_record {

inline constexpr int kDialogId = 195;

inline constexpr int kType = 1023;
inline constexpr int kMileage = 1024;
inline constexpr int kInvoice = 1025;
inline constexpr int kPrice = 1026;  // price of a unit of fuel, or the cost of the work
inline constexpr int kQuantity = 1027;
inline constexpr int kComments = 1028;  // several lines, Enter breaks the line
inline constexpr int kDate = 1040;
inline constexpr int kGallon = 1049;  // first of the three measure buttons
inline constexpr int kImpGal = 1050;
inline constexpr int kLitre = 1051;
inline constexpr int kSave = 1048;  // the default button

inline constexpr int kTypeLength = 14;
inline constexpr int kInvoiceLength = 10;
inline constexpr int kCommentsLength = 80;

const platform::DialogTemplate& Template();

}  // namespace edit_record
