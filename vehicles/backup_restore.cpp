#include "vehicles/backup_restore.h"

#include "platform/text.h"
#include "vehicles/database.h"

using namespace platform;
using namespace steps;

namespace {

// The record of the restore at work; while it stands the data folder may be half replaced.
constexpr std::u16string_view kUnfinishedRecord = u"\\Restore unfinished.txt";
// The record of the last restore that finished, for an undo the user asks for later.
constexpr std::u16string_view kLastRecord = u"\\Last restore.txt";

std::u16string KeptDatabase() { return Join(kKeptFolder, u"\\Motrix.dat"); }
// The kept copy of the logs' folder carries the folder's own name.
std::u16string KeptFiles() { return InFolder(kKeptFolder, kLogFolder.substr(kLogFolder.rfind(u'\\') + 1)); }
std::u16string Marker() { return Join(kKeptFolder, kUnfinishedRecord); }
std::u16string LastRecord() { return Join(kKeptFolder, kLastRecord); }

std::u16string PlaceOf(const RestoredFile& f) {
    return f.database ? DatabaseDevicePath() : InFolder(kDataFolder, f.name);
}
std::u16string KeptCopyOf(const RestoredFile& f) { return f.database ? KeptDatabase() : InFolder(KeptFiles(), f.name); }

// The digest of a device file: none when there is no file; false when it cannot be read.
bool CurrentDigest(std::u16string_view path, std::optional<FileDigest>& digest, FileError& error,
                   Digester digestOf = DigestOf) {
    digest.reset();
    const auto status = GetFileStatus(path);
    if (!status) return true;
    if (status->isFolder) {
        error = {FileErrorCode::AccessDenied};
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!Read(path, bytes, error)) return false;
    digest = digestOf(bytes);
    return true;
}

// A file that exists must open for writing to be replaced; one that does not may be added.
// A link is not replaced: the copy would go into the file it leads to, which is not the one named.
bool Writable(std::u16string_view path, FileError& error) {
    const Resolved r = ResolveDevicePath(path);
    std::error_code ec;
    if (r.error || std::filesystem::is_symlink(r.path, ec)) {
        error = r.error ? r.error : FileError{FileErrorCode::AccessDenied};
        return false;
    }
    if (!GetFileStatus(path)) return true;
    File file;
    if (file.Open(path, kWrite, Disposition::OpenExisting)) return true;
    error = file.LastError();
    return false;
}

// Deletes the kept copies and the records, the marker last; what cannot go stays.
void ClearKept() {
    FileError ignored;
    for (const FoundFile& f : FindFiles(Join(KeptFiles(), u"\\*.*")))
        if (!f.isFolder) Delete(InFolder(KeptFiles(), f.name), ignored);
    for (const std::u16string& path : {KeptDatabase(), LastRecord(), Marker()})
        if (IsFile(path)) Delete(path, ignored);
}

}  // namespace

std::u16string DatabaseDevicePath() { return Join(u"\\", kDatabasePath); }

RestoreOpen CardRestore::Open() {
    if (RestoreUnfinished()) return RestoreOpen::Unfinished;
    std::vector<uint8_t> bytes;
    FileError error;
    if (!Read(Join(m_folder, kBackupDatabase), bytes, error)) return RestoreOpen::NoBackup;
    COdometerDocument loaded;
    if (!LoadDocument(bytes, loaded, m_damage)) return RestoreOpen::Damaged;
    m_document = std::move(loaded);
    if (!IsFolder(Join(m_folder, kBackupFiles))) return RestoreOpen::NoFiles;
    if (const auto missing = MissingFromSet(m_folder)) {
        m_damage = ToUtf8(*missing);
        return RestoreOpen::Incomplete;
    }
    // A backup of an empty data folder holds the database alone, and restores it.
    for (const FoundFile& f : FindFiles(Join(m_folder, Join(kBackupFiles, u"\\*.*")), &m_skippedLinks))
        if (!f.isFolder && !IsWriterTemporary(f.name)) m_files.push_back(f.name);
    return RestoreOpen::Ready;
}

bool DatabaseDamaged() {
    std::vector<uint8_t> bytes;
    FileError error;
    if (!Read(kDatabasePath, bytes, error)) return false;
    COdometerDocument document;
    std::string damage;
    return !LoadDocument(bytes, document, damage);
}

bool DatabaseWritable() {
    File file;
    return file.Open(kDatabasePath, kWrite, Disposition::OpenExisting);
}

bool RestoreUnfinished() { return IsFile(Marker()); }

