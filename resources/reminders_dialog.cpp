/*
 * Lays out the standard reminders screen as one static template, built on the first call and
 * returned by reference after that.
 */
#include "resources/reminders_dialog.h"

#include "platform/message_box.h"

namespace reminders {

// The rows step 14 units from y 28, and each label sits 2 lower than its 12-high edit so their
// text lines up. The Distance and Days headings are centred over the edit columns at x 54 and 100,
// with the same widths of 44 and 32. Only oil change and transmission service have a days edit.
// The three closing lines at y 93, 103 and 113 read as one sentence.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Reminders",
        .cx = 138,
        .cy = 146,
        .controls = {
            {kNoId, ControlKind::GroupBox, u"Standard Reminders", 2, 2, 134, 86},
            {kNoId, ControlKind::Static, u"Distance", 54, 16, 44, 10, kAlignCenter},
            {kNoId, ControlKind::Static, u"Days", 100, 16, 32, 10, kAlignCenter},
            {kNoId, ControlKind::Static, u"Oil Change:", 6, 30, 46, 10},
            {kOilDistance, ControlKind::Edit, u"", 54, 28, 44, 12, kBorder},
            {kOilDays, ControlKind::Edit, u"", 100, 28, 32, 12, kBorder},
            {kNoId, ControlKind::Static, u"Tune-Up:", 6, 44, 46, 10},
            {kTuneUpDistance, ControlKind::Edit, u"", 54, 42, 44, 12, kBorder},
            {kNoId, ControlKind::Static, u"Tire Rotate:", 6, 58, 46, 10},
            {kTireRotateDistance, ControlKind::Edit, u"", 54, 56, 44, 12, kBorder},
            {kNoId, ControlKind::Static, u"Trans Serv.", 6, 72, 46, 10},
            {kTransDistance, ControlKind::Edit, u"", 54, 70, 44, 12, kBorder},
            {kTransDays, ControlKind::Edit, u"", 100, 70, 32, 12, kBorder},
            {kNoId, ControlKind::Static, u"Enter the distance between intervals ", 4, 93, 130, 10},
            {kNoId, ControlKind::Static, u"and / or the number of days.  An entry", 4, 103, 130, 10},
            {kNoId, ControlKind::Static, u"of 0 (ZERO) disables the warning.", 4, 113, 130, 10},
            {IDOK, ControlKind::Button, u"Save", 20, 128, 44, 14, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 74, 128, 44, 14},
        }};
    // clang-format on
    return t;
}

}  // namespace reminders
