#include "resources/setup_dialog.h"

#include "platform/message_box.h"

namespace setup {

const platform::DialogTemplate& Template() {
    using namespace platform;
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Setup",
        .cx = 140,
        .cy = 160,
        .controls = {
            {kNoId, ControlKind::GroupBox, u"Odometer", 2, 2, 66, 38},
            {kMiles, ControlKind::RadioButton, u"Miles", 8, 13, 56, 10, kGroupStart},
            {kKilometers, ControlKind::RadioButton, u"Kilometers", 8, 26, 56, 10},
            {kNoId, ControlKind::GroupBox, u"Economy", 72, 2, 66, 88},
            {kMpg, ControlKind::RadioButton, u"MPG", 78, 13, 56, 10, kGroupStart},
            {kMpImpG, ControlKind::RadioButton, u"MPImp.G", 78, 26, 56, 10},
            {kLitresPer100Km, ControlKind::RadioButton, u"L/100km", 78, 39, 56, 10},
            {kKmPerLitre, ControlKind::RadioButton, u"Km/L", 78, 52, 56, 10},
            {kNoId, ControlKind::GroupBox, u"Fuel Measure", 2, 42, 66, 48},
            {kGallons, ControlKind::RadioButton, u"Gallons", 8, 52, 56, 10, kGroupStart},
            {kImpGallons, ControlKind::RadioButton, u"Imp. Gal.", 8, 64, 56, 10},
            {kLitres, ControlKind::RadioButton, u"Litres", 8, 76, 56, 10},
            {kNoId, ControlKind::GroupBox, u"Pocket Outlook Reminders", 2, 93, 136, 44},
            {kRemindersOn, ControlKind::CheckBox, u"Reminders On", 8, 104, 80, 10},
            {kLeadLabel, ControlKind::Static, u"Lead:", 8, 121, 20, 8},
            {kLeadDistance, ControlKind::Edit, u"", 29, 119, 30, 12, kBorder},
            {kLeadUnit, ControlKind::Static, u"Miles", 62, 121, 24, 8},
            {kLeadDays, ControlKind::Edit, u"", 88, 119, 22, 12, kBorder},
            {kDaysLabel, ControlKind::Static, u"Days", 113, 121, 20, 8},
            {IDOK, ControlKind::Button, u"Save", 20, 142, 44, 14, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 76, 142, 44, 14},
        }};
    return t;
}

}  // namespace setup
