/*
 * Lays out the setup screen as a static template, built on the first call and returned by
 * reference afterwards.
 */
#include "resources/setup_dialog.h"

#include "platform/message_box.h"

namespace setup {

// kGroupStart on Miles, MPG and Gallons opens each radio group, splitting the buttons into two for
// distance, four for economy and three for fuel. The group boxes stack with 3-unit gaps, ending at
// y 30, 74, 105 and 153, and the buttons sit below them at 159. From left to right, the lead row
// reads label, distance, unit, days, label. The unit's text starts as Miles.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Setup",
        .cx = 140,
        .cy = 177,
        .controls = {
            // Two columns throughout; the fuel measures, three of them, take three.
            {kNoId, ControlKind::GroupBox, u"Odometer", 2, 2, 136, 28},
            {kMiles, ControlKind::RadioButton, u"Miles", 8, 16, 60, 10, kGroupStart},
            {kKilometers, ControlKind::RadioButton, u"Kilometers", 72, 16, 60, 10},
            {kNoId, ControlKind::GroupBox, u"Economy", 2, 33, 136, 41},
            {kMpg, ControlKind::RadioButton, u"MPG", 8, 47, 60, 10, kGroupStart},
            {kMpImpG, ControlKind::RadioButton, u"MPImp.G", 72, 47, 60, 10},
            {kLitresPer100Km, ControlKind::RadioButton, u"L/100km", 8, 61, 60, 10},
            {kKmPerLitre, ControlKind::RadioButton, u"Km/L", 72, 61, 60, 10},
            {kNoId, ControlKind::GroupBox, u"Fuel Measure", 2, 77, 136, 28},
            {kGallons, ControlKind::RadioButton, u"Gallons", 8, 91, 42, 10, kGroupStart},
            {kImpGallons, ControlKind::RadioButton, u"Imp. Gal.", 51, 91, 44, 10},
            {kLitres, ControlKind::RadioButton, u"Litres", 96, 91, 38, 10},
            {kNoId, ControlKind::GroupBox, u"Pocket Outlook Reminders", 2, 108, 136, 45},
            {kRemindersOn, ControlKind::CheckBox, u"Reminders On", 8, 122, 80, 10},
            {kLeadLabel, ControlKind::Static, u"Lead:", 8, 137, 20, 10},
            {kLeadDistance, ControlKind::Edit, u"", 29, 135, 30, 12, kBorder, 0, 0, u"Lead distance"},
            {kLeadUnit, ControlKind::Static, u"Miles", 62, 137, 24, 10},
            {kLeadDays, ControlKind::Edit, u"", 88, 135, 22, 12, kBorder, 0, 0, u"Lead days"},
            {kDaysLabel, ControlKind::Static, u"Days", 113, 137, 20, 10},
            {IDOK, ControlKind::Button, u"Save", 20, 159, 44, 14, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 76, 159, 44, 14},
        }};
    // clang-format on
    return t;
}

}  // namespace setup
