// Backup and Restore from the dashboard, headless: the questions and messages, what reaches
// the card, the database and the data folder, and what the dashboard shows afterwards.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "app/motrix_app.h"
#include "platform/text.h"
#include "resources/vehicle_dialog.h"
#include "support/backup_card.h"
#include "support/dashboard_test.h"
#include "vehicles/backup_restore.h"

namespace {

using namespace dashboard_test;
using headless::DialogDriver;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using testing_support::Bytes;
using testing_support::Document;
using testing_support::ReadBytes;
using testing_support::Snapshot;
using testing_support::TakeSnapshot;
using testing_support::WriteBytes;
using Strings = std::vector<std::u16string>;

// The dashboard's texts, compared whole, so any change of wording in the program must be made here
// too.
const std::u16string kBackupQuestion = u"Backup current data?";
const std::u16string kBackedUp = u"Vehicle Data backed up to\nStorage Card";
const std::u16string kCannotWriteCard =
    u"Error 1000! Unable to open backup database\nEnsure you have a Storage Card inserted and that it is not write "
    u"protected and try again or contact Tripwell Support.";
const std::u16string kRestoreQuestion =
    u"Restore Vehicle Setup from last backup?\nWarning, all vehicle data will be replaced.";
const std::u16string kNoBackup = u"Unable to locate GarvelData.bak\nAborting Restore.";
const std::u16string kNoFiles =
    u"Error 100a! Unable to locate files on Storage Card.\nEnsure that you have the correct card installed and that a "
    u"backup exists or contact Vantorq Support.\nExiting...";
const std::u16string kRestored = u"Vehicle Data restored from Storage Card.";
const std::u16string kCannotWriteDatabase = u"Error 100! Unable to open database. Contact Tripwell Support.";

// The device holds Ford and Mazda with a log each and a report of its own; the card's
// backup holds three other vehicles, other added types, a newer Ford log and a new log.
const Snapshot kDeviceFiles = {{"1999 Ford - PFord.veh", Bytes("ford, on the device")},
                               {"notes.txt", Bytes("only on the device")}};
// The card shares the Ford log's name with the device, so a restore replaces that file, and adds
// an Audi log the device lacks; notes.txt exists only on the device and must survive a restore.
const Snapshot kCardFiles = {{"1999 Ford - PFord.veh", Bytes("ford, from the card")},
                             {"2010 Audi - PAudi.veh", Bytes("audi, from the card")}};

// Device and card documents have no vehicle in common, so which database is in force shows
// directly in the chooser labels.
class BackupRestoreTest : public testing_support::WithCard<DashboardTest> {
protected:
    static COdometerDocument DeviceDocument() { return Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"}); }
    static COdometerDocument CardDocument() {
        return Document({{2010, u"Audi"}, {2011, u"BMW"}, {2012, u"Citroen"}}, {u"Detailing", u"Tint"});
    }
    // Builds the labels in document order, which is the order the chooser lists them, so they can
    // be compared with what the dashboard showed.
    static Strings Labels(const COdometerDocument& document) {
        Strings labels;
        for (const auto& v : document.Vehicles) labels.push_back(VehicleLabel(*v));
        return labels;
    }
    // Runs one command from a started dashboard and closes it.
    void RunCommand(int command) {
        // The command may already have ended the dialog, as a restore without a DATA Files folder
        // does, so Close is called only while it is still open.
        RunDashboard([command](DialogDriver& d) {
            d.Command(command);
            if (d.IsOpen()) d.Close();
        });
    }
};

TEST_F(BackupRestoreTest, WithoutACardBothCommandsSayWhyAndChangeNothing) {
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    const Snapshot before = DeviceData();
    // The answers are used in order: Yes to the backup question, OK to its error, Yes to the
    // restore question, OK to the missing-backup message.
    ui->AnswerMessages({IDYES, IDOK, IDYES, IDOK});
    RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kBackup);
        d.Command(dashboard::kRestore);
        // After both refusals the chooser still lists the two device vehicles.
        EXPECT_EQ(d.Items(dashboard::kChooser).size(), 2u);
        d.Close();
    });
    EXPECT_EQ(ui->Messages(), (Strings{kBackupQuestion, kCannotWriteCard, kRestoreQuestion, kNoBackup}));
    // Yes replaces every vehicle, so No is the default button; a backup destroys nothing.
    EXPECT_EQ(ui->MessageRecords()[0].type, platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(ui->MessageRecords()[2].type,
              platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
    EXPECT_EQ(DeviceData(), before);
    // A restore that cannot start must not create the folder where replaced files are kept.
    EXPECT_FALSE(std::filesystem::exists(Kept()));
}

TEST_F(BackupRestoreTest, BackingUpTwiceReplacesTheDatabaseCopyAndEveryCopyOfTheSameName) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteBytes(Backup() / "DATA Files" / "only on the card.veh", Bytes("older backup"));
    // In order: No to the first backup; Yes and OK to the second; Yes to the delete question; Yes
    // and OK to the third backup.
    ui->AnswerMessages({IDNO, IDYES, IDOK, IDYES, IDYES, IDOK});
    RunDashboard([&](DialogDriver& d) {
        d.Command(dashboard::kBackup);  // No: nothing is written
        EXPECT_FALSE(std::filesystem::exists(Backup() / "GarvelData.bak"));

        d.Command(dashboard::kBackup);
        EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), DatabaseBytes());

        // The Mazda goes and the Ford's log grows; the second backup follows both.
        d.Pick(dashboard::kChooser, 1);
        d.Command(dashboard::kDeleteVehicle);
        WriteBytes(DataFolder() / "1999 Ford - PFord.veh", Bytes("ford, on the device, one more fill-up"));
        d.Command(dashboard::kBackup);
        d.Close();
    });
    EXPECT_EQ(ui->Messages(),
              (Strings{kBackupQuestion, kBackupQuestion, kBackedUp,
                       u"DELETE THIS VEHICLE?\n2001 Mazda - PMazda\nARE YOU SURE?", kBackupQuestion, kBackedUp}));
    COdometerDocument backup;
    std::string error;
    // The copy on the card must load back as a document, and error carries the reason if it does
    // not.
    ASSERT_TRUE(LoadDocument(ReadBytes(Backup() / "GarvelData.bak"), backup, error)) << error;
    EXPECT_EQ(Labels(backup), Strings{u"1999 Ford - PFord"});
    EXPECT_EQ(backup.AddedRepairTypes, Strings{u"Wax"});
    Snapshot expected = TakeSnapshot(DataFolder());
    // A backup overwrites the card copies that share a name with a device file but deletes none,
    // so the stale card-only file is still expected.
    expected["only on the card.veh"] = Bytes("older backup");  // copies without a file stay
    EXPECT_EQ(TakeSnapshot(Backup() / "DATA Files"), expected);
}

