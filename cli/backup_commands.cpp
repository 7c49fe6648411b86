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

// A device path as the desktop path it resolves to, for messages; when it cannot be resolved, the
// device path itself is shown in UTF-8, so a message always names something.
std::string Desktop(std::u16string_view devicePath) {
    const platform::Resolved r = platform::ResolveDevicePath(devicePath);
    return r.error ? ToUtf8(devicePath) : r.path.string();
}

// The platform's description without its closing full stop, to go inside a line.
std::string Reason(const platform::FileError& error) {
    std::string text = ToUtf8(error.Description());
    // Only one final '.' is dropped, so the text can be followed by ':' or ';' in the same line; a
    // description without one is kept whole.
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// Fills `folder` with the card's backup folder. An empty result means there is no card: the
// message names the card's path when the platform knows one, and otherwise asks for --card.
bool FindCard(std::u16string& folder) {
    folder = StorageBackupFolder();
    if (!folder.empty()) return true;
    if (const auto& card = platform::StorageCard())
        std::fprintf(stderr, "motrix-cli: no storage card at %s\n", card->c_str());
    else std::fprintf(stderr, "motrix-cli: no storage card (give --card DIR or insert a medium)\n");
    return false;
}

// One line on standard error for each file left out; an empty list prints nothing.
void PrintFailures(const char* what, const std::vector<FileFailure>& failed) {
    for (const FileFailure& f : failed)
        std::fprintf(stderr, "motrix-cli: %s %s: %s\n", what, ToUtf8(f.name).c_str(), Reason(f.error).c_str());
}

// One line on standard error for each skipped link; an empty list prints nothing.
void PrintLinks(const char* what, const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names) std::fprintf(stderr, "motrix-cli: %s %s\n", what, ToUtf8(name).c_str());
}

// Only a lone "--force" is accepted, so "backup --force x" or "backup x" is a usage error (2). The
// database is checked and read before the card is looked for, so a bad database is reported even
// when no card is present.
int Backup(const std::vector<std::string>& args) {
    const bool force = args.size() == 1 && args[0] == "--force";
    if (!args.empty() && !force) return kUsageError;
    // The database as the dashboard would hold it; a missing or damaged one is not backed
    // up over a good backup.
    const std::filesystem::path database = DeviceDatabaseFile();
    if (!DatabaseExists()) {
        std::fprintf(stderr, "motrix-cli: no database at %s; nothing backed up\n", database.c_str());
        return kFailure;
    }
    COdometerDocument document;
    if (!ReadDatabase(database, document)) return kFailure;
    std::u16string folder;
    if (!FindCard(folder)) return kFailure;
    // `held` is empty when the backup's count cannot be told, and the backup then goes ahead. For
    // example, a database of 0 vehicles over a backup holding 3 fails without --force and proceeds
    // with it; a database of 1 or more always proceeds.
    if (const auto held = BackedUpVehicles(folder); document.Vehicles.empty() && held && *held > 0 && !force) {
        std::fprintf(stderr,
                     "motrix-cli: the backup in %s holds %zu vehicles and the database none; nothing backed up "
                     "(backup --force replaces it)\n",
                     Desktop(folder).c_str(), *held);
        return kFailure;
    }
    const BackupReport report = BackupToCard(folder, document);
    if (!report.written) {
        std::fprintf(stderr, "motrix-cli: cannot write %s: %s; the backup on the card is unchanged\n",
                     Desktop(report.failure.name).c_str(), Reason(report.failure.error).c_str());
        return kFailure;
    }
    // A backup that was written but left files or links out still reports what it copied. It exits
    // with 1, so a script can tell that it was partial.
    PrintFailures("left out", report.leftOut);
    PrintLinks("left out a link that leads off the device:", report.skippedLinks);
    std::printf("backed up %zu vehicles and %d files to %s\n", document.Vehicles.size(), report.copied,
                Desktop(folder).c_str());
    return report.leftOut.empty() && report.skippedLinks.empty() ? kOk : kFailure;
}

