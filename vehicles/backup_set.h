// The backup set on the storage card: "\Storage Card\Vehicle Backup" with GarvelData.bak (the
// document by its own serialisation, the database file's format) and "DATA Files" (byte copies
// of the data folder's files), as a handheld writes and reads it.
//
// A backup writes the new set whole beside the old one ("Vehicle Backup.new"), lists its files
// and their sizes last (kBackupContents), and only then swaps it in by two renames; the old set
// goes after. A backup cut short or failing on a full card so leaves the old set, and one killed
// between the renames is finished by the next StorageBackupFolder. A restore refuses a set whose
// files are not those its list names.
//
//   const std::u16string folder = StorageBackupFolder();   // empty: no card
//   BackupReport backup = BackupToCard(folder, document);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "vehicles/log_folder.h"
#include "vehicles/odometer_document.h"

// The logs' folder, which a backup copies whole.
inline constexpr std::u16string_view kDataFolder = kLogFolder;
inline constexpr std::u16string_view kBackupDatabase = u"\\GarvelData.bak";
inline constexpr std::u16string_view kBackupFiles = u"\\DATA Files";
inline constexpr std::u16string_view kBackupContents = u"\\Backup contents.txt";

// "\Storage Card\Vehicle Backup", created with its "DATA Files" folder (failures, such as
// folders that exist, are ignored), after finishing or discarding a backup that was cut
// short; empty text when there is no storage card or its folder does not exist.
std::u16string StorageBackupFolder();

struct FileFailure {
    std::u16string name;  // the file's name, or its device path where no name says enough
    platform::FileError error;
};

struct BackupReport {
    bool written = false;  // the new set is on the card; else the old one is as it was
    FileFailure failure;   // why it is not: the card's file that could not be written
    int copied = 0;        // data files copied
    // Data files that could not be read: left out, their copies in the old set carried over.
    std::vector<FileFailure> leftOut;
    std::vector<std::u16string> skippedLinks;  // links that lead off the device: not backed up
};
// Writes the document and every file of the data folder (but the writers' temporary files)
// as a new set and swaps it in. Copies in the old set of files the device no longer has are
// carried over, as the handheld's backup leaves them.
BackupReport BackupToCard(std::u16string_view folder, const COdometerDocument& document);

// How many vehicles the set on the card holds; none when its GarvelData.bak does not load.
std::optional<size_t> BackedUpVehicles(std::u16string_view folder);

// The first file of the set that is missing or not of the size its list gives; none when
// the set is whole, or has no list (a handheld's set), or its GarvelData.bak was written
// since (a handheld's backup over this one).
std::optional<std::u16string> MissingFromSet(std::u16string_view folder);
