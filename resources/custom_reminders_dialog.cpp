/*
 * Builds the custom reminders template once, on first use: a heading and column captions, then the
 * five rows of label, name, distance and days fields that AddRow adds, then the help lines and the
 * Save and Cancel buttons.
 */
#include "resources/custom_reminders_dialog.h"

#include "platform/message_box.h"

namespace custom_reminders {

namespace {

// One row: its label, the entry name, the distance and the days.
void AddRow(std::vector<platform::ControlTemplate>& controls, int row) {
    using namespace platform;
    // Rows step 14 units from 26, so row 0 is at 26 and row 4 at 82; its 12-unit fields end at 94,
    // above the first help line at 99.
    const int y = 26 + 14 * row;
    static const char16_t* const kLabels[kRows] = {u"Rem 1", u"Rem 2", u"Rem 3", u"Rem 4", u"Rem 5"};
    // The label sits 2 units below the row's top, beside fields 12 units high.
    controls.push_back({kNoId, ControlKind::Static, kLabels[row], 4, y + 2, 22, 10});
    controls.push_back({kEntry[row], ControlKind::Edit, u"", 27, y, 64, 12, kBorder, 0, kNameLength});
    controls.push_back({kDistance[row], ControlKind::Edit, u"", 94, y, 36, 12, kBorder});
    controls.push_back({kDays[row], ControlKind::Edit, u"", 133, y, 20, 12, kBorder});
}

platform::DialogTemplate Build() {
    using namespace platform;
    // clang-format off
    DialogTemplate t{
        .id = kDialogId,
        .title = u"Custom Reminders",
        .cx = 156,
        .cy = 162,
        .controls = {
            {kNoId, ControlKind::Static, u"CUSTOM REMINDERS", 4, 3, 148, 10, kAlignCenter},
            {kNoId, ControlKind::Static, u"Entry", 27, 15, 64, 10, kAlignCenter},
            {kNoId, ControlKind::Static, u"Distance", 94, 15, 36, 10, kAlignCenter},
            {kNoId, ControlKind::Static, u"Days", 133, 15, 20, 10, kAlignCenter},
        }};
    // clang-format on
    for (int row = 0; row < kRows; ++row) AddRow(t.controls, row);
    const std::vector<ControlTemplate> tail = {
        {kNoId, ControlKind::Static, u"Enter the distance between intervals ", 4, 99, 148, 10},
        {kNoId, ControlKind::Static, u"and / or the number of days.  An entry", 4, 109, 148, 10},
        {kNoId, ControlKind::Static, u"of 0 (ZERO) disables the reminder.", 4, 119, 148, 10},
        {kNoId, ControlKind::Static, u"Days start on the date of the first entry", 4, 129, 148, 10},
        {IDOK, ControlKind::Button, u"Save", 26, 144, 44, 14, kDefaultButton},
        {IDCANCEL, ControlKind::Button, u"Cancel", 86, 144, 44, 14},
    };
    // Appending after the loop keeps the controls in template order: header, the five rows, then
    // this tail.
    t.controls.insert(t.controls.end(), tail.begin(), tail.end());
    return t;
}

}  // namespace

const platform::DialogTemplate& Template() {
    // Built on the first call and kept in a function-local static, so every caller shares the one
    // template.
    static const platform::DialogTemplate t = Build();
    return t;
}

}  // namespace custom_reminders
