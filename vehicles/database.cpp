#include "vehicles/database.h"

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text.h"

using namespace platform;

std::vector<uint8_t> StoreDocument(const COdometerDocument& document) {
    ArchiveWriter archive;
    document.Serialize(archive);
    return archive.TakeBytes();
}

bool LoadDocument(std::span<const uint8_t> bytes, COdometerDocument& document, std::string& error) {
    ArchiveReader archive(bytes);
    // Bytes after a whole document are no part of it: the file is damaged, and a save
    // that dropped them silently would lose whatever they were.
    const bool read = document.Serialize(archive);
    if (read && !archive.AtEnd())
        archive.Fail(std::to_string(archive.Remaining()) + " bytes follow the end of the document");
    if (!read || !archive.Ok()) {
        error = archive.Error();
        return false;
    }
    return true;
}

bool SaveDatabase(const COdometerDocument& document) {
    const std::vector<uint8_t> bytes = StoreDocument(document);
    if (!WriteWholeDeviceFile(kDatabasePath, bytes.data(), bytes.size())) {
        MessageBox(u"Error 100! Unable to open database. Contact Tripwell Support.");
        return false;
    }
    return true;
}

namespace {

// Keeps the damaged file under the first free name "<name>.damaged", "<name>.damaged2" ...
// unless one with the same bytes is already there. It is kept as a second name of the
// same file where it can be, so that even a full disk cannot stop it.
std::u16string KeepDamagedCopy(std::u16string_view devicePath, const std::vector<uint8_t>& bytes) {
    for (int n = 1; n < 1000; ++n) {
        const std::u16string name = std::u16string(devicePath) + (n == 1 ? u".damaged" : Format(u".damaged%d", n));
        const Resolved kept = ResolveDevicePath(name);
        if (kept.error) return {};
        std::vector<uint8_t> existing;
        if (ReadWholeFile(kept.path, existing)) {
            if (existing == bytes) return name;
            continue;
        }
        FileError error;
        if (LinkOrCopyFile(devicePath, name, &error)) return name;
        if (error.code != FileErrorCode::AlreadyExists) return {};
    }
    return {};
}

}  // namespace

LoadOutcome LoadDatabase(COdometerDocument& document, std::u16string_view devicePath) {
    const Resolved file = ResolveDevicePath(devicePath);
    std::vector<uint8_t> bytes;
    if (file.error || !ReadWholeFile(file.path, bytes)) {
        MessageBox(u"ERROR 102 ! Unable to open database");
        return LoadOutcome::CannotOpen;
    }
    COdometerDocument loaded;
    std::string error;
    if (!LoadDocument(bytes, loaded, error)) {
        // Every refresh rereads the file; the same damage is told once, not at each refresh.
        static std::pair<std::filesystem::path, std::vector<uint8_t>> lastReported;
        if (lastReported.first == file.path && lastReported.second == bytes) return LoadOutcome::Damaged;
        lastReported = {file.path, bytes};
        const std::u16string kept = KeepDamagedCopy(devicePath, bytes);
        MessageBox(kept.empty()
                       ? Format(u"The database %s is damaged (%s) and was not loaded. Keep a copy of it before you "
                                u"make any change: the next save writes over it.",
                                devicePath, FromUtf8(error))
                       : Format(u"The database %s is damaged (%s) and was not loaded. A copy of it was kept as %s.",
                                devicePath, FromUtf8(error), kept),
                   u"Motrix", MB_OK | MB_ICONEXCLAMATION);
        return LoadOutcome::Damaged;
    }
    document.DeleteContents();
    document.Vehicles = std::move(loaded.Vehicles);
    document.AddedRepairTypes = std::move(loaded.AddedRepairTypes);
    return LoadOutcome::Loaded;
}

LoadOutcome LoadDatabaseIfChanged(COdometerDocument& document, std::optional<FileIdentity>& loadedFrom, bool& reread) {
    const std::optional<FileIdentity> before = GetFileIdentity(kDatabasePath);
    reread = !before || before != loadedFrom;
    if (!reread) return LoadOutcome::Loaded;
    loadedFrom.reset();
    const LoadOutcome outcome = LoadDatabase(document);
    // Kept only when the file read is the one looked at before: a file replaced meanwhile is
    // read again at the next load.
    if (outcome == LoadOutcome::Loaded && before == GetFileIdentity(kDatabasePath)) loadedFrom = before;
    return outcome;
}

bool DatabaseExists() { return GetFileStatus(kDatabasePath).has_value(); }
