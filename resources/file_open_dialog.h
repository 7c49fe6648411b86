// The file browser "File Open" (dialog 215): a folder tree over a file list, the title
// header painted above them, and a toolbar of OK, Cancel and the three views.
#pragma once

#include <array>

#include "platform/ui/command_bar.h"
#include "platform/ui/dialog_template.h"

namespace file_open {

inline constexpr int kDialogId = 215;
inline constexpr int kFolderTree = 1063;
inline constexpr int kFileList = 1064;

// Toolbar commands, left to right.
inline constexpr int kOk = 32806;
inline constexpr int kCancel = 32807;
inline constexpr int kSplitView = 32808;
inline constexpr int kFolderView = 32809;
inline constexpr int kFileView = 59410;
inline constexpr int kToolbarId = 215;

// The pictures of the toolbar buttons and the four tree icons (device, device with a lit
// screen, closed folder, open folder).
inline constexpr std::array<int, 5> kToolbarPictures = {2051, 2052, 2053, 2054, 2055};
inline constexpr std::array<int, 4> kTreeIcons = {2040, 2041, 2042, 2043};

const platform::DialogTemplate& Template();
const platform::CommandBar& Bar();

}  // namespace file_open
