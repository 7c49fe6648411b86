/*
 * Builds the sample dialog templates, command bar and bitmap table that support/sample_template.h
 * declares. Each function keeps its object in a function-local static built on the first call, so
 * every call returns the same object, which lives until the program ends.
 */
#include "support/sample_template.h"

#include "platform/message_box.h"

namespace sample {

using namespace platform;

// Each control reads id, kind, text, x, y, width, height, then optional style flags and two more
// values; the last, where given, is the length limit the header lists (10 for kName, 4 for kYear,
// 20 for kNotes). kGroupStart on kMiles and kGallons splits the four radio buttons into the groups
// Miles/Kilometers and Gallons/Litres.
const DialogTemplate& Template() {
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"Sample",
        .cx = 140,
        .cy = 160,
        .controls = {
            {kLabel, ControlKind::Static, u"Fuel && Oil", 2, 2, 60, 8},
            {kName, ControlKind::Edit, u"", 2, 12, 60, 12, kUpperCase | kBorder, 0, 10},
            {kYear, ControlKind::Edit, u"", 66, 12, 30, 12, kDigitsOnly | kBorder, 0, 4},
            {kNotes, ControlKind::Edit, u"", 2, 26, 94, 20, kMultiLine | kWantReturn | kVScroll | kBorder, 0, 20},
            {kFixed, ControlKind::Edit, u"fixed", 98, 12, 40, 12, kReadOnly | kBorder},
            {kChooser, ControlKind::DropDownList, u"", 2, 48, 60, 60, kVScroll},
            {kType, ControlKind::DropDownCombo, u"", 66, 48, 72, 60},
            {kDate, ControlKind::DatePicker, u"", 2, 62, 60, 12},
            {kLongDatePicker, ControlKind::DatePicker, u"", 66, 62, 72, 12, kLongDate},
            {kList, ControlKind::ListView, u"", 2, 76, 136, 30},
            {kTree, ControlKind::TreeView, u"", 2, 108, 32, 24},
            {kProgress, ControlKind::ProgressBar, u"", 66, 108, 72, 6},
            {kGroup, ControlKind::GroupBox, u"Units", 64, 115, 76, 32},
            {kMiles, ControlKind::RadioButton, u"Miles", 66, 122, 34, 10, kGroupStart},
            {kKilometers, ControlKind::RadioButton, u"Kilometers", 100, 122, 38, 10},
            {kGallons, ControlKind::RadioButton, u"Gallons", 66, 134, 34, 10, kGroupStart},
            {kLitres, ControlKind::RadioButton, u"Litres", 100, 134, 38, 10},
            {kRemindersOn, ControlKind::CheckBox, u"Reminders On", 2, 134, 60, 10},
            {kNoId, ControlKind::Picture, u"", 36, 108, 27, 25, 0, 153},
            {kPlaceholder, ControlKind::Placeholder, u"", 40, 146, 20, 12},
            {kMore, ControlKind::Button, u"More", 2, 146, 30, 12},
            {IDOK, ControlKind::Button, u"Save", 66, 148, 34, 12, kDefaultButton},
            {IDCANCEL, ControlKind::Button, u"Cancel", 104, 148, 34, 12},
        }};
    return t;
}

// A small dialog with one bordered edit limited to 14 characters and OK and Cancel buttons; the
// edit reuses the id kName of the main template.
const DialogTemplate& NestedTemplate() {
    static const DialogTemplate t{.id = kNestedDialogId,
                                  .title = u"Nested",
                                  .cx = 100,
                                  .cy = 40,
                                  .controls = {
                                      {kName, ControlKind::Edit, u"", 4, 4, 90, 12, kBorder, 0, 14},
                                      {IDOK, ControlKind::Button, u"OK", 4, 22, 40, 12, kDefaultButton},
                                      {IDCANCEL, ControlKind::Button, u"Cancel", 50, 22, 40, 12},
                                  }};
    return t;
}

// One menu with three entries and a toolbar of two buttons; the header names only kCommandAdd and
// kCommandAbout, so the other command ids appear as bare numbers.
const CommandBar& Bar() {
    static const CommandBar bar{
        .menuBar = {128, {{u"SETUP", {{kCommandAdd, u"Add Vehicle"}, {}, {32784, u"Options"}}}}},
        .toolbar = {103, 17, 17, {{32775, 901, u"Repair"}, {kCommandAbout, 906, u"About"}}},
    };
    return bar;
}

// The array is static constexpr, so the returned span points at storage that outlives the call.
std::span<const platform::BitmapSizeEntry> Bitmaps() {
    static constexpr platform::BitmapSizeEntry kBitmaps[] = {{140, 14, 20}, {141, 14, 20}};
    return kBitmaps;
}

}  // namespace sample