TEST_F(BackupRestoreTest, AnEmptyDataFolderStillWritesTheDatabaseCopy) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), {});
    ui->AnswerMessages({IDYES, IDOK});
    RunCommand(dashboard::kBackup);
    EXPECT_EQ(ui->Messages(), (Strings{kBackupQuestion, kBackedUp}));
    EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), DatabaseBytes());
    // Even with no data files the DATA Files folder is created, and it stays empty.
    EXPECT_TRUE(std::filesystem::is_directory(Backup() / "DATA Files"));
    EXPECT_TRUE(TakeSnapshot(Backup() / "DATA Files").empty());
}

TEST_F(BackupRestoreTest, ABackupThatLeavesAFileOutSaysWhichAndCopiesTheRest) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    // A file of the data folder that cannot be read; its earlier copy on the card stays.
    ASSERT_EQ(mkfifo((DataFolder() / "pipe.txt").c_str(), 0644), 0);
    WriteBytes(Backup() / "DATA Files" / "pipe.txt", Bytes("earlier copy"));
    ui->AnswerMessages({IDYES, IDOK});
    RunCommand(dashboard::kBackup);
    ASSERT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(ui->Messages()[1],
              u"Backup incomplete: 1 of the data files could not be copied to the Storage Card:\npipe.txt: Access is "
              u"denied.\nTheir earlier copies on the card, if any, are kept.");
    // The failed file's earlier card copy is left alone while the other files and the database
    // copy are still written.
    EXPECT_EQ(ReadBytes(Backup() / "DATA Files" / "pipe.txt"), Bytes("earlier copy"));
    EXPECT_EQ(ReadBytes(Backup() / "DATA Files" / "1999 Ford - PFord.veh"), Bytes("ford, on the device"));
    EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), DatabaseBytes());
}

