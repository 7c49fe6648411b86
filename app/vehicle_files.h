// Renaming a vehicle's files when its label changes. The label (year, make and plate) is
// the base name of the vehicle's log and of the files beside it, so a new label without
// renaming them would leave the vehicle's whole history behind under the old name.
//
//   if (before != VehicleLabel(record)) RenameVehicleFiles(before, VehicleLabel(record));
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

// The files that carry the label: the log and, when present, its backup, export and report.
inline constexpr std::u16string_view kVehicleFileExtensions[] = {u"veh", u"bak", u"csv", u"txt"};

struct VehicleFilesRename {
    enum class Outcome { Renamed, TargetExists, Failed } outcome = Outcome::Renamed;
    std::u16string file;        // TargetExists: the file in the way; Failed: the one that failed
    platform::FileError error;  // Failed: why
};

// Renames every present file of label `from` to label `to`, all or none: when any file
// of the new name exists already (another vehicle's, or one left behind) nothing is
// renamed, and a rename that fails half-way puts back the ones already done.
VehicleFilesRename RenameVehicleFiles(std::u16string_view from, std::u16string_view to);

// The same, telling the user in a message box when the files could not follow the label.
void RenameVehicleFilesTelling(std::u16string_view from, std::u16string_view to);
