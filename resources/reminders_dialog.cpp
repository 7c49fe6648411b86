#include "resources/reminders_dialog.h"

#include "platform/message_box.h"

namespace reminders {

const platform::DialogTemplate& Template() {
    using namespace platform;
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Reminders",
        .cx = 138,
        .cy = 134,
        .controls = {
            {kNoId, ControlKind::GroupBox, u"Standard Reminders", 2, 2, 134, 78},
            {kNoId, ControlKind::Static, u"Distance", 54, 13, 44, 8, kAlignCenter},
            {kNoId, ControlKind::Static, u"Days", 100, 13, 32, 8, kAlignCenter},
            {kNoId, ControlKind::Static, u"Oil Change:", 6, 25, 46, 8},
            {kOilDistance, ControlKind::Edit, u"", 54, 23, 44, 12, kBorder},
            {kOilDays, ControlKind::Edit, u"", 100, 23, 32, 12, kBorder},
            {kNoId, ControlKind::Static, u"Tune-Up:", 6, 39, 46, 8},
            {kTuneUpDistance, ControlKind::Edit, u"", 54, 37, 44, 12, kBorder},
            {kNoId, ControlKind::Static, u"Tire Rotate:", 6, 53, 46, 8},
            {kTireRotateDistance, ControlKind::Edit, u"", 54, 51, 44, 12, kBorder},
            {kNoId, ControlKind::Static, u"Trans Serv.", 6, 67, 46, 8},
            {kTransDistance, ControlKind::Edit, u"", 54, 65, 44, 12, kBorder},
            {kTransDays, ControlKind::Edit, u"", 100, 65, 32, 12, kBorder},
            {kNoId, ControlKind::Static, u"Enter the distance between intervals ", 4, 86, 130, 8},
            {kNoId, ControlKind::Static, u"and / or the number of days.  An entry", 4, 95, 130, 8},
            {kNoId, ControlKind::Static, u"of 0 (ZERO) disables the warning.", 4, 104, 130, 8},
            {IDOK, ControlKind::Button, u"Save", 20, 117, 44, 14, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 74, 117, 44, 14},
        }};
    return t;
}

}  // namespace reminders
