#include "vehicles/backup_restore.h"

#include <algorithm>

#include "platform/message_box.h"
#include "platform/text.h"
#include "vehicles/database.h"

using namespace platform;

namespace {

constexpr std::u16string_view kBackupDatabase = u"\\GarvelData.bak";
constexpr std::u16string_view kBackupFiles = u"\\DATA Files";
// Present from the first replaced file until the database is written: the data folder may
// then be half replaced, and the kept files are the only whole copy of what was there.
constexpr std::u16string_view kUnfinishedMarker = u"\\Restore unfinished.txt";
constexpr std::string_view kMarkerText =
    "A restore from the storage card was cut short. The files of this folder are those it was "
    "replacing; \"motrix-cli restore --undo\" puts them back.\r\n";

FileStepHook& Hook() {
    static FileStepHook hook;
    return hook;
}

std::u16string Join(std::u16string_view a, std::u16string_view b) { return std::u16string(a) + std::u16string(b); }
std::u16string InFolder(std::u16string_view folder, std::u16string_view name) {
    return Join(folder, Join(u"\\", name));
}

std::u16string KeptDatabase() { return Join(kKeptFolder, u"\\Motrix.dat"); }
std::u16string KeptFiles() { return Join(kKeptFolder, u"\\Garvel Files"); }
std::u16string Marker() { return Join(kKeptFolder, kUnfinishedMarker); }

bool IsFile(std::u16string_view devicePath) {
    const auto status = GetFileStatus(devicePath);
    return status && !status->isFolder;
}

// One write of the work: the test hook first, then the atomic copy.
bool Copy(std::u16string_view from, std::u16string_view to, FileError& error) {
    if (Hook() && !Hook()(to)) {
        error = {FileErrorCode::Io};
        return false;
    }
    return CopyFile(from, to, false, &error);
}

bool Write(std::u16string_view to, const void* data, size_t size, FileError& error) {
    if (Hook() && !Hook()(to)) {
        error = {FileErrorCode::Io};
        return false;
    }
    return WriteWholeDeviceFile(to, data, size, &error);
}

// The files (not folders) of a device folder, in the order the file system lists them.
std::vector<std::u16string> FilesIn(std::u16string_view folder) {
    std::vector<std::u16string> names;
    for (const FoundFile& f : FindFiles(Join(folder, u"\\*.*"))) {
        if (!f.isFolder) names.push_back(f.name);
    }
    return names;
}

}  // namespace

