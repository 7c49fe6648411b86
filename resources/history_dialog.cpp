/*
 * Holds the History screen's template and command bar, each built once as a function-local static
 * on the first call. The template stacks the title placeholder, the vehicle label, the entry list
 * and the progress bar, with a hidden list at the entry list's place. The bar pairs the Options
 * menu with a toolbar of 18 by 18 buttons.
 */
#include "resources/history_dialog.h"

#include "platform/message_box.h"

namespace history {

// The sort-key list shares the entry list's top-left corner but is hidden, sorted and without a
// header; the window is resizable.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // In the proportions of the handheld's screen: the title artwork (212 by 30 pixels)
    // across the top, the vehicle under it, then the list over nearly all the rest.
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"History",
        .cx = 139,
        .cy = 158,
        .controls = {
            {kTitle, ControlKind::Placeholder, u"", 2, 1, 122, 19},
            {kVehicleLabel, ControlKind::Static, u"", 3, 21, 133, 9, kAlignCenter},
            {kList, ControlKind::ListView, u"", 2, 31, 135, 113, kVScroll, 0, 0, u"Entries"},
            {kSortKeys, ControlKind::ListView, u"", 2, 31, 135, 40, kHidden | kSorted | kNoHeader},
            {kProgress, ControlKind::ProgressBar, u"", 2, 147, 135, 8},
        },
        .resizable = true,
    };
    // clang-format on
    return t;
}

const platform::CommandBar& Bar() {
    using namespace platform;
    // Export, import, filter and report appear in both the menu and the toolbar under different
    // command ids. An empty item falls between the imports and the filter. Charts is only in the
    // menu, and delete and edit only in the toolbar.
    static const CommandBar bar{
        .menuBar = {kMenuBarId,
                    {{u"Options",
                      {{kExportMenu, u"Export .CSV"},
                       {kImportMenu, u"Import .CSV"},
                       {kImportOtherMenu, u"Import from Another Program..."},
                       {},
                       {kFilterMenu, u"Filter Old Data"},
                       {kReportMenu, u"Save Report"},
                       {kChartsMenu, u"Charts"}}}}},
        .toolbar = {kToolbarId,
                    18,
                    18,
                    {{kExportButton, kToolbarPictures[0], u"Export .CSV"},
                     {kImportButton, kToolbarPictures[1], u"Import .CSV"},
                     {kFilterButton, kToolbarPictures[2], u"Filter Old Data"},
                     {kReportButton, kToolbarPictures[3], u"Save Report"},
                     {kDelete, kToolbarPictures[4], u"Delete"},
                     {kEdit, kToolbarPictures[5], u"Edit"}}},
    };
    return bar;
}

}  // namespace history
