// The History screen: the title artwork, the vehicle label, the history list, the hidden
// sort-key list and the progress bar, with the "Options" menu and six toolbar buttons.
#pragma once

#include <array>

#include "platform/ui/command_bar.h"
#include "platform/ui/dialog_template.h"

namespace history {

inline constexpr int kDialogId = 191;
inline constexpr int kTitlePicture = 192;  // drawn at the title placeholder's corner

inline constexpr int kTitle = 1001;  // never shown: where picture 192 is drawn
inline constexpr int kVehicleLabel = 1002;
inline constexpr int kList = 1003;      // ten columns, one row per listed record
inline constexpr int kSortKeys = 1004;  // never shown; one column "ID", sorted
inline constexpr int kProgress = 1005;

// Commands: each menu item and its toolbar button.
inline constexpr int kMenuBarId = 193;
inline constexpr int kToolbarId = 194;
inline constexpr int kExportMenu = 32795, kExportButton = 32789;
inline constexpr int kImportMenu = 32796, kImportButton = 32790;
inline constexpr int kFilterMenu = 32797, kFilterButton = 32791;
inline constexpr int kReportMenu = 32798, kReportButton = 32799;
inline constexpr int kDelete = 32800;
inline constexpr int kEdit = 32801;
inline constexpr int kChartsMenu = 32802;       // the last item of "Options"; no toolbar button
inline constexpr int kImportOtherMenu = 32811;  // "Import from Another Program...", below "Import .CSV"

// The pictures of the six toolbar buttons, left to right.
inline constexpr std::array<int, 6> kToolbarPictures = {2031, 2032, 2033, 2034, 2035, 2036};
// The list header's two pictures (the arrow over column 0, the one beside "Entry Type").
inline constexpr std::array<int, 2> kHeaderPictures = {2020, 2021};
// The rows' type pictures by image number; image 7 is never chosen and has no picture.
inline constexpr std::array<int, 16> kTypePictures = {2000, 2001, 2002, 2003, 2004, 2005, 2006, 0,
                                                      2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015};

const platform::DialogTemplate& Template();
// Menu bar "Options" and the toolbar of six 18 by 18 buttons.
const platform::CommandBar& Bar();

}  // namespace history
