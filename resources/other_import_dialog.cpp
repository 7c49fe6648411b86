#include "resources/other_import_dialog.h"

#include "platform/message_box.h"

namespace other_import {

const platform::DialogTemplate& Template() {
    using namespace platform;
    // The file and what was found on top, the four choices in two columns of caption and
    // list, then the rows as stored over the width, the counts under them, and the buttons.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Import from Another Program",
        .cx = 240,
        .cy = 226,
        .controls = {
            {kFileLabel, ControlKind::Static, u"", 4, 3, 232, 18},
            {kVehicleCaption, ControlKind::Static, u"Vehicle in the file:", 4, 25, 70, 9},
            {kVehicle, ControlKind::DropDownList, u"", 76, 23, 160, 60},
            {kDistanceCaption, ControlKind::Static, u"Odometers in:", 4, 40, 52, 9},
            {kDistance, ControlKind::DropDownList, u"", 56, 38, 62, 60},
            {kVolumeCaption, ControlKind::Static, u"Fuel in:", 122, 40, 50, 9},
            {kVolume, ControlKind::DropDownList, u"", 174, 38, 62, 60},
            {kDecimalCaption, ControlKind::Static, u"Decimal mark:", 4, 55, 52, 9},
            {kDecimal, ControlKind::DropDownList, u"", 56, 53, 62, 60},
            {kDatesCaption, ControlKind::Static, u"Dates:", 122, 55, 50, 9},
            {kDates, ControlKind::DropDownList, u"", 174, 53, 62, 60},
            {kOpenNote, ControlKind::Static, u"", 4, 69, 232, 18},
            {kRows, ControlKind::ListView, u"", 4, 89, 232, 78, kReadOnly | kFillColumns},
            {kCounts, ControlKind::Static, u"", 4, 170, 232, 26},
            {kProgress, ControlKind::ProgressBar, u"", 4, 198, 232, 7},
            {IDOK, ControlKind::Button, u"Import", 60, 208, 50, 14, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 130, 208, 50, 14},
        }};
    // clang-format on
    return t;
}

}  // namespace other_import
