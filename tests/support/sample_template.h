// A template with a control of every kind and style, shared by the model's tests and the
// desktop rendering's tests.
#pragma once

#include <span>

#include "platform/ui/bitmaps.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog_template.h"

namespace sample {

// Ids are named apart from the style flags (kReadOnly, kLongDate) they sit beside.

inline constexpr int kDialogId = 9000;
inline constexpr int kNestedDialogId = 9001;

inline constexpr int kLabel = 100;
inline constexpr int kName = 101;     // upper case, at most 10
inline constexpr int kYear = 102;     // digits only, at most 4
inline constexpr int kNotes = 103;    // multi-line, wants Enter, at most 20
inline constexpr int kFixed = 104;    // read-only
inline constexpr int kChooser = 105;  // drop-down list
inline constexpr int kType = 106;     // editable combo
inline constexpr int kDate = 107;     // short date
inline constexpr int kLongDatePicker = 108;
inline constexpr int kList = 109;
inline constexpr int kTree = 110;
inline constexpr int kProgress = 111;
inline constexpr int kMiles = 112;  // radio group 1
inline constexpr int kKilometers = 113;
inline constexpr int kGallons = 114;  // radio group 2
inline constexpr int kLitres = 115;
inline constexpr int kRemindersOn = 116;
inline constexpr int kPlaceholder = 117;
inline constexpr int kMore = 118;  // opens the nested dialog
inline constexpr int kGroup = 119;

inline constexpr int kCommandAdd = 32774;
inline constexpr int kCommandAbout = 32779;

const platform::DialogTemplate& Template();
const platform::DialogTemplate& NestedTemplate();

// The bitmaps the tests draw (two drum digits), as the program would hand its table over.
std::span<const platform::BitmapSizeEntry> Bitmaps();
const platform::CommandBar& Bar();

}  // namespace sample