TEST_F(BackupRestoreTest, ABackupRefusesADeviceWithoutADatabaseAndAsksBeforeItReplacesVehiclesWithNone) {
    const std::u16string kNoDatabase =
        u"There is no vehicle database on this device, so nothing was backed up.\nThe backup on the Storage Card is "
        u"unchanged.";
    const std::u16string kNoneOverSome =
        u"The backup on the Storage Card holds 3 vehicles and this device none.\n"
        u"Replace it with a backup of no vehicles?";
    InsertCard();
    WriteCardBackup(CardDocument(), kCardFiles);
    const Snapshot card = TakeSnapshot(Card());
    // No database at all: the start offers a first vehicle three times, each cancelled and
    // told; then the backup refuses.
    ui->OnDialog(vehicle::kDialogId, [](DialogDriver& d) { d.Click(platform::IDCANCEL); });
    // With no database the start opens the vehicle screen three times; each is cancelled and
    // followed by a message answered OK, and only then come Yes to the backup question and OK to
    // the refusal.
    ui->AnswerMessages({IDOK, IDOK, IDOK, IDYES, IDOK});
    RunCommand(dashboard::kBackup);
    const Strings messages = ui->Messages();
    ASSERT_EQ(messages.size(), 5u);
    // The first three messages come from the start, so only the last two belong to the backup.
    EXPECT_EQ(Strings(messages.begin() + 3, messages.end()), (Strings{kBackupQuestion, kNoDatabase}));
    EXPECT_EQ(TakeSnapshot(Card()), card);

    // A database of no vehicles: asked, No is the default and changes nothing; Yes replaces.
    WriteDeviceData(Document({}), {});
    for (int answer : {IDNO, IDYES}) {
        Restart();
        ui->ClearMessages();
        ui->AnswerMessages({IDYES, answer});
        // Only Yes leads to the backed-up confirmation, so it needs an extra OK answer.
        if (answer == IDYES) ui->AnswerMessages({IDOK});
        RunCommand(dashboard::kBackup);
        ASSERT_GE(ui->Messages().size(), 2u);
        EXPECT_EQ(ui->Messages()[1], kNoneOverSome);
        EXPECT_EQ(ui->MessageRecords()[1].type,
                  platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
        // No leaves the whole card as it was; Yes writes a copy equal to the stored form of an
        // empty document.
        if (answer == IDNO) EXPECT_EQ(TakeSnapshot(Card()), card);
        else EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), StoreDocument(Document({})));
    }
}

TEST_F(BackupRestoreTest, ADatabaseThatDoesNotLoadIsNotBackedUpOverAGoodBackup) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), kCardFiles);
    const Snapshot card = TakeSnapshot(Card());
    std::vector<uint8_t> damaged = DatabaseBytes();
    // Keeping only the first half of a valid store makes it fail to load; the start reports that
    // (answered OK), then come the backup question and the refusal at index 2.
    damaged.resize(damaged.size() / 2);
    WriteBytes(Database(), damaged);
    // The start tells the damage (once), the backup refuses.
    ui->AnswerMessages({IDOK, IDYES, IDOK});
    RunCommand(dashboard::kBackup);
    ASSERT_EQ(ui->Messages().size(), 3u);
    EXPECT_EQ(ui->Messages()[2],
              u"The database is damaged, so it was not backed up.\nThe backup on the Storage Card is unchanged.");
    EXPECT_EQ(TakeSnapshot(Card()), card);
}

