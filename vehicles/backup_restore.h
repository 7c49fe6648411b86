// Backup of all the user's data to the storage card, and the restore from there.
//
// The backup folder F is "\Storage Card\Vehicle Backup": F\GarvelData.bak is the document
// written by its own serialisation (the database file's format), F\DATA Files holds byte
// copies of every file of the data folder. Every file is written whole through a temporary
// file, on the card and on the device, so a copy that fails or is cut short leaves the
// previous file as it was.
//
// A restore reads the backup into a document of its own and changes nothing until it has
// loaded whole. Before it replaces anything it keeps the database and every data file it
// will replace in kKeptFolder, outside the data folder so that no later backup copies it.
// A restore that fails half way puts everything back from there; one cut short (the
// program killed, the machine off) or one the user regrets is undone by UndoRestore
// (`motrix-cli restore --undo`).
//
//   const std::u16string folder = StorageBackupFolder();   // empty: no card
//   BackupReport backup = BackupToCard(folder, document);
//
//   CardRestore restore(folder);
//   if (restore.Open() == RestoreOpen::Ready && restore.ReplaceFiles()) {
//       document.Vehicles = std::move(restore.Document().Vehicles);  // and the types
//       restore.CommitDatabase(document);   // written, or every file put back
//   }
//
// This layer shows no message of its own except SaveDatabase's; the dashboard and the
// command line turn the results into their messages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "vehicles/odometer_document.h"

inline constexpr std::u16string_view kDataFolder = u"\\My Documents\\Garvel Files";
// What the last restore replaced: Motrix.dat and "Garvel Files\<name>", as in My Documents.
inline constexpr std::u16string_view kKeptFolder = u"\\My Documents\\Before Restore";

// "\Storage Card\Vehicle Backup", created with its "DATA Files" folder (failures, such as
// folders that exist, are ignored); empty text when there is no storage card.
std::u16string StorageBackupFolder();

struct FileFailure {
    std::u16string name;  // the file's name, or its device path where no name says enough
    platform::FileError error;
};

struct BackupReport {
    bool written = false;             // GarvelData.bak is on the card; else nothing was copied
    platform::FileError error;        // why it is not
    int copied = 0;                   // data files copied
    std::vector<FileFailure> failed;  // data files that could not be copied
};
// Writes the document to F\GarvelData.bak, then copies every file of the data folder to
// F\DATA Files in the order the file system lists them, replacing copies of the same name.
BackupReport BackupToCard(std::u16string_view folder, const COdometerDocument& document);

enum class RestoreOpen {
    Ready,     // the backup loaded whole and DATA Files lists something
    NoBackup,  // GarvelData.bak cannot be read
    Damaged,   // GarvelData.bak does not load whole (Damage() says why)
    NoFiles,   // DATA Files is missing or empty
};

class CardRestore {
public:
    explicit CardRestore(std::u16string folder) : m_folder(std::move(folder)) {}

    // Reads the backup into Document() and lists DATA Files. Changes nothing.
    RestoreOpen Open();
    const std::string& Damage() const { return m_damage; }
    // The backed-up vehicles and added repair types, whole once Open returned Ready.
    COdometerDocument& Document() { return m_document; }
    // The data files of the backup, in the order of the card's listing.
    const std::vector<std::u16string>& Files() const { return m_files; }

    // Keeps what will be replaced in kKeptFolder, then copies the backup's files into the
    // data folder. False at the first failure (Failure() names it); by then every file it
    // had replaced is put back and every file it had added removed, unless PutBackFailed().
    bool ReplaceFiles();
    // Writes the database (SaveDatabase, with its message when it cannot). Then the restore
    // is complete, and kKeptFolder holds what it replaced until the next restore; or, when
    // the write failed, the data files are put back as they were. True when written.
    bool CommitDatabase(const COdometerDocument& document);

    const FileFailure& Failure() const { return m_failure; }
    bool KeepFailed() const { return m_keepFailed; }  // the failure came before any file was replaced
    bool PutBackFailed() const { return m_putBackFailed; }

private:
    bool Keep();
    void PutBack();

    std::u16string m_folder;
    COdometerDocument m_document;
    std::string m_damage;
    std::vector<std::u16string> m_files;
    std::vector<std::u16string> m_added;  // data files that did not exist before
    FileFailure m_failure;
    bool m_keepFailed = false;
    bool m_putBackFailed = false;
};

struct UndoReport {
    bool found = false;                    // kKeptFolder held something to put back
    std::vector<std::u16string> restored;  // device paths written back
    std::vector<FileFailure> failed;
};
// Puts every file kept by the last restore back in its place (the database too). When all
// went back, the kept copies are deleted, so a second undo cannot write them over later work.
// Files that the restore added are left where they are.
UndoReport UndoRestore();
// True when the database file exists but does not load whole: the document in memory is then
// not the user's data, and a backup of it would replace a good backup with less.
bool DatabaseDamaged();
// The database file can be opened for writing; it is neither created nor truncated.
bool DatabaseWritable();
// True while a restore that was cut short left the data folder half replaced.
bool RestoreUnfinished();

// Called before each file that the backup, the restore or an undo writes, with its device
// path; false makes that write fail as a full or pulled card would. Tests install one to
// fail or stop the work at each step; the program installs none. Returns the previous one.
using FileStepHook = std::function<bool(std::u16string_view devicePath)>;
FileStepHook SetFileStepHook(FileStepHook hook);
