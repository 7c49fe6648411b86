#include "resources/file_open_dialog.h"

namespace file_open {

// The tree and the list are placed by the dialog when it opens (under the header, either
// side of the divider); the template gives their split-view places.
const platform::DialogTemplate& Template() {
    using namespace platform;
    // clang-format off
    static const DialogTemplate t{
        .id = kDialogId,
        .title = u"File Open",
        .cx = 160,
        .cy = 166,
        .controls = {
            {kFolderTree, ControlKind::TreeView, u"", 0, 14, 160, 80, 0, 0, 0, u"Folders"},
            {kFileList, ControlKind::ListView, u"", 0, 98, 160, 68, kVScroll, 0, 0, u"Files"},
        },
    };
    // clang-format on
    return t;
}

const platform::CommandBar& Bar() {
    using namespace platform;
    static const CommandBar bar{
        .menuBar = {},
        .toolbar = {kToolbarId,
                    16,
                    16,
                    {{kOk, kToolbarPictures[0], u"Open the chosen file"},
                     {kCancel, kToolbarPictures[1], u"Cancel"},
                     {kSplitView, kToolbarPictures[2], u"Folders and files"},
                     {kFolderView, kToolbarPictures[3], u"Folders only"},
                     {kFileView, kToolbarPictures[4], u"Files only"}}},
    };
    return bar;
}

}  // namespace file_open
