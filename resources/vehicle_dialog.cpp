/*
 * Lays out the vehicle screen as a static template, built on the first call and returned by
 * reference afterwards. Its two reminder buttons are the controls that screens.cpp presses to
 * reach the reminder screens.
 */
#include "resources/vehicle_dialog.h"

#include "platform/message_box.h"

namespace vehicle {

// Year, make and plate carry a * label, matching the note at the foot. Styles shape the input:
// digits only for the year, upper case for VIN and plate, and the header's lengths of 14, 14, 18
// and 10 for make, model, VIN and plate. Rows step 14 units from y 4, with each label 2 lower than
// its edit.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // One style set shared by insurance and notes: several lines with Enter breaking the line, a
    // vertical scroll bar and a border.
    constexpr unsigned kText = kMultiLine | kWantReturn | kVScroll | kBorder;
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Add / Edit",
        .cx = 138,
        .cy = 188,
        .controls = {
            {kNoId, ControlKind::Static, u"Year *", 4, 6, 29, 10},
            {kYear, ControlKind::Edit, u"", 34, 4, 28, 12, kDigitsOnly | kBorder},
            {kNoId, ControlKind::Static, u"Odo:", 70, 6, 17, 10, kAlignRight},
            {kOdometer, ControlKind::Edit, u"", 88, 4, 46, 12, kBorder},
            {kNoId, ControlKind::Static, u"Make *", 4, 20, 29, 10},
            {kMake, ControlKind::Edit, u"", 34, 18, 64, 12, kBorder, 0, kMakeLength},
            {kNoId, ControlKind::Static, u"Model", 4, 34, 29, 10},
            {kModel, ControlKind::Edit, u"", 34, 32, 64, 12, kBorder, 0, kModelLength},
            {kNoId, ControlKind::Static, u"V.I.N.", 4, 48, 29, 10},
            {kVin, ControlKind::Edit, u"", 34, 46, 100, 12, kUpperCase | kBorder, 0, kVinLength},
            {kNoId, ControlKind::Static, u"Plate *", 4, 62, 29, 10},
            {kPlate, ControlKind::Edit, u"", 34, 60, 64, 12, kUpperCase | kBorder, 0, kPlateLength},
            {kStandardReminders, ControlKind::Button, u" Standard Reminders", 4, 77, 63, 14, kMultiLine},
            {kCustomReminders, ControlKind::Button, u"  Custom Reminders", 71, 77, 63, 14, kMultiLine},
            {kNoId, ControlKind::Static, u"Insurance", 4, 97, 29, 10},
            {kInsurance, ControlKind::Edit, u"", 34, 95, 100, 22, kText},
            {kNoId, ControlKind::Static, u"Notes:", 4, 122, 29, 10},
            {kNotes, ControlKind::Edit, u"", 34, 120, 100, 22, kText},
            {kNoId, ControlKind::Static, u"ADD OR EDIT YOUR VEHICLES HERE", 4, 147, 130, 10, kAlignCenter},
            {kNoId, ControlKind::Static, u"Fields with * must be used", 4, 157, 130, 10, kAlignCenter},
            {IDOK, ControlKind::Button, u"Save", 20, 170, 44, 14, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 74, 170, 44, 14},
        }};
    // clang-format on
    return t;
}

}  // namespace vehicle