TEST_F(BackupRestoreTest, RestoreBringsBackTheVehiclesTypesAndFilesAndKeepsWhatItReplaced) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), kCardFiles);
    const std::vector<uint8_t> oldDatabase = DatabaseBytes();
    // Position 1 starts the dashboard on the Mazda; after the restore the same position shows the
    // BMW.
    StorePosition(1);
    ui->AnswerMessages({IDYES, IDOK});
    RunDashboard([](DialogDriver& d) {
        EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - PFord", u"2001 Mazda - PMazda"}));
        EXPECT_EQ(g_addedRepairTypes, Strings{u"Wax"});
        d.Command(dashboard::kRestore);
        EXPECT_EQ(d.Items(dashboard::kChooser),
                  (Strings{u"2010 Audi - PAudi", u"2011 BMW - PBMW", u"2012 Citroen - PCitroen"}));
        // The position stays and shows the restored vehicle there.
        EXPECT_EQ(d.Selection(dashboard::kChooser), 1);
        EXPECT_EQ(g_nCurrentVehicle, 1);
        EXPECT_EQ(g_strCurrentVehicle, u"2011 BMW - PBMW");
        EXPECT_EQ(g_addedRepairTypes, (Strings{u"Detailing", u"Tint"}));
        d.Close();
    });
    EXPECT_EQ(ui->Messages(), (Strings{kRestoreQuestion, kRestored}));
    // The restore writes the backup's document itself, so the database bytes equal its stored
    // form.
    EXPECT_EQ(DatabaseBytes(), StoreDocument(CardDocument()));
    // Same names replaced, new ones added, the device's own report kept.
    Snapshot expected = kCardFiles;
    expected["notes.txt"] = Bytes("only on the device");
    EXPECT_EQ(TakeSnapshot(DataFolder()), expected);
    // What was replaced waits beside the data folder, outside what a backup copies.
    Snapshot kept = TakeSnapshot(Kept());
    EXPECT_TRUE(kept.contains("Last restore.txt"));  // what the restore did, for an undo
    kept.erase("Last restore.txt");
    // Only files the restore overwrote are kept: the old database and the device's Ford log;
    // notes.txt was not replaced and the Audi log was new.
    EXPECT_EQ(kept, (Snapshot{{"Motrix.dat", oldDatabase},
                              {"Garvel Files/1999 Ford - PFord.veh", Bytes("ford, on the device")}}));
}

TEST_F(BackupRestoreTest, ARestoredListShorterThanThePositionShowsTheFirstVehicle) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(Document({{2010, u"Audi"}}), kCardFiles);
    // With position 1 and a single restored vehicle the selection falls back to 0, and that 0 is
    // what is stored at the end.
    StorePosition(1);
    ui->AnswerMessages({IDYES, IDOK});
    RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kRestore);
        EXPECT_EQ(d.Items(dashboard::kChooser), Strings{u"2010 Audi - PAudi"});
        EXPECT_EQ(d.Selection(dashboard::kChooser), 0);
        EXPECT_EQ(g_strCurrentVehicle, u"2010 Audi - PAudi");
        d.Close();
    });
    EXPECT_EQ(ui->Messages().back(), kRestored);
    EXPECT_EQ(StoredPosition(), 0);
}

TEST_F(BackupRestoreTest, ABackupOfAnEmptyDataFolderRestoresTheDatabaseAlone) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), {});
    ui->AnswerMessages({IDYES, IDOK});
    RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kRestore);
        EXPECT_EQ(d.Items(dashboard::kChooser).size(), 3u);
        d.Close();
    });
    EXPECT_EQ(ui->Messages(), (Strings{kRestoreQuestion, kRestored}));
    EXPECT_EQ(DatabaseBytes(), StoreDocument(CardDocument()));
    // An empty DATA Files folder on the card leaves every device data file untouched.
    EXPECT_EQ(TakeSnapshot(DataFolder()), kDeviceFiles);
}

TEST_F(BackupRestoreTest, RestoreWithoutADataFilesFolderEndsTheProgramWithTheDataAsItWas) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), {});
    std::filesystem::remove(Backup() / "DATA Files");
    // A plain file now stands where the DATA Files folder should be.
    WriteBytes(Backup() / "DATA Files", Bytes("a file where the folder should be"));
    const Snapshot before = DeviceData();
    ui->AnswerMessages({IDYES, IDOK});
    // The script does not close the dialog because the restore ends the program itself; the run
    // still returns 0.
    const int result = RunDashboard([](DialogDriver& d) {
        d.Command(dashboard::kRestore);
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ui->Messages(), (Strings{kRestoreQuestion, kNoFiles}));
    EXPECT_EQ(DeviceData(), before);
}

