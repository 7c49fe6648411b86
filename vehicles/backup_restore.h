// Backup of all the user's data to the storage card (vehicles/backup_set.h), and the restore
// from there.
//
// A restore reads the backup into a document of its own and changes nothing until it has
// loaded whole and every file it will write is known to be writable. It then writes a record
// of what it will replace and add (with a digest of each file before and after) to
// kKeptFolder, keeps a copy of each file it replaces there, and only then replaces them: the
// record in "Restore unfinished.txt" stands from before the first file is replaced until the
// database is written, and then becomes "Last restore.txt". A file that cannot be restored is
// named and left as it is; the rest are restored. An undo (at start after a restore that did
// not finish, or `motrix-cli restore --undo`) undoes the last restore only: it puts back the
// files that still hold what that restore wrote and removes the ones it added, and leaves
// files changed since then alone.
//
//   CardRestore restore(StorageBackupFolder());
//   if (restore.Open() == RestoreOpen::Ready && restore.ReplaceFiles()) {
//       document.Vehicles = std::move(restore.Document().Vehicles);  // and the types
//       restore.CommitDatabase(document);   // written, or every file put back
//   }
//
// This layer shows no message; the dashboard and the command line turn the results into
// their messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "vehicles/backup_set.h"
#include "vehicles/file_steps.h"
#include "vehicles/odometer_document.h"
#include "vehicles/restore_record.h"

// What the last restore replaced: Motrix.dat and "Garvel Files\<name>", as in My Documents,
// with the restore's record; outside the data folder, so that no backup copies it.
inline constexpr std::u16string_view kKeptFolder = u"\\My Documents\\Before Restore";

enum class RestoreOpen {
    Ready,       // the backup loaded whole and its files are listed
    NoBackup,    // GarvelData.bak cannot be read
    Damaged,     // GarvelData.bak does not load whole (Damage() says why)
    NoFiles,     // DATA Files is not a folder
    Incomplete,  // a file of the set is missing or cut short (Damage() names it)
    Unfinished,  // the last restore did not finish: it must be undone first
};

class CardRestore {
public:
    explicit CardRestore(std::u16string folder) : m_folder(std::move(folder)) {}

    // Reads the backup into Document() and lists DATA Files. Changes nothing.
    RestoreOpen Open();
    const std::string& Damage() const { return m_damage; }
    // The backed-up vehicles and added repair types, whole once Open returned Ready.
    COdometerDocument& Document() { return m_document; }
    // The data files of the backup in the order of the card's listing; after ReplaceFiles,
    // those that the data folder now holds as the backup has them.
    const std::vector<std::u16string>& Files() const { return m_files; }
    // Files of the card that were not restored, and why; the device's files of that name
    // are as they were.
    const std::vector<FileFailure>& NotRestored() const { return m_notRestored; }
    // Links in DATA Files that lead off the card: not restored.
    const std::vector<std::u16string>& SkippedLinks() const { return m_skippedLinks; }

    // Checks that the database can be written, records and keeps what will be replaced,
    // then copies the backup's files into the data folder. False when nothing was changed:
    // the database cannot be written (DatabaseRefused()) or what it replaces cannot be kept.
    bool ReplaceFiles();
    // Writes the database. Then the restore is complete; or, when the write failed, every
    // file is put back as it was (unless PutBackFailed()). True when written.
    bool CommitDatabase(const COdometerDocument& document);

    const FileFailure& Failure() const { return m_failure; }
    bool DatabaseRefused() const { return m_databaseRefused; }
    bool PutBackFailed() const { return m_putBackFailed; }

private:
    bool Plan(std::vector<RestoredFile>& plan);
    bool Keep(const std::vector<RestoredFile>& plan);

    std::u16string m_folder;
    COdometerDocument m_document;
    std::string m_damage;
    std::vector<std::u16string> m_files;
    std::vector<FileFailure> m_notRestored;
    std::vector<std::u16string> m_skippedLinks;
    FileFailure m_failure;
    bool m_databaseRefused = false;
    bool m_putBackFailed = false;
};

struct UndoReport {
    bool found = false;                    // there was a restore to undo
    bool readable = true;                  // its record could be read
    std::vector<std::u16string> restored;  // device paths put back as they were
    std::vector<std::u16string> removed;   // files the restore had added, removed
    std::vector<std::u16string> changed;   // changed since the restore: left as they are
    std::vector<FileFailure> failed;       // could not be put back: the undo can be run again
};
// Undoes the last restore (see above). When nothing failed, its record and kept copies go,
// so a second undo finds nothing.
UndoReport UndoRestore();
// True when the database file exists but does not load whole: the document in memory is then
// not the user's data, and a backup of it would replace a good backup with less.
bool DatabaseDamaged();
// The database file can be opened for writing; it is neither created nor truncated.
bool DatabaseWritable();
// True while a restore that was cut short may have left the data folder half replaced.
bool RestoreUnfinished();
// The database's device path as messages show it.
std::u16string DatabaseDevicePath();
