// Backup to the storage card and restore from it, without questions.
#include <cstdio>

#include "cli/cli_database.h"
#include "cli/commands.h"
#include "platform/files.h"
#include "platform/text.h"
#include "vehicles/backup_restore.h"

namespace cli {

namespace {

using platform::ToUtf8;

std::string Desktop(std::u16string_view devicePath) {
    const platform::Resolved r = platform::ResolveDevicePath(devicePath);
    return r.error ? ToUtf8(devicePath) : r.path.string();
}

bool FindCard(std::u16string& folder) {
    folder = StorageBackupFolder();
    if (folder.empty()) std::fprintf(stderr, "motrix-cli: no storage card (give --card DIR or insert a medium)\n");
    return !folder.empty();
}

void PrintFailures(const char* what, const std::vector<FileFailure>& failed) {
    for (const FileFailure& f : failed)
        std::fprintf(stderr, "motrix-cli: %s %s: %s\n", what, ToUtf8(f.name).c_str(),
                     ToUtf8(f.error.Description()).c_str());
}

int Backup(const std::vector<std::string>& args) {
    if (!args.empty()) return kUsageError;
    // The database as the dashboard would hold it; a damaged one is not backed up over a good backup.
    COdometerDocument document;
    if (platform::GetFileStatus(kDatabasePath) && !ReadDatabase(DeviceDatabaseFile(), document)) return kFailure;
    std::u16string folder;
    if (!FindCard(folder)) return kFailure;
    const BackupReport report = BackupToCard(folder, document);
    if (!report.written) {
        std::fprintf(stderr, "motrix-cli: cannot write %s: %s\n", Desktop(folder + u"\\GarvelData.bak").c_str(),
                     ToUtf8(report.error.Description()).c_str());
        return kFailure;
    }
    PrintFailures("cannot copy", report.failed);
    std::printf("backed up %zu vehicles and %d files to %s\n", document.Vehicles.size(), report.copied,
                Desktop(folder).c_str());
    return report.failed.empty() ? kOk : kFailure;
}

int Undo() {
    const UndoReport report = UndoRestore();
    if (!report.found) {
        std::fprintf(stderr, "motrix-cli: nothing to undo: %s holds no kept files\n", Desktop(kKeptFolder).c_str());
        return kFailure;
    }
    for (const std::u16string& place : report.restored) std::printf("put back %s\n", Desktop(place).c_str());
    PrintFailures("cannot put back", report.failed);
    return report.failed.empty() ? kOk : kFailure;
}

int Restore(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--undo") return Undo();
    if (!args.empty()) return kUsageError;
    std::u16string folder;
    if (!FindCard(folder)) return kFailure;
    CardRestore restore(folder);
    const std::string backup = Desktop(folder + u"\\GarvelData.bak");
    switch (restore.Open()) {
    case RestoreOpen::NoBackup:
        std::fprintf(stderr, "motrix-cli: cannot read %s; nothing changed\n", backup.c_str());
        return kFailure;
    case RestoreOpen::Damaged:
        std::fprintf(stderr, "motrix-cli: %s is damaged: %s; nothing changed\n", backup.c_str(),
                     restore.Damage().c_str());
        return kFailure;
    case RestoreOpen::NoFiles:
        std::fprintf(stderr, "motrix-cli: %s lists no files; nothing changed\n",
                     Desktop(folder + u"\\DATA Files").c_str());
        return kFailure;
    case RestoreOpen::Ready: break;
    }
    const std::string kept = Desktop(kKeptFolder);
    if (!restore.ReplaceFiles()) {
        const FileFailure& f = restore.Failure();
        std::fprintf(stderr, "motrix-cli: cannot %s %s: %s; %s\n", restore.KeepFailed() ? "keep" : "copy",
                     ToUtf8(f.name).c_str(), ToUtf8(f.error.Description()).c_str(),
                     restore.KeepFailed() ? "nothing changed"
                     : restore.PutBackFailed()
                         ? ("what was replaced is kept in " + kept + "; run restore --undo").c_str()
                         : "every file was put back");
        return kFailure;
    }
    // SaveDatabase tells its own failure on standard error; the data files are put back then.
    if (!restore.CommitDatabase(restore.Document())) return kFailure;
    std::printf("restored %zu vehicles and %zu files; what was replaced is kept in %s\n",
                restore.Document().Vehicles.size(), restore.Files().size(), kept.c_str());
    return kOk;
}

}  // namespace

extern const std::vector<Command> kBackupCommands = {
    {"backup", "backup", "back up the database and every data file to the storage card", Backup},
    {"restore", "restore [--undo]", "restore them from the card (--undo: put back what the last restore replaced)",
     Restore},
};

}  // namespace cli