TEST_F(BackupRestoreTest, ADamagedOrMissingBackupIsRefusedAndNothingChanges) {
    struct Case {
        const char* name;
        // The function turns the good stored bytes into the bytes written to the card.
        std::vector<uint8_t> (*bytes)(std::vector<uint8_t> good);  // null: no GarvelData.bak
        bool damaged;
    };
    const Case cases[] = {
        {"missing", nullptr, false},
        {"cut short",
         [](std::vector<uint8_t> b) {
             // Dropping the last 9 bytes leaves a store that begins correctly but ends early.
             b.resize(b.size() - 9);
             return b;
         },
         true},
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, true},
        {"another record class",
         [](std::vector<uint8_t> b) {
             // Changing one byte at offset 8 of an otherwise whole store must still be caught as
             // damage.
             b[8] = 'X';
             return b;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertCard();
        WriteDeviceData(DeviceDocument(), kDeviceFiles);
        WriteCardBackup(CardDocument(), kCardFiles);
        // The good bytes are the stored form of the card document, the same content
        // WriteCardBackup put there.
        if (c.bytes) WriteBytes(Backup() / "GarvelData.bak", c.bytes(StoreDocument(CardDocument())));
        else std::filesystem::remove(Backup() / "GarvelData.bak");
        const Snapshot before = DeviceData();
        const Snapshot card = TakeSnapshot(Card());
        ui->ClearMessages();
        ui->AnswerMessages({IDYES, IDOK});
        RunDashboard([](DialogDriver& d) {
            d.Command(dashboard::kRestore);
            EXPECT_EQ(d.Items(dashboard::kChooser), (Strings{u"1999 Ford - PFord", u"2001 Mazda - PMazda"}));
            d.Close();
        });
        ASSERT_EQ(ui->Messages().size(), 2u);
        // Only the start and end of the message are fixed; the reason in parentheses differs from
        // case to case.
        if (c.damaged)
            EXPECT_TRUE(ui->Messages()[1].starts_with(u"GarvelData.bak on the Storage Card is damaged (") &&
                        ui->Messages()[1].ends_with(u").\nNothing was restored and no file was changed."))
                << platform::ToUtf8(ui->Messages()[1]);
        else EXPECT_EQ(ui->Messages()[1], kNoBackup);
        EXPECT_EQ(DeviceData(), before);
        EXPECT_EQ(TakeSnapshot(Card()), card);
        EXPECT_FALSE(std::filesystem::exists(Kept()));
        // Each case starts from a fresh program state, with the card, device data and backup
        // written again.
        Restart();
    }
}

TEST_F(BackupRestoreTest, AFailedWriteRestoresTheRestOrLeavesTheDataAsItWasOrUndoable) {
    const std::u16string kFordLog = u"\\My Documents\\Garvel Files\\1999 Ford - PFord.veh";
    const std::u16string kAudiLog = u"\\My Documents\\Garvel Files\\2010 Audi - PAudi.veh";
    const std::u16string kIoError = u"The request could not be performed because of an I/O device error.";
    // The same database failure text opens both database cases; each adds its own ending.
    const std::u16string kDatabaseFailed = kCannotWriteDatabase + u"\n\\My Documents\\Motrix.dat: " + kIoError + u"\n";
    enum Outcome { AsItWas, RestoredButAudi, Undoable };
    struct Case {
        const char* name;
        std::vector<std::u16string> failing;  // device paths whose first write fails, in order
        std::u16string message;               // after the question
        Outcome outcome;
    };
    const Case cases[] = {
        {"a kept copy",
         {u"\\My Documents\\Before Restore\\Garvel Files\\1999 Ford - PFord.veh"},
         u"Restore stopped: 1999 Ford - PFord.veh could not be kept aside (" + kIoError + u").\nNothing was changed.",
         AsItWas},
        {"a log copy",
         {kAudiLog},
         u"Vehicle Data restored from Storage Card.\nThese files of the backup were not restored:\n2010 Audi - "
         u"PAudi.veh: " +
             kIoError + u"\nThe files of those names on this device are as they were.",
         RestoredButAudi},
        {"the database",
         {std::u16string(kDatabasePath)},
         kDatabaseFailed + u"Every file was put back as it was.",
         AsItWas},
        {"the database, then putting a log back",
         {std::u16string(kDatabasePath), kFordLog},
         kDatabaseFailed +
             u"The files as they were are kept in \\My Documents\\Before Restore; \"motrix-cli restore --undo\" "
             u"puts them back.",
         Undoable},
    };
    Strings shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertCard();
        WriteDeviceData(DeviceDocument(), kDeviceFiles);
        WriteCardBackup(CardDocument(), kCardFiles);
        const Snapshot before = DeviceData();
        std::vector<std::u16string> failing = c.failing;
        // A listed path fails only on its first write and then leaves the list; the next path is
        // checked only after that, so in the last case the Ford log's replacement passes before
        // the database fails, and only putting it back fails.
        const FileStepHook previous = SetFileStepHook([&](std::u16string_view path) {
            // The listed paths fail in order; the first copy of the Ford log goes through.
            if (failing.empty() || path != failing.front()) return true;
            failing.erase(failing.begin());
            return false;
        });
        ui->ClearMessages();
        ui->AnswerMessages({IDYES, IDOK});
        // The script of the first run stays for the later ones: it writes to `shown` only.
        RunDashboard([&shown](DialogDriver& d) {
            d.Command(dashboard::kRestore);
            shown = d.Items(dashboard::kChooser);
            d.Close();
        });
        // The database as it was, or the backup's: the refresh shows the vehicles it holds.
        EXPECT_EQ(shown, c.outcome == RestoredButAudi ? Labels(CardDocument()) : Labels(DeviceDocument()));
        // The earlier hook is put back before the assertions so a failure cannot leave this case's
        // hook active for the next one.
        SetFileStepHook(previous);
        EXPECT_EQ(ui->Messages(), (Strings{kRestoreQuestion, c.message}));
        switch (c.outcome) {
        case AsItWas:
            // Even the Audi log that the failed restore had added is gone again, and no record
            // is left to undo.
            EXPECT_EQ(DeviceData(), before);
            // A rollback that completed leaves no unfinished record and nothing for UndoRestore to
            // find.
            EXPECT_FALSE(RestoreUnfinished());
            EXPECT_FALSE(UndoRestore().found);
            break;
        case RestoredButAudi: {
            // The Audi log's write failed and the device had none, so it is missing while the Ford
            // log is the card's.
            Snapshot expected = kCardFiles;
            expected.erase("2010 Audi - PAudi.veh");
            expected["notes.txt"] = Bytes("only on the device");
            expected["Motrix.dat"] = StoreDocument(CardDocument());
            EXPECT_EQ(DeviceData(), expected);
            break;
        }
        case Undoable:
            // A record of the unfinished restore remains, and the undo puts every file back
            // without a failure.
            EXPECT_TRUE(RestoreUnfinished());
            EXPECT_TRUE(UndoRestore().failed.empty());
            EXPECT_EQ(DeviceData(), before);
            break;
        }
        // Removing the data and kept folders clears any restore record, so the next case starts
        // without one.
        std::filesystem::remove_all(DataFolder());
        std::filesystem::remove_all(Kept());
        Restart();
    }
}

