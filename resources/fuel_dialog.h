// The fuel screen: one fill-up of the current vehicle, with the economy it gives while the
// user types.
#pragma once

#include "platform/ui/dialog_template.h"

namespace fuel {

inline constexpr int kDialogId = 211;
inline constexpr int kBanner = 212;  // bitmap across the top

inline constexpr int kOdometer = 1027;
inline constexpr int kQuantity = 1023;
inline constexpr int kPrice = 1024;    // "@": the price of one unit of fuel
inline constexpr int kTotal = 1028;    // total cost; never stored
inline constexpr int kEconomy = 1065;  // the economy label
inline constexpr int kNotes = 1025;    // several lines, Enter breaks the line
inline constexpr int kInvoice = 1026;
inline constexpr int kGallons = 1049;  // first of the three measure buttons
inline constexpr int kImpGallons = 1050;
inline constexpr int kLitres = 1051;
inline constexpr int kDate = 1054;

inline constexpr int kNotesLength = 80;
inline constexpr int kInvoiceLength = 10;

// The economy label's text until an economy is computed.
inline constexpr char16_t kEnterOdometerAndFuel[] = u"Enter Odometer && Fuel";

const platform::DialogTemplate& Template();

}  // namespace fuel
