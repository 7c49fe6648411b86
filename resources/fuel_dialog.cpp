/*
 * Holds the fuel screen's template, built once as a function-local static on the first call. It
 * holds the banner picture, the fill-up fields with their labels, the Measure group of three radio
 * buttons begun at Gallons, the economy label, invoice and notes, and Save and Cancel as IDOK and
 * IDCANCEL.
 */
#include "resources/fuel_dialog.h"

#include "platform/message_box.h"

namespace fuel {

// Date, odometer, quantity and total step 14 units (40, 54, 68, 82). The quantity row fits Qty (19
// to 49), the centred "@" (50 to 57) and the price (58 to 89), ending where the 47-unit fields
// above end at 42 + 47 = 89. The Measure box, from x 93 and y 38 to 94, stands beside those four
// rows. The economy label starts as kEnterOdometerAndFuel.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // Left: the figures of the fill-up in the order a receipt gives them; right: the
    // measure. The economy runs across the whole width, since its text is long.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Fuel",
        .cx = 138,
        .cy = 158,
        .controls = {
            {kNoId, ControlKind::Picture, u"", 11, 0, 121, 37, 0, kBanner},
            {kNoId, ControlKind::Static, u"Date", 3, 42, 38, 8},
            {kDate, ControlKind::DatePicker, u"", 42, 40, 47, 12},
            {kNoId, ControlKind::Static, u"Odometer", 3, 56, 38, 8},
            {kOdometer, ControlKind::Edit, u"", 42, 54, 47, 12, kBorder},
            {kNoId, ControlKind::Static, u"Qty:", 3, 70, 16, 8},
            {kQuantity, ControlKind::Edit, u"", 19, 68, 30, 12, kBorder},
            {kNoId, ControlKind::Static, u"@", 50, 70, 7, 8, kAlignCenter},
            {kPrice, ControlKind::Edit, u"", 58, 68, 31, 12, kBorder, 0, 0, u"Price"},
            {kNoId, ControlKind::Static, u"Total Cost:", 3, 84, 38, 8},
            {kTotal, ControlKind::Edit, u"", 42, 82, 47, 12, kBorder},
            {kNoId, ControlKind::GroupBox, u"Measure", 93, 38, 43, 56},
            {kGallons, ControlKind::RadioButton, u"Gallons", 97, 49, 37, 10, kGroupStart},
            {kImpGallons, ControlKind::RadioButton, u"Imp Gal.", 97, 63, 37, 10},
            {kLitres, ControlKind::RadioButton, u"Litres", 97, 77, 37, 10},
            {kNoId, ControlKind::Static, u"Fuel Economy:", 3, 99, 48, 8},
            {kEconomy, ControlKind::Static, kEnterOdometerAndFuel, 52, 99, 84, 8},
            {kNoId, ControlKind::Static, u"Invoice", 3, 113, 38, 8},
            {kInvoice, ControlKind::Edit, u"", 42, 111, 47, 12, kBorder, 0, kInvoiceLength},
            {kNoId, ControlKind::Static, u"Notes", 3, 127, 38, 8},
            {kNotes, ControlKind::Edit, u"", 42, 125, 94, 16, kMultiLine | kWantReturn | kVScroll | kBorder, 0,
             kNotesLength},
            {IDOK, ControlKind::Button, u"Save", 20, 143, 44, 13, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 74, 143, 44, 13},
        }};
    // clang-format on
    return t;
}

}  // namespace fuel