FileStepHook SetFileStepHook(FileStepHook hook) {
    FileStepHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

std::u16string StorageBackupFolder() {
    if (!StorageCard()) return {};
    const std::u16string folder = Join(u"\\", Join(kStorageCardName, u"\\Vehicle Backup"));
    CreateFolder(folder);
    CreateFolder(Join(folder, kBackupFiles));
    return folder;
}

BackupReport BackupToCard(std::u16string_view folder, const COdometerDocument& document) {
    BackupReport report;
    const std::vector<uint8_t> bytes = StoreDocument(document);
    if (!Write(Join(folder, kBackupDatabase), bytes.data(), bytes.size(), report.error)) return report;
    report.written = true;
    const std::u16string copies = Join(folder, kBackupFiles);
    for (const std::u16string& name : FilesIn(kDataFolder)) {
        FileError error;
        if (Copy(InFolder(kDataFolder, name), InFolder(copies, name), error)) ++report.copied;
        else report.failed.push_back({name, error});
    }
    return report;
}

RestoreOpen CardRestore::Open() {
    const Resolved backup = ResolveDevicePath(Join(m_folder, kBackupDatabase));
    std::vector<uint8_t> bytes;
    if (backup.error || !ReadWholeFile(backup.path, bytes)) return RestoreOpen::NoBackup;
    COdometerDocument loaded;
    if (!LoadDocument(bytes, loaded, m_damage)) return RestoreOpen::Damaged;
    m_document = std::move(loaded);
    // A listing that finds nothing is a failed listing, as on the handheld; folders in it
    // count for the listing but are not copied.
    if (FindFiles(Join(m_folder, Join(kBackupFiles, u"\\*.*"))).empty()) return RestoreOpen::NoFiles;
    m_files = FilesIn(Join(m_folder, kBackupFiles));
    return RestoreOpen::Ready;
}

bool DatabaseDamaged() {
    const Resolved file = ResolveDevicePath(kDatabasePath);
    std::vector<uint8_t> bytes;
    if (file.error || !ReadWholeFile(file.path, bytes)) return false;
    COdometerDocument document;
    std::string error;
    return !LoadDocument(bytes, document, error);
}

bool DatabaseWritable() {
    File file;
    return file.Open(kDatabasePath, kWrite, Disposition::OpenExisting);
}

bool RestoreUnfinished() { return IsFile(Marker()); }

namespace {

// Deletes what the last restore kept; false (and the file that stayed) when one cannot go.
bool ClearKept(FileFailure& failure) {
    std::vector<std::u16string> kept = {KeptDatabase()};
    for (const std::u16string& name : FilesIn(KeptFiles())) kept.push_back(InFolder(KeptFiles(), name));
    for (const std::u16string& path : kept) {
        FileError error;
        if (IsFile(path) && !DeleteFile(path, &error)) {
            failure = {path, error};
            return false;
        }
    }
    return true;
}

}  // namespace

bool CardRestore::Keep() {
    CreateFolder(kKeptFolder);
    CreateFolder(KeptFiles());
    CreateFolder(kDataFolder);
    // After a restore that was cut short, what it kept is what was there before it and
    // stays; only files it had not kept yet are added. Otherwise what an earlier, finished
    // restore kept goes: an undo must not put back a file that this restore does not replace.
    const bool resuming = RestoreUnfinished();
    if (!resuming && !ClearKept(m_failure)) return false;
    auto keep = [&](const std::u16string& from, const std::u16string& to, std::u16string_view name) {
        if (resuming && IsFile(to)) return true;
        FileError error;
        if (Copy(from, to, error)) return true;
        m_failure = {std::u16string(name), error};
        return false;
    };
    bool kept = !IsFile(kDatabasePath) || keep(std::u16string(kDatabasePath), KeptDatabase(), u"Motrix.dat");
    for (size_t i = 0; kept && i < m_files.size(); ++i) {
        const std::u16string current = InFolder(kDataFolder, m_files[i]);
        if (!GetFileStatus(current)) m_added.push_back(m_files[i]);
        else kept = keep(current, InFolder(KeptFiles(), m_files[i]), m_files[i]);
    }
    FileError error;
    if (kept && !Write(Marker(), kMarkerText.data(), kMarkerText.size(), error)) {
        m_failure = {Marker(), error};
        kept = false;
    }
    // Nothing was replaced: copies of files that are still in place would only wait to be
    // put back over later work.
    if (!kept && !resuming) {
        FileFailure ignored;
        ClearKept(ignored);
    }
    return kept;
}

bool CardRestore::ReplaceFiles() {
    if (!Keep()) {
        m_keepFailed = true;
        return false;
    }
    const std::u16string copies = Join(m_folder, kBackupFiles);
    for (const std::u16string& name : m_files) {
        FileError error;
        if (!Copy(InFolder(copies, name), InFolder(kDataFolder, name), error)) {
            m_failure = {name, error};
            PutBack();
            return false;
        }
    }
    return true;
}

void CardRestore::PutBack() {
    const UndoReport undo = UndoRestore();
    m_putBackFailed = !undo.failed.empty();
    if (m_putBackFailed) return;  // the marker stays, and so do the added files: undo later
    for (const std::u16string& name : m_added) DeleteFile(InFolder(kDataFolder, name));
}

bool CardRestore::CommitDatabase(const COdometerDocument& document) {
    bool written = false;
    if (Hook() && !Hook()(kDatabasePath)) MessageBox(u"Error 100! Unable to open database. Contact Tripwell Support.");
    else written = SaveDatabase(document);
    if (written) DeleteFile(Marker());
    else PutBack();
    return written;
}

UndoReport UndoRestore() {
    UndoReport report;
    std::vector<std::pair<std::u16string, std::u16string>> toPutBack;  // kept copy, its place
    if (IsFile(KeptDatabase())) toPutBack.emplace_back(KeptDatabase(), std::u16string(kDatabasePath));
    for (const std::u16string& name : FilesIn(KeptFiles()))
        toPutBack.emplace_back(InFolder(KeptFiles(), name), InFolder(kDataFolder, name));
    report.found = !toPutBack.empty();
    for (const auto& [kept, place] : toPutBack) {
        FileError error;
        if (Copy(kept, place, error)) report.restored.push_back(place);
        else report.failed.push_back({place, error});
    }
    if (!report.failed.empty()) return report;
    for (const auto& [kept, place] : toPutBack) DeleteFile(kept);
    DeleteFile(Marker());
    return report;
}
