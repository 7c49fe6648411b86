/*
 * Lays out the repair screen as a static template, built once on the first call and returned by
 * reference.
 */
#include "resources/repair_dialog.h"

#include "platform/message_box.h"

namespace repair {

// The invoice and comments edits take their length limits, 10 and 80, from the header's constants,
// and the comments box lets Enter break a line. The icon frame sits at x 91, just right of the
// cost edit, which ends at 88. Save and Cancel are 12 high at y 145, so they end at 157, one unit
// inside the dialog's height of 158.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // The icon frame's 9 by 10 units hold the 16 by 16 pixel icon; only its corner is used.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Repair",
        .cx = 139,
        .cy = 158,
        .controls = {
            {kDate, ControlKind::DatePicker, u"", 2, 2, 135, 12, kLongDate | kTypedDate, 0, 0, u"Date"},
            {kNoId, ControlKind::Static, u"Odometer:", 3, 29, 40, 8},
            {kOdometer, ControlKind::Edit, u"", 44, 27, 44, 12, kBorder},
            {kNoId, ControlKind::GroupBox, u"Invoice #", 92, 16, 45, 28},
            {kInvoice, ControlKind::Edit, u"", 95, 27, 39, 12, kBorder, 0, kInvoiceLength},
            {kNoId, ControlKind::Static, u"Repair Type:", 3, 49, 40, 8},
            {kType, ControlKind::DropDownCombo, u"", 44, 47, 93, 70, kVScroll},
            {kNoId, ControlKind::Static, u"Repair Cost:", 3, 67, 40, 8},
            {kCost, ControlKind::Edit, u"", 44, 65, 44, 12, kBorder},
            {kIconFrame, ControlKind::Placeholder, u"", 91, 65, 9, 10},
            {kNoId, ControlKind::GroupBox, u"Comments", 2, 78, 135, 28},
            {kComments, ControlKind::Edit, u"", 6, 88, 127, 15, kMultiLine | kWantReturn | kVScroll | kBorder, 0,
             kCommentsLength},
            {kNoId, ControlKind::Picture, u"", 13, 107, 121, 37, 0, kBanner},
            {IDOK, ControlKind::Button, u"Save", 20, 145, 44, 12, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 75, 145, 44, 12},
        }};
    // clang-format on
    return t;
}

}  // namespace repair