TEST_F(BackupRestoreTest, ARestoreThatDidNotFinishIsOfferedToBeUndoneAtStartAndBeforeTheNextRestore) {
    const std::u16string kOffer = u"A restore from the Storage Card did not finish.\nPut back the files it replaced?";
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), kCardFiles);
    const Snapshot before = DeviceData();
    // The restore stops dead as its database is written, as when the machine goes off.
    struct Stopped {};
    SetFileStepHook([](std::u16string_view path) {
        // Throwing from the hook escapes CommitDatabase partway, as if the machine went off during
        // the database write.
        if (path == kDatabasePath) throw Stopped{};
        return true;
    });
    {
        // The restore's steps are run directly in their order (Open, ReplaceFiles,
        // CommitDatabase), so the files are replaced before the database write is stopped.
        CardRestore restore(StorageBackupFolder());
        ASSERT_EQ(restore.Open(), RestoreOpen::Ready);
        ASSERT_TRUE(restore.ReplaceFiles());
        EXPECT_THROW(restore.CommitDatabase(restore.Document()), Stopped);
    }
    SetFileStepHook(nullptr);
    ASSERT_TRUE(RestoreUnfinished());
    const Snapshot half = DeviceData();

    // No at start: nothing changes, and the Restore command offers the undo again instead.
    ui->OnDialog(dashboard::kDialogId, [](DialogDriver& d) {
        d.Command(dashboard::kRestore);
        d.Close();
    });
    // No to the offer at start; Yes to the restore question, after which the undo is offered again
    // in place of the restore; Yes to that; OK to the result.
    ui->AnswerMessages({IDNO, IDYES, IDYES, IDOK});
    EXPECT_EQ(RunMotrix(), 0);
    EXPECT_EQ(ui->Messages(),
              (Strings{kOffer, kRestoreQuestion, kOffer, u"The files the restore replaced were put back."}));
    EXPECT_EQ(ui->MessageRecords()[0].type, platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
    // The files differed after the stop, so matching before now shows that the undo put them back.
    EXPECT_NE(half, before);
    EXPECT_EQ(DeviceData(), before);
    EXPECT_FALSE(RestoreUnfinished());

    // The next start asks nothing, and the next Restore is one again.
    Restart();
    ui->ClearMessages();
    // No undo offer comes at this start, so the only answer needed is No to the restore question.
    ui->AnswerMessages({IDNO});
    EXPECT_EQ(RunMotrix(), 0);
    EXPECT_EQ(ui->Messages(), Strings{kRestoreQuestion});
}