// Restore --undo: the record of the last restore is read from kKeptFolder. A missing record and an
// unreadable one are told apart before anything is put back.
int Undo() {
    const UndoReport report = UndoRestore();
    if (!report.found) {
        std::fprintf(stderr, "motrix-cli: nothing to undo: %s holds no record of a restore\n",
                     Desktop(kKeptFolder).c_str());
        return kFailure;
    }
    if (!report.readable) {
        std::fprintf(stderr, "motrix-cli: %s is not a record of a restore; nothing was put back\n",
                     Desktop(report.failed.front().name).c_str());
        return kFailure;
    }
    for (const std::u16string& place : report.restored) std::printf("put back %s\n", Desktop(place).c_str());
    for (const std::u16string& place : report.removed) std::printf("removed %s\n", Desktop(place).c_str());
    // Places changed since the restore are left alone and only listed. Only entries in `failed`
    // make the exit status 1.
    for (const std::u16string& place : report.changed)
        std::printf("left %s: changed since the restore\n", Desktop(place).c_str());
    for (const FileFailure& f : report.failed)
        std::fprintf(stderr, "motrix-cli: cannot put back %s: %s\n", Desktop(f.name).c_str(), Reason(f.error).c_str());
    return report.failed.empty() ? kOk : kFailure;
}

// A lone "--undo" goes to Undo, and any other argument is a usage error. A restore runs Open, then
// ReplaceFiles, then CommitDatabase, in that order, and stops at the first failure.
int Restore(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--undo") return Undo();
    if (!args.empty()) return kUsageError;
    std::u16string folder;
    if (!FindCard(folder)) return kFailure;
    CardRestore restore(folder);
    // Built once, because two of the Open outcomes below name this file.
    const std::string backup = Desktop(folder + u"\\GarvelData.bak");
    // Every outcome but Ready returns 1 before ReplaceFiles, so nothing on the device has been
    // touched yet.
    switch (restore.Open()) {
    case RestoreOpen::Unfinished:
        std::fprintf(stderr,
                     "motrix-cli: the last restore did not finish; run restore --undo first; nothing changed\n");
        return kFailure;
    case RestoreOpen::NoBackup:
        std::fprintf(stderr, "motrix-cli: cannot read %s; nothing changed\n", backup.c_str());
        return kFailure;
    case RestoreOpen::Damaged:
        std::fprintf(stderr, "motrix-cli: %s is damaged: %s; nothing changed\n", backup.c_str(),
                     restore.Damage().c_str());
        return kFailure;
    case RestoreOpen::Incomplete:
        std::fprintf(stderr,
                     "motrix-cli: the backup in %s is incomplete: %s is missing or cut short; nothing changed\n",
                     Desktop(folder).c_str(), restore.Damage().c_str());
        return kFailure;
    case RestoreOpen::NoFiles:
        std::fprintf(stderr, "motrix-cli: %s is not a folder; nothing changed\n",
                     Desktop(folder + u"\\DATA Files").c_str());
        return kFailure;
    case RestoreOpen::Ready: break;
    }
    const std::string kept = Desktop(kKeptFolder);
    // DatabaseRefused picks the verb: "write" when the database could not be written, and "keep"
    // when a file being replaced could not be kept.
    if (!restore.ReplaceFiles()) {
        const FileFailure& f = restore.Failure();
        std::fprintf(stderr, "motrix-cli: cannot %s %s: %s; nothing changed\n",
                     restore.DatabaseRefused() ? "write" : "keep", Desktop(f.name).c_str(), Reason(f.error).c_str());
        return kFailure;
    }
    // The database goes last, from the document Open read. If it cannot be written, the files were
    // put back unless PutBackFailed, and then the replaced ones stay in the kept folder for
    // restore --undo.
    if (!restore.CommitDatabase(restore.Document())) {
        const FileFailure& f = restore.Failure();
        std::fprintf(stderr, "motrix-cli: cannot write %s: %s; %s\n", Desktop(f.name).c_str(), Reason(f.error).c_str(),
                     restore.PutBackFailed() ? ("what was replaced is kept in " + kept + "; run restore --undo").c_str()
                                             : "every file was put back");
        return kFailure;
    }
    PrintFailures("not restored", restore.NotRestored());
    PrintLinks("not restored a link that leads off the card:", restore.SkippedLinks());
    std::printf("restored %zu vehicles and %zu files; what was replaced is kept in %s\n",
                restore.Document().Vehicles.size(), restore.Files().size(), kept.c_str());
    // As with backup, a restore that skipped files or links exits with 1 even though it finished.
    return restore.NotRestored().empty() && restore.SkippedLinks().empty() ? kOk : kFailure;
}

}  // namespace

// Each entry gives the name, usage line, summary and handler. Commands() appends these two after
// every other group.
extern const std::vector<Command> kBackupCommands = {
    {"backup", "backup [--force]",
     "back up the database and every data file to the storage card (--force: even a database of no vehicles over a "
     "backup of some)",
     Backup},
    {"restore", "restore [--undo]", "restore them from the card (--undo: undo the last restore)", Restore},
};

}  // namespace cli
