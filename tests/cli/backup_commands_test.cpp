/*
 * Runs the motrix-cli backup and restore commands between a device folder and a card folder from
 * the WithCard fixture, and judges each run by its exit status, its standard output and error, and
 * snapshots of the files on both sides. A backup copies the database to GarvelData.bak byte for
 * byte. A restore brings a backup back and keeps what it replaced, so that restore --undo can put
 * it back. Refused commands must leave the device, the card and the kept folder as they were. A
 * restore that cannot copy some entries names them and restores the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>

#include "support/backup_card.h"
#include "support/cli_run.h"

namespace {

using testing_support::Bytes;
using testing_support::Document;
using testing_support::ReadBytes;
using testing_support::Snapshot;
using testing_support::TakeSnapshot;
using testing_support::WriteBytes;

// Device data files used by several tests; the Ford file's name reappears in the undo test's
// expected lines, so renaming it here changes them.
const Snapshot kDeviceFiles = {{"1999 Ford - PFord.veh", Bytes("ford, on the device")},
                               {"notes.txt", Bytes("only on the device")}};

class BackupCommands : public testing_support::WithCard<> {
protected:
    // Every command names the fixture's card folder with --card, so no removable medium is
    // searched for; when err is given, it receives the command's standard error.
    CliResult Run(const std::string& command, std::string* err = nullptr) {
        return RunCli(Device(), "--card '" + Card().string() + "' " + command, err);
    }
};

TEST_F(BackupCommands, BackupThenRestoreBringsBackTheDataAndUndoPutsBackWhatItReplaced) {
    std::filesystem::create_directories(Card());
    // Two vehicles and the two kDeviceFiles give the 2 vehicles and 2 files of the backup message.
    WriteDeviceData(Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"}), kDeviceFiles);
    const Snapshot backedUp = DeviceData();
    const CliResult backup = Run("backup");
    ASSERT_EQ(backup.status, 0);
    EXPECT_EQ(backup.out, "backed up 2 vehicles and 2 files to " + Backup().string() + "\n");
    EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), ReadBytes(Database()));

    // Changes the database and the Ford file after the backup, so the restore has something to
    // replace and the undo has something to put back.
    WriteDeviceData(Document({{2010, u"Audi"}}), {{"1999 Ford - PFord.veh", Bytes("ford, later")}});
    // What the device holds before the restore; the undo must bring exactly this back.
    const Snapshot later = DeviceData();
    const CliResult restore = Run("restore");
    ASSERT_EQ(restore.status, 0);
    EXPECT_EQ(restore.out, "restored 2 vehicles and 2 files; what was replaced is kept in " + Kept().string() + "\n");
    EXPECT_EQ(DeviceData(), backedUp);

    const CliResult undo = Run("restore --undo");
    ASSERT_EQ(undo.status, 0);
    // One line per file put back, the logs in the order the kept folder lists them.
    std::vector<std::string> lines;
    // Splits the output at each newline: at starts at 0 and moves past each newline found, and any
    // text after the last newline is dropped.
    for (size_t at = 0, end; (end = undo.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(undo.out.substr(at, end - at));
    // The database line must come first as printed; only the lines after it are sorted, so their
    // order does not matter.
    std::sort(lines.begin() + 1, lines.end());
    // notes.txt was as the backup has it: the restore did not touch it.
    EXPECT_EQ(lines, (std::vector<std::string>{"put back " + Database().string(),
                                               "put back " + (DataFolder() / "1999 Ford - PFord.veh").string()}));
    EXPECT_EQ(DeviceData(), later);
    std::string err;
    // A second undo fails with exit 1, because the kept folder no longer holds a record of a
    // restore.
    EXPECT_EQ(Run("restore --undo", &err).status, 1);
    EXPECT_EQ(err, "motrix-cli: nothing to undo: " + Kept().string() + " holds no record of a restore\n");
}

// Each case must fail with exit 1, print its error fragment, and leave the device unchanged with
// no kept folder created.
TEST_F(BackupCommands, RefusalsChangeNothing) {
    using Prepare = void (*)(const std::filesystem::path& backup);
    struct Case {
        const char* name;
        std::string command;
        Prepare prepare;    // null: no card at all
        std::string error;  // part of standard error
    };
    // Cases with a null prepare run through RunCli without --card, so they depend on no removable
    // medium being found.
    const Case cases[] = {
        {"no card to restore from", "restore", nullptr, "motrix-cli: no storage card"},
        {"no card to back up to", "backup", nullptr, "motrix-cli: no storage card"},
        {"no backup", "restore", [](const auto& backup) { std::filesystem::remove(backup / "GarvelData.bak"); },
         "GarvelData.bak; nothing changed"},
        {"damaged backup", "restore",
         [](const auto& backup) {
             // Halves the backup database so that reading it fails as damaged.
             std::vector<uint8_t> bytes = ReadBytes(backup / "GarvelData.bak");
             bytes.resize(bytes.size() / 2);
             WriteBytes(backup / "GarvelData.bak", bytes);
         },
         "GarvelData.bak is damaged: "},
        {"DATA Files not a folder", "restore",
         [](const auto& backup) {
             // Puts a plain file where the DATA Files folder was.
             std::filesystem::remove_all(backup / "DATA Files");
             WriteBytes(backup / "DATA Files", Bytes("a file"));
         },
         "DATA Files is not a folder; nothing changed"},
        {"a copy missing from the set", "restore",
         [](const auto& backup) {
             // The list names two 4-byte copies; the prepared backup holds only a.veh, whose
             // "audi" is 4 bytes, so b.veh is the one missing.
             WriteBytes(backup / "Backup contents.txt",
                        Bytes("list\r\nDATA Files\\a.veh\t4\r\nDATA Files\\b.veh\t4\r\n"));
         },
         "is incomplete: DATA Files\\b.veh is missing or cut short; nothing changed"},
    };
    WriteDeviceData(Document({{1999, u"Ford"}}), kDeviceFiles);
    const Snapshot before = DeviceData();
    // Without --card the first removable medium would be taken: there must be none.
    const std::string user = std::getenv("USER") ? std::getenv("USER") : "";
    setenv("USER", "", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a card folder, so nothing one case prepared reaches the next;
        // cases with prepare rebuild the backup.
        std::filesystem::remove_all(Card());
        std::string err;
        if (c.prepare) {
            WriteCardBackup(Document({{2010, u"Audi"}}), {{"a.veh", Bytes("audi")}});
            c.prepare(Backup());
            // Taken after prepare, so the check is that the refused command wrote nothing to the
            // card.
            const Snapshot card = TakeSnapshot(Card());
            EXPECT_EQ(Run(c.command, &err).status, 1);
            EXPECT_EQ(TakeSnapshot(Card()), card);
        } else {
            EXPECT_EQ(RunCli(Device(), c.command, &err).status, 1);
        }
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_EQ(DeviceData(), before);
        // A refused restore must not create the kept folder.
        EXPECT_FALSE(std::filesystem::exists(Kept()));
    }
    setenv("USER", user.c_str(), 1);
}

// No device data has been written at first, so the backup finds no database and must leave the
// card as it was.
TEST_F(BackupCommands, ABackupNeedsADatabaseAndForceToReplaceVehiclesWithNone) {
    std::filesystem::create_directories(Card());
    WriteCardBackup(Document({{2010, u"Audi"}}), {{"a.veh", Bytes("audi")}});
    const Snapshot card = TakeSnapshot(Card());
    // A mistyped --device: no database there.
    std::string err;
    EXPECT_EQ(Run("backup", &err).status, 1);
    EXPECT_EQ(err, "motrix-cli: no database at " + Database().string() + "; nothing backed up\n");
    EXPECT_EQ(TakeSnapshot(Card()), card);

    // A database with zero vehicles, set against the backup's one Audi, is refused with both
    // counts in the message; only backup --force replaces the backup, copying the database byte
    // for byte.
    WriteDeviceData(Document({}), {});
    EXPECT_EQ(Run("backup", &err).status, 1);
    EXPECT_EQ(err, "motrix-cli: the backup in " + Backup().string() +
                       " holds 1 vehicles and the database none; nothing backed up (backup --force replaces it)\n");
    EXPECT_EQ(TakeSnapshot(Card()), card);
    const CliResult forced = Run("backup --force");
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), ReadBytes(Database()));
}

// The card folder is never created here; both commands fail with the same message, and neither may
// create the folder.
TEST_F(BackupCommands, ACardFolderThatIsNotThereIsToldAsSuch) {
    for (const char* command : {"backup", "restore"}) {
        SCOPED_TRACE(command);
        WriteDeviceData(Document({{1999, u"Ford"}}), {});
        std::string err;
        EXPECT_EQ(Run(command, &err).status, 1);
        EXPECT_EQ(err, "motrix-cli: no storage card at " + Card().string() + "\n");
        EXPECT_FALSE(std::filesystem::exists(Card()));
    }
}

// A named pipe and a link leading outside the card sit beside a.veh in the backup; the restore
// exits 1 naming both, yet still restores the one vehicle and a.veh.
TEST_F(BackupCommands, ARestoreNamesWhatItCouldNotRestoreAndRestoresTheRest) {
    std::filesystem::create_directories(Card());
    WriteDeviceData(Document({{1999, u"Ford"}}), kDeviceFiles);
    WriteCardBackup(Document({{2010, u"Audi"}}), {{"a.veh", Bytes("audi")}});
    // mkfifo makes a named pipe, which the restore reports as Access is denied.
    ASSERT_EQ(mkfifo((Backup() / "DATA Files" / "pipe.veh").c_str(), 0644), 0);
    WriteBytes(Device() / "outside.veh", Bytes("off the card"));
    // The link's target is in the device folder, outside the card.
    std::filesystem::create_symlink(Device() / "outside.veh", Backup() / "DATA Files" / "away.veh");
    std::string err;
    const CliResult restore = Run("restore", &err);
    EXPECT_EQ(restore.status, 1);
    // One line each, and no full stop of the platform's text before the line goes on.
    EXPECT_EQ(err,
              "motrix-cli: not restored pipe.veh: Access is denied\n"
              "motrix-cli: not restored a link that leads off the card: away.veh\n");
    // The counts cover only what was restored: the Audi and a.veh.
    EXPECT_EQ(restore.out, "restored 1 vehicles and 1 files; what was replaced is kept in " + Kept().string() + "\n");
    EXPECT_EQ(ReadBytes(DataFolder() / "a.veh"), Bytes("audi"));
}

}  // namespace