TEST_F(BackupRestoreTest, AReadOnlyDatabaseIsToldWithTheReasonBeforeAnythingChanges) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), kCardFiles);
    const Snapshot before = DeviceData();
    ui->AnswerMessages({IDYES, IDOK});
    RunDashboard([](DialogDriver& d) {
        // Read-only from here on, as a file of another user would be.
        platform::SetFileFaultHook([](platform::FileOperation op, const std::filesystem::path& path) {
            return op == platform::FileOperation::Open && path.filename() == "Motrix.dat"
                       ? platform::FileError{platform::FileErrorCode::AccessDenied}
                       : platform::FileError{};
        });
        d.Command(dashboard::kRestore);
        // The hook is removed before Close so that only the restore meets the fault.
        platform::SetFileFaultHook(nullptr);
        d.Close();
    });
    EXPECT_EQ(ui->Messages(),
              (Strings{kRestoreQuestion, kCannotWriteDatabase + u"\n\\My Documents\\Motrix.dat: Access is denied.\n"
                                                                u"Nothing was restored and no file was changed."}));
    EXPECT_EQ(DeviceData(), before);
}

// A card whose folders cannot be written to. Root writes into any folder, so the backup
// runs in a child process that has given up root (or as the user the tests run as).
TEST_F(BackupRestoreTest, AReadOnlyCardIsToldAndItsBackupStaysWhole) {
    InsertCard();
    WriteDeviceData(DeviceDocument(), kDeviceFiles);
    WriteCardBackup(CardDocument(), kCardFiles);
    const Snapshot card = TakeSnapshot(Card());
    // As root, every device entry and the device folder are given to uid and gid 65534, so the
    // child can still use the device data after dropping to that user; lchown changes symbolic
    // links themselves rather than their targets.
    const bool root = geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Device())) {
        if (root) {
            ASSERT_EQ(lchown(e.path().c_str(), kNobody, kNobody), 0);
        }
    }
    if (root) {
        ASSERT_EQ(chown(Device().c_str(), kNobody, kNobody), 0);
    }
    chmod(Device().c_str(), 0755);
    // The card, its backup folder and DATA Files become read-only (0555), so any write into them
    // fails.
    for (const auto& folder : {Card(), Backup(), Backup() / "DATA Files"}) ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    // The child exits with this value when it cannot drop root, and the parent then skips the
    // test.
    constexpr int kCannotDrop = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Supplementary groups and the gid are dropped before the uid, since once the uid is no
        // longer root the process can no longer change them.
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kCannotDrop);
        ui->AnswerMessages({IDYES, IDOK});
        RunCommand(dashboard::kBackup);
        // Test failures recorded in a forked child do not reach the parent's result, so the child
        // checks its messages itself and reports through its exit status.
        const bool told =
            ui->Messages().size() == 2 && ui->Messages()[0] == kBackupQuestion &&
            ui->Messages()[1].starts_with(kCannotWriteCard + u"\n\\Storage Card\\Vehicle Backup") &&
            ui->Messages()[1].ends_with(u"Access is denied.\nThe backup on the Storage Card is unchanged.");
        if (!told)
            for (const auto& m : ui->Messages()) std::fprintf(stderr, "message: %s\n", platform::ToUtf8(m).c_str());
        // _exit ends the child without running the exit handlers and test teardown that belong to
        // the parent.
        _exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write permission is restored before any assertion or skip, so the fixture can still remove
    // the card folders.
    for (const auto& folder : {Card(), Backup(), Backup() / "DATA Files"}) chmod(folder.c_str(), 0755);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
        GTEST_SKIP() << "cannot give up root to test a read-only card";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's messages are above";
    // The card's backup is byte for byte what it was before the attempted backup.
    EXPECT_EQ(TakeSnapshot(Card()), card);
}

}  // namespace