// The files the restore changes, each with its digest before and after. A file of the card
// that cannot be read, or whose place cannot be written, is left out and named; one that
// the data folder already holds as the backup has it needs no copy.
bool CardRestore::Plan(std::vector<RestoredFile>& plan) {
    FileError error;
    std::optional<FileDigest> database;
    if (!Writable(kDatabasePath, error) || !CurrentDigest(kDatabasePath, database, error)) {
        m_failure = {DatabaseDevicePath(), error};
        m_databaseRefused = true;
        return false;
    }
    plan.push_back({true, u"Motrix.dat", database, DigestOf(StoreDocument(m_document))});
    std::vector<std::u16string> restorable;
    for (const std::u16string& name : m_files) {
        const std::u16string place = InFolder(kDataFolder, name);
        std::vector<uint8_t> bytes;
        std::optional<FileDigest> before;
        if (!Read(InFolder(Join(m_folder, kBackupFiles), name), bytes, error) || !Writable(place, error) ||
            !CurrentDigest(place, before, error)) {
            m_notRestored.push_back({name, error});
            continue;
        }
        restorable.push_back(name);
        if (const FileDigest after = DigestOf(bytes); before != after) plan.push_back({false, name, before, after});
    }
    m_files = std::move(restorable);
    return true;
}

// Writes the record, then keeps every file that will be replaced under a second name (which
// the replacement, a new file renamed in, leaves with the old bytes). What an earlier
// restore kept goes once this record stands: the undo only ever follows the last record.
bool CardRestore::Keep(const std::vector<RestoredFile>& plan) {
    CreateFolder(kKeptFolder);
    CreateFolder(KeptFiles());
    CreateFolder(kDataFolder);
    const std::string record = FormatRestoreRecord(plan);
    FileError error;
    if (!Write(Marker(), std::vector<uint8_t>(record.begin(), record.end()), error)) {
        m_failure = {Marker(), error};
        return false;
    }
    FileError ignored;
    if (IsFile(LastRecord())) Delete(LastRecord(), ignored);
    for (const FoundFile& f : FindFiles(Join(KeptFiles(), u"\\*.*")))
        if (!f.isFolder) Delete(InFolder(KeptFiles(), f.name), ignored);
    if (IsFile(KeptDatabase())) Delete(KeptDatabase(), ignored);
    for (const RestoredFile& f : plan) {
        if (f.before && !steps::Keep(PlaceOf(f), KeptCopyOf(f), error)) {
            m_failure = {f.name, error};
            ClearKept();  // nothing was replaced yet
            return false;
        }
    }
    // The kept names are on the disk before the first file is replaced.
    FlushFolder(KeptFiles());
    FlushFolder(kKeptFolder);
    return true;
}

bool CardRestore::ReplaceFiles() {
    std::vector<RestoredFile> plan;
    if (!Plan(plan) || !Keep(plan)) return false;
    const std::u16string copies = Join(m_folder, kBackupFiles);
    RemoveWriteLeftovers(kDataFolder);
    for (const RestoredFile& f : plan) {
        CopyReport copy;
        if (f.database || CopyInto(InFolder(copies, f.name), PlaceOf(f), FolderUse::Batch, copy)) continue;
        m_notRestored.push_back({f.name, copy.error});
        std::erase(m_files, f.name);
    }
    // The restored names are on the disk before the record says the restore finished.
    FlushFolder(kDataFolder);
    return true;
}

bool CardRestore::CommitDatabase(const COdometerDocument& document) {
    FileError error;
    if (!Write(kDatabasePath, StoreDocument(document), error)) {
        m_failure = {DatabaseDevicePath(), error};
        m_putBackFailed = !UndoRestore().failed.empty();
        return false;
    }
    // The restore is complete; its record stays for an undo the user may ask for.
    Replace(Marker(), LastRecord(), error);
    return true;
}

UndoReport UndoRestore() {
    UndoReport report;
    const std::u16string recordPath = RestoreUnfinished() ? Marker() : LastRecord();
    std::vector<uint8_t> bytes;
    FileError error;
    if (!IsFile(recordPath)) return report;
    report.found = true;
    std::vector<RestoredFile> files;
    Digester digestOf = DigestOf;
    if (!Read(recordPath, bytes, error) || !ParseRestoreRecord(bytes, files, &digestOf)) {
        report.readable = false;
        report.failed.push_back({recordPath, error});
        return report;
    }
    for (const RestoredFile& f : files) {
        const std::u16string place = PlaceOf(f);
        std::optional<FileDigest> now;
        if (!CurrentDigest(place, now, error, digestOf)) {
            report.failed.push_back({place, error});
        } else if (now == f.before) {
            // Never replaced, or put back already.
        } else if (now != f.after) {
            report.changed.push_back(place);
        } else if (!f.before) {
            if (Delete(place, error)) report.removed.push_back(place);
            else report.failed.push_back({place, error});
        } else {
            std::vector<uint8_t> kept;
            if (!Read(KeptCopyOf(f), kept, error) || digestOf(kept) != *f.before) {
                if (!error) error = {FileErrorCode::NotFound};
                report.failed.push_back({place, error});
            } else if (Write(place, kept, error)) {
                report.restored.push_back(place);
            } else {
                report.failed.push_back({place, error});
            }
        }
        error = {};
    }
    if (report.failed.empty()) ClearKept();
    return report;
}
