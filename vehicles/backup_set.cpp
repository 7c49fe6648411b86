#include "vehicles/backup_set.h"

#include <algorithm>
#include <unordered_set>

#include "platform/text.h"
#include "vehicles/database.h"
#include "vehicles/file_steps.h"

using namespace platform;
using namespace steps;

namespace {

constexpr std::string_view kContentsHeader =
    "Motrix backup set: the files below, with their sizes in bytes, make the whole backup.\r\n";
constexpr std::u16string_view kNewSet = u".new";
constexpr std::u16string_view kOldSet = u".old";

// One line of the list: the file's path in the set, a tab, its size.
std::string ContentsLine(std::u16string_view path, size_t size) {
    return ToUtf8(path) + "\t" + std::to_string(size) + "\r\n";
}

struct Listed {
    std::u16string path;  // in the set: "GarvelData.bak" or "DATA Files\<name>"
    int64_t size = 0;
};
std::vector<Listed> ParseContents(const std::vector<uint8_t>& bytes) {
    std::vector<Listed> listed;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t at = text.find('\n');
    while (at != std::string_view::npos && at + 1 < text.size()) {
        const size_t end = text.find('\n', at + 1);
        std::string_view line = text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (const size_t tab = line.rfind('\t'); tab != std::string_view::npos)
            listed.push_back({FromUtf8(line.substr(0, tab)), std::atoll(std::string(line.substr(tab + 1)).c_str())});
        at = end;
    }
    return listed;
}

// A file name in one case, so that names equal without regard to case are one key.
std::u16string Folded(std::u16string_view name) {
    std::u16string folded(name);
    std::ranges::transform(folded, folded.begin(), FoldCase);
    return folded;
}

// Writes the new set in `set`; false with the failure at the first file the card refuses.
bool WriteSet(std::u16string_view set, std::u16string_view old, const COdometerDocument& document,
              BackupReport& report) {
    FileError error;
    auto fail = [&](std::u16string_view path) {
        report.failure = {std::u16string(path), error};
        return false;
    };
    const std::u16string copies = Join(set, kBackupFiles);
    if (!CreateFolder(set, &error)) return fail(set);
    if (!CreateFolder(copies, &error)) return fail(copies);
    std::string contents(kContentsHeader);
    const std::vector<uint8_t> database = StoreDocument(document);
    if (!Write(Join(set, kBackupDatabase), database, error)) return fail(Join(set, kBackupDatabase));
    contents += ContentsLine(kBackupDatabase.substr(1), database.size());

    std::unordered_set<std::u16string> inSet;  // folded
    for (const FoundFile& f : FindFiles(Join(kDataFolder, u"\\*.*"), &report.skippedLinks)) {
        if (f.isFolder || IsWriterTemporary(f.name)) continue;
        const std::u16string to = InFolder(copies, f.name);
        CopyReport copy;
        if (!CopyInto(InFolder(kDataFolder, f.name), to, FolderUse::OwnBatch, copy)) {
            error = copy.error;
            if (!copy.sourceFailed) return fail(to);
            report.leftOut.push_back({f.name, error});
            continue;
        }
        contents += ContentsLine(InFolder(kBackupFiles.substr(1), f.name), static_cast<size_t>(copy.size));
        inSet.insert(Folded(f.name));
        ++report.copied;
    }
    // What the old set holds of files the device no longer has (or could not give) stays.
    for (const FoundFile& f : FindFiles(Join(old, Join(kBackupFiles, u"\\*.*")))) {
        if (f.isFolder || IsWriterTemporary(f.name) || inSet.contains(Folded(f.name))) continue;
        const std::u16string to = InFolder(copies, f.name);
        CopyReport copy;
        if (!CopyInto(InFolder(Join(old, kBackupFiles), f.name), to, FolderUse::OwnBatch, copy)) {
            error = copy.error;
            return fail(to);
        }
        contents += ContentsLine(InFolder(kBackupFiles.substr(1), f.name), static_cast<size_t>(copy.size));
    }
    // The copies' names are on the card before the list that makes them a set.
    FlushFolder(copies);
    const std::u16string list = Join(set, kBackupContents);
    if (!Write(list, std::vector<uint8_t>(contents.begin(), contents.end()), error)) return fail(list);
    return true;
}

void RemoveIfThere(std::u16string_view path) {
    FileError ignored;
    if (GetFileStatus(path)) RemoveTree(path, ignored);
}

}  // namespace

std::u16string StorageBackupFolder() {
    if (!StorageCard() || !IsFolder(Join(u"\\", kStorageCardName))) return {};
    const std::u16string folder = Join(u"\\", Join(kStorageCardName, u"\\Vehicle Backup"));
    const std::u16string newSet = Join(folder, kNewSet), oldSet = Join(folder, kOldSet);
    // A backup killed between its two renames left no set in place: the new one, when its
    // list says it is whole, else the old one goes back.
    FileError ignored;
    if (!GetFileStatus(folder)) {
        if (IsFile(Join(newSet, kBackupContents))) Rename(newSet, folder, ignored);
        else if (IsFolder(oldSet)) Rename(oldSet, folder, ignored);
    }
    if (IsFolder(folder)) {
        RemoveIfThere(newSet);
        RemoveIfThere(oldSet);
    }
    CreateFolder(folder);
    CreateFolder(Join(folder, kBackupFiles));
    return folder;
}

BackupReport BackupToCard(std::u16string_view folder, const COdometerDocument& document) {
    BackupReport report;
    const std::u16string newSet = Join(folder, kNewSet), oldSet = Join(folder, kOldSet);
    RemoveIfThere(newSet);
    RemoveIfThere(oldSet);
    if (!WriteSet(newSet, folder, document, report)) {
        RemoveIfThere(newSet);
        return report;
    }
    FileError error;
    if (GetFileStatus(folder) && !Rename(folder, oldSet, error)) {
        report.failure = {std::u16string(folder), error};
        RemoveIfThere(newSet);
        return report;
    }
    if (!Rename(newSet, folder, error)) {
        // The old set goes back; the next StorageBackupFolder does it if this cannot.
        report.failure = {std::u16string(folder), error};
        if (Rename(oldSet, folder, error)) RemoveIfThere(newSet);
        return report;
    }
    report.written = true;
    RemoveIfThere(oldSet);
    return report;
}

std::optional<size_t> BackedUpVehicles(std::u16string_view folder) {
    std::vector<uint8_t> bytes;
    FileError error;
    if (!Read(Join(folder, kBackupDatabase), bytes, error)) return std::nullopt;
    COdometerDocument document;
    std::string damage;
    if (!LoadDocument(bytes, document, damage)) return std::nullopt;
    return document.Vehicles.size();
}

std::optional<std::u16string> MissingFromSet(std::u16string_view folder) {
    std::vector<uint8_t> bytes;
    FileError error;
    if (!Read(Join(folder, kBackupContents), bytes, error)) return std::nullopt;
    const std::vector<Listed> listed = ParseContents(bytes);
    for (const Listed& file : listed) {
        if (file.path != kBackupDatabase.substr(1)) continue;
        const auto status = GetFileStatus(Join(folder, kBackupDatabase));
        if (status && status->size != file.size) return std::nullopt;
    }
    for (const Listed& file : listed) {
        const auto status = GetFileStatus(InFolder(folder, file.path));
        if (!status || status->isFolder || status->size != file.size) return file.path;
    }
    return std::nullopt;
}
