// Backup and restore below the dashboard: the backup set on the card, and a failure or a
// stop injected at every file step they take, with nothing lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "platform/text.h"
#include "support/backup_card.h"
#include "vehicles/backup_restore.h"

namespace {

using testing_support::Bytes;
using testing_support::Document;
using testing_support::ReadBytes;
using testing_support::Snapshot;
using testing_support::TakeSnapshot;
using testing_support::WriteBytes;

const Snapshot kDeviceFiles = {{"1999 Ford - PFord.veh", Bytes("ford, on the device")},
                               {"notes.txt", Bytes("only on the device")}};
const Snapshot kCardFiles = {{"1999 Ford - PFord.veh", Bytes("ford, from the card")},
                             {"2010 Audi - PAudi.veh", Bytes("audi, from the card")}};

// Thrown by the hook where the work is to stop dead, as when the program is killed.
struct Stopped {};

class BackupRestoreSteps : public testing_support::WithCard<> {
protected:
    void SetUp() override {
        WithCard::SetUp();
        InsertCard();
        ResetDevice();
        WriteCardBackup(Document({{2010, u"Audi"}}, {u"Tint"}), kCardFiles);
        m_before = DeviceData();
    }
    void TearDown() override {
        SetFileStepHook(nullptr);
        platform::SetFileFaultHook(nullptr);
        WithCard::TearDown();
    }

    void ResetDevice() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::remove_all(Kept());
        WriteDeviceData(Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"}), kDeviceFiles);
    }

    // What the hook does at the step numbered `at` (from 0); every step is recorded.
    enum class Fault { None, Fail, Stop };
    void Inject(Fault fault, size_t at) {
        m_steps.clear();
        SetFileStepHook([this, fault, at](std::u16string_view path) {
            m_steps.emplace_back(path);
            if (m_steps.size() - 1 != at) return true;
            if (fault == Fault::Stop) throw Stopped{};
            return fault != Fault::Fail;
        });
    }
    size_t StepsOf(const std::function<void()>& work) {
        Inject(Fault::None, SIZE_MAX);
        work();
        SetFileStepHook(nullptr);
        return m_steps.size();
    }

    // The restore as the dashboard runs it, without its messages; false when it did not finish.
    bool Restore() {
        CardRestore restore(StorageBackupFolder());
        if (restore.Open() != RestoreOpen::Ready || !restore.ReplaceFiles()) return false;
        return restore.CommitDatabase(restore.Document());
    }
    bool RestoreUntil(Fault fault, size_t at) {
        Inject(fault, at);
        try {
            return Restore();
        } catch (const Stopped&) {
            return false;
        }
    }

    // The restored state: the card's database and files, and the device's own report.
    Snapshot Restored() const {
        Snapshot restored = kCardFiles;
        restored["notes.txt"] = Bytes("only on the device");
        restored["Motrix.dat"] = ReadBytes(Backup() / "GarvelData.bak");
        return restored;
    }

    Snapshot m_before;
    std::vector<std::u16string> m_steps;
};

TEST_F(BackupRestoreSteps, TheBackupFolderIsOnTheCardWithItsDataFolder) {
    platform::SetStorageCard(std::nullopt);
    EXPECT_EQ(StorageBackupFolder(), u"");
    platform::SetStorageCard(Device() / "no such card");  // --card naming a folder that is not there
    EXPECT_EQ(StorageBackupFolder(), u"");
    EXPECT_FALSE(std::filesystem::exists(Device() / "no such card"));
    InsertCard();
    for (int time = 0; time < 2; ++time) {  // the second time the folders exist
        EXPECT_EQ(StorageBackupFolder(), u"\\Storage Card\\Vehicle Backup");
        EXPECT_TRUE(std::filesystem::is_directory(Card() / "Vehicle Backup" / "DATA Files"));
    }
}

TEST_F(BackupRestoreSteps, ARestoreRecordsAndKeepsBeforeItReplacesAnything) {
    Inject(Fault::None, SIZE_MAX);
    ASSERT_TRUE(Restore());
    // The record, the kept copies, the backup's files in the card's listing order (the file
    // system's, so compared as a set), the database, and the record kept as the last one.
    ASSERT_EQ(m_steps.size(), 7u);
    EXPECT_EQ(std::vector(m_steps.begin(), m_steps.begin() + 3),
              (std::vector<std::u16string>{u"\\My Documents\\Before Restore\\Restore unfinished.txt",
                                           u"\\My Documents\\Before Restore\\Motrix.dat",
                                           u"\\My Documents\\Before Restore\\Garvel Files\\1999 Ford - PFord.veh"}));
    std::vector<std::u16string> copies(m_steps.begin() + 3, m_steps.begin() + 5);
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::u16string>{u"\\My Documents\\Garvel Files\\1999 Ford - PFord.veh",
                                                   u"\\My Documents\\Garvel Files\\2010 Audi - PAudi.veh"}));
    EXPECT_EQ(m_steps[5], kDatabasePath);
    EXPECT_EQ(m_steps[6], u"\\My Documents\\Before Restore\\Last restore.txt");
    EXPECT_EQ(DeviceData(), Restored());
    EXPECT_FALSE(RestoreUnfinished());
}

TEST_F(BackupRestoreSteps, ARestoreThatFailsAtAnyStepRestoresWhatItCanOrNothing) {
    const size_t steps = StepsOf([&] { Restore(); });
    ASSERT_EQ(steps, 7u);
    for (size_t at = 0; at < steps; ++at) {
        SCOPED_TRACE(at);
        ResetDevice();
        const bool restored = RestoreUntil(Fault::Fail, at);
        SetFileStepHook(nullptr);
        if (at < 3 || at == 5) {
            // The record, a kept copy or the database: nothing is left changed.
            EXPECT_FALSE(restored);
            EXPECT_EQ(DeviceData(), m_before);
            EXPECT_FALSE(UndoRestore().found);
        } else if (at < 5) {
            // One log copy: that file stays as it was, the rest is restored.
            EXPECT_TRUE(restored);
            const std::string failed = platform::ToUtf8(m_steps[at].substr(m_steps[at].rfind(u'\\') + 1));
            Snapshot expected = Restored();
            if (m_before.contains(failed)) expected[failed] = m_before.at(failed);
            else expected.erase(failed);
            EXPECT_EQ(DeviceData(), expected);
            EXPECT_FALSE(RestoreUnfinished());
        } else {
            // The record could not be set aside as the last one: the restore is done, and
            // still offered to be undone.
            EXPECT_TRUE(restored);
            EXPECT_EQ(DeviceData(), Restored());
        }
        // Whatever happened, an undo gives back the device exactly as it was.
        UndoRestore();
        EXPECT_EQ(DeviceData(), m_before);
        EXPECT_FALSE(RestoreUnfinished());
    }
}

TEST_F(BackupRestoreSteps, ARestoreStoppedAtAnyStepIsToldAndUndoneExactly) {
    const size_t steps = StepsOf([&] { Restore(); });
    for (size_t at = 0; at < steps; ++at) {
        SCOPED_TRACE(testing::Message() << "stopped at " << at);
        ResetDevice();
        EXPECT_FALSE(RestoreUntil(Fault::Stop, at));
        SetFileStepHook(nullptr);
        // Told from the first step to the last rename; a second restore waits for the undo.
        EXPECT_EQ(RestoreUnfinished(), at > 0);
        if (at > 0) {
            CardRestore second(StorageBackupFolder());
            EXPECT_EQ(second.Open(), RestoreOpen::Unfinished);
        }
        const UndoReport undo = UndoRestore();
        EXPECT_TRUE(undo.failed.empty());
        EXPECT_TRUE(undo.changed.empty());
        EXPECT_EQ(DeviceData(), m_before);  // the logs it added removed too
        EXPECT_FALSE(RestoreUnfinished());
        EXPECT_FALSE(UndoRestore().found);
        // And the restore can then be made whole.
        ASSERT_TRUE(Restore());
        EXPECT_EQ(DeviceData(), Restored());
    }
}

TEST_F(BackupRestoreSteps, AnUndoAfterASecondRestoreStoppedOrFailedNeverWritesTheFirstOnesFilesOverLaterWork) {
    const size_t steps = StepsOf([&] {
        Restore();
        UndoRestore();
    });
    for (Fault fault : {Fault::Stop, Fault::Fail}) {
        for (size_t at = 0; at < steps; ++at) {
            SCOPED_TRACE(testing::Message() << (fault == Fault::Fail ? "failed" : "stopped") << " at " << at);
            ResetDevice();
            ASSERT_TRUE(Restore());
            // Later work: a record added to a restored log, and a new report.
            WriteBytes(DataFolder() / "2010 Audi - PAudi.veh", Bytes("audi, from the card, one more fill-up"));
            WriteBytes(DataFolder() / "later.txt", Bytes("written after the restore"));
            const Snapshot later = DeviceData();
            RestoreUntil(fault, at);
            SetFileStepHook(nullptr);
            UndoRestore();
            // The second restore found every file as the backup has it but the Audi log: it
            // is the only file it may put back, and only to the later work. Stopped before its
            // first step it left no trace, and the undo is the first restore's, which spares
            // every file changed since.
            Snapshot expected = later;
            if (at == 0) {
                expected = m_before;
                expected["2010 Audi - PAudi.veh"] = later.at("2010 Audi - PAudi.veh");
                expected["later.txt"] = later.at("later.txt");
            }
            EXPECT_EQ(DeviceData(), expected);
            EXPECT_FALSE(RestoreUnfinished());
        }
    }
}

TEST_F(BackupRestoreSteps, AnUndoLeavesFilesChangedSinceTheRestoreAndRemovesTheLogsItAdded) {
    ASSERT_TRUE(Restore());
    WriteBytes(DataFolder() / "1999 Ford - PFord.veh", Bytes("ford, from the card, edited later"));
    const UndoReport undo = UndoRestore();
    EXPECT_TRUE(undo.found);
    EXPECT_TRUE(undo.failed.empty());
    EXPECT_EQ(undo.restored, (std::vector<std::u16string>{DatabaseDevicePath()}));
    EXPECT_EQ(undo.removed, (std::vector<std::u16string>{u"\\My Documents\\Garvel Files\\2010 Audi - PAudi.veh"}));
    EXPECT_EQ(undo.changed, (std::vector<std::u16string>{u"\\My Documents\\Garvel Files\\1999 Ford - PFord.veh"}));
    Snapshot expected = m_before;
    expected["1999 Ford - PFord.veh"] = Bytes("ford, from the card, edited later");
    EXPECT_EQ(DeviceData(), expected);
    EXPECT_FALSE(UndoRestore().found);
}

TEST_F(BackupRestoreSteps, WhatARestoreReplacesIsKeptByALinkOrWithoutLinksByACopy) {
    const auto inode = [](const std::filesystem::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "links" : "no links");
        ResetDevice();
        const ino_t ford = inode(DataFolder() / "1999 Ford - PFord.veh"), database = inode(Database());
        platform::SetFileFaultHook([links](platform::FileOperation op, const std::filesystem::path&) {
            return op == platform::FileOperation::Link && !links
                       ? platform::FileError{platform::FileErrorCode::AccessDenied}
                       : platform::FileError{};
        });
        ASSERT_TRUE(Restore());
        platform::SetFileFaultHook(nullptr);
        EXPECT_EQ(DeviceData(), Restored());
        // The kept names hold the very files replaced, or copies of them; the restored files are new.
        EXPECT_EQ(inode(Kept() / "Garvel Files" / "1999 Ford - PFord.veh") == ford, links);
        EXPECT_EQ(inode(Kept() / "Motrix.dat") == database, links);
        EXPECT_NE(inode(DataFolder() / "1999 Ford - PFord.veh"), ford);
        EXPECT_EQ(ReadBytes(Kept() / "Garvel Files" / "1999 Ford - PFord.veh"), m_before.at("1999 Ford - PFord.veh"));
        UndoRestore();
        EXPECT_EQ(DeviceData(), m_before);
    }
}

TEST_F(BackupRestoreSteps, TheRecordOfARestoreByAnEarlierVersionIsStillUndone) {
    ASSERT_TRUE(Restore());
    // The record as the first version wrote it, with byte-by-byte digests of the same files.
    const auto digest = [](const std::vector<uint8_t>& bytes) { return ByteByByteDigestOf(bytes); };
    std::vector<RestoredFile> files;
    for (const auto& [name, after] : Restored()) {
        if (name == "notes.txt") continue;  // not on the card: never touched
        const bool database = name == "Motrix.dat";
        const std::optional<FileDigest> before =
            m_before.contains(name) ? std::optional(digest(m_before.at(name))) : std::nullopt;
        files.push_back({database, platform::FromUtf8(name), before, digest(after)});
    }
    std::string record = FormatRestoreRecord(files);
    const size_t version = record.find("Motrix restore record 2");
    ASSERT_NE(version, std::string::npos);
    record.replace(version, 23, "Motrix restore record 1");
    WriteBytes(Kept() / "Last restore.txt", std::vector<uint8_t>(record.begin(), record.end()));
    const UndoReport undo = UndoRestore();
    EXPECT_TRUE(undo.changed.empty());
    EXPECT_TRUE(undo.failed.empty());
    EXPECT_EQ(DeviceData(), m_before);
}

TEST_F(BackupRestoreSteps, FilesThatCannotBeRestoredAreNamedAndTheRestIsRestored) {
    // A name the device refuses, a FIFO, a link that leads off the card, a writer's
    // temporary file, and a log on the device that cannot be written.
    WriteBytes(Backup() / "DATA Files" / "a:b.veh", Bytes("refused name"));
    ASSERT_EQ(mkfifo((Backup() / "DATA Files" / "pipe.veh").c_str(), 0644), 0);
    WriteBytes(Device() / "outside.veh", Bytes("outside the card"));
    std::filesystem::create_symlink(Device() / "outside.veh", Backup() / "DATA Files" / "away.veh");
    WriteBytes(Backup() / "DATA Files" / "2010 Audi - PAudi.tmp", Bytes("a rewrite's leftover"));
    // A log on the device that is a link to the database: a copy into it would replace the database.
    WriteBytes(Backup() / "DATA Files" / "link.veh", Bytes("from the card"));
    std::filesystem::create_symlink("../Motrix.dat", DataFolder() / "link.veh");
    const auto denyFord = [](platform::FileOperation op, const std::filesystem::path& path) {
        const bool ford = path.filename() == "1999 Ford - PFord.veh" && path.parent_path().filename() == "Garvel Files";
        return op == platform::FileOperation::Open && ford ? platform::FileError{platform::FileErrorCode::AccessDenied}
                                                           : platform::FileError{};
    };
    platform::SetFileFaultHook(denyFord);
    CardRestore restore(StorageBackupFolder());
    ASSERT_EQ(restore.Open(), RestoreOpen::Ready);
    ASSERT_TRUE(restore.ReplaceFiles());
    platform::SetFileFaultHook(nullptr);
    ASSERT_TRUE(restore.CommitDatabase(restore.Document()));
    std::vector<std::string> notRestored;
    for (const FileFailure& f : restore.NotRestored()) notRestored.push_back(platform::ToUtf8(f.name));
    std::sort(notRestored.begin(), notRestored.end());
    EXPECT_EQ(notRestored, (std::vector<std::string>{"1999 Ford - PFord.veh", "a:b.veh", "link.veh", "pipe.veh"}));
    EXPECT_EQ(restore.SkippedLinks(), (std::vector<std::u16string>{u"away.veh"}));
    EXPECT_EQ(restore.Files(), (std::vector<std::u16string>{u"2010 Audi - PAudi.veh"}));
    EXPECT_TRUE(std::filesystem::is_symlink(DataFolder() / "link.veh"));
    EXPECT_EQ(ReadBytes(Database()), ReadBytes(Backup() / "GarvelData.bak"));
    std::filesystem::remove(DataFolder() / "link.veh");
    Snapshot expected = Restored();
    expected["1999 Ford - PFord.veh"] = Bytes("ford, on the device");
    EXPECT_EQ(DeviceData(), expected);
    // The kept copies are there for an undo.
    UndoRestore();
    EXPECT_EQ(DeviceData(), m_before);
}

TEST_F(BackupRestoreSteps, ABackupOfTheDatabaseAloneRestoresIt) {
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    std::filesystem::remove_all(Backup());
    const std::vector<uint8_t> database = ReadBytes(Database());
    ASSERT_TRUE(BackupToCard(StorageBackupFolder(), Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"})).written);
    EXPECT_TRUE(std::filesystem::is_empty(Backup() / "DATA Files"));
    WriteBytes(Database(), StoreDocument(Document({{2020, u"Kia"}})));
    ASSERT_TRUE(Restore());
    EXPECT_EQ(ReadBytes(Database()), database);
}

TEST_F(BackupRestoreSteps, ARestoreRefusesAnIncompleteSetAndAReadOnlyDatabaseChangingNothing) {
    ASSERT_TRUE(BackupToCard(StorageBackupFolder(), Document({{1999, u"Ford"}})).written);
    const Snapshot card = TakeSnapshot(Backup());
    struct Case {
        const char* name;
        std::function<void()> spoil;
        RestoreOpen open;
    };
    const Case cases[] = {
        {"a copy missing", [&] { std::filesystem::remove(Backup() / "DATA Files" / "notes.txt"); },
         RestoreOpen::Incomplete},
        {"a copy cut short",
         [&] { std::filesystem::resize_file(Backup() / "DATA Files" / "1999 Ford - PFord.veh", 3); },
         RestoreOpen::Incomplete},
        {"the database read-only",
         [] {
             platform::SetFileFaultHook([](platform::FileOperation op, const std::filesystem::path& path) {
                 return op == platform::FileOperation::Open && path.filename() == "Motrix.dat"
                            ? platform::FileError{platform::FileErrorCode::AccessDenied}
                            : platform::FileError{};
             });
         },
         RestoreOpen::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Backup());
        for (const auto& [name, bytes] : card) WriteBytes(Backup() / name, bytes);
        c.spoil();
        CardRestore restore(StorageBackupFolder());
        EXPECT_EQ(restore.Open(), c.open);
        if (c.open == RestoreOpen::Incomplete) EXPECT_NE(restore.Damage().find("DATA Files"), std::string::npos);
        if (c.open == RestoreOpen::Ready) {
            EXPECT_FALSE(restore.ReplaceFiles());
            EXPECT_TRUE(restore.DatabaseRefused());
            EXPECT_EQ(restore.Failure().name, u"\\My Documents\\Motrix.dat");
            EXPECT_EQ(restore.Failure().error.code, platform::FileErrorCode::AccessDenied);
        }
        platform::SetFileFaultHook(nullptr);
        EXPECT_EQ(DeviceData(), m_before);
        EXPECT_FALSE(UndoRestore().found);
    }
}

TEST_F(BackupRestoreSteps, ABackupThatFailsOrStopsAtAnyStepLeavesTheOldSetOrTheNewOneWhole) {
    const COdometerDocument document = Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"});
    const Snapshot older = TakeSnapshot(Backup());
    const size_t steps = StepsOf([&] { ASSERT_TRUE(BackupToCard(StorageBackupFolder(), document).written); });
    const Snapshot newer = TakeSnapshot(Backup());
    ASSERT_NE(older, newer);
    // The card's copy of a file the device does not have is carried over, as the handheld's
    // backup leaves it; the writers' temporary files stay out.
    EXPECT_EQ(newer.at("DATA Files/2010 Audi - PAudi.veh"), Bytes("audi, from the card"));
    for (Fault fault : {Fault::Fail, Fault::Stop}) {
        for (size_t at = 0; at < steps; ++at) {
            SCOPED_TRACE(testing::Message() << (fault == Fault::Fail ? "failed" : "stopped") << " at " << at);
            std::filesystem::remove_all(Card());
            for (const auto& [name, bytes] : older) WriteBytes(Backup() / name, bytes);
            Inject(fault, at);
            BackupReport report;
            try {
                report = BackupToCard(StorageBackupFolder(), document);
            } catch (const Stopped&) {}
            SetFileStepHook(nullptr);
            StorageBackupFolder();  // finishes or discards what was cut short
            const Snapshot card = TakeSnapshot(Backup());
            EXPECT_TRUE(card == newer || card == older) << "a mix of the two";
            if (fault == Fault::Fail) EXPECT_EQ(report.written, card == newer);
            // No second set is left beside it.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Card()), {}), 1);
            EXPECT_EQ(DeviceData(), m_before);
        }
    }
}

TEST_F(BackupRestoreSteps, ABackupNeverWritesThroughALinkOnTheCardAndLeavesTemporaryFilesOut) {
    // Each copy that could lead somewhere else: to the backup's database, and off the card.
    std::filesystem::remove(Backup() / "DATA Files" / "1999 Ford - PFord.veh");
    std::filesystem::create_symlink("../GarvelData.bak", Backup() / "DATA Files" / "1999 Ford - PFord.veh");
    WriteBytes(Device() / "outside.txt", Bytes("outside the card"));
    std::filesystem::create_symlink(Device() / "outside.txt", Backup() / "DATA Files" / "notes.txt");
    WriteBytes(DataFolder() / "1999 Ford - PFord.tmp", Bytes("a rewrite's leftover"));
    const COdometerDocument document = Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"});
    const BackupReport report = BackupToCard(StorageBackupFolder(), document);
    ASSERT_TRUE(report.written);
    EXPECT_EQ(ReadBytes(Backup() / "GarvelData.bak"), StoreDocument(document));
    EXPECT_EQ(ReadBytes(Device() / "outside.txt"), Bytes("outside the card"));
    EXPECT_FALSE(std::filesystem::is_symlink(Backup() / "DATA Files" / "1999 Ford - PFord.veh"));
    EXPECT_EQ(ReadBytes(Backup() / "DATA Files" / "1999 Ford - PFord.veh"), Bytes("ford, on the device"));
    EXPECT_EQ(ReadBytes(Backup() / "DATA Files" / "notes.txt"), Bytes("only on the device"));
    EXPECT_FALSE(std::filesystem::exists(Backup() / "DATA Files" / "1999 Ford - PFord.tmp"));
}

TEST_F(BackupRestoreSteps, ABackupNamesTheLinksOnTheDeviceThatLeadOffIt) {
    WriteBytes(Device() / "elsewhere.veh", Bytes("not on the device"));
    std::filesystem::create_symlink(Device() / "elsewhere.veh", DataFolder() / "elsewhere.veh");
    const BackupReport report = BackupToCard(StorageBackupFolder(), Document({{1999, u"Ford"}}));
    ASSERT_TRUE(report.written);
    EXPECT_EQ(report.skippedLinks, (std::vector<std::u16string>{u"elsewhere.veh"}));
    EXPECT_FALSE(std::filesystem::exists(Backup() / "DATA Files" / "elsewhere.veh"));
}

TEST_F(BackupRestoreSteps, NamesThatDifferOnlyInLetterCaseAreBackedUpAndRestoredEach) {
    WriteBytes(DataFolder() / "a.veh", Bytes("small a"));
    WriteBytes(DataFolder() / "A.veh", Bytes("capital A"));
    ASSERT_TRUE(BackupToCard(StorageBackupFolder(), Document({{1999, u"Ford"}})).written);
    EXPECT_EQ(ReadBytes(Backup() / "DATA Files" / "a.veh"), Bytes("small a"));
    EXPECT_EQ(ReadBytes(Backup() / "DATA Files" / "A.veh"), Bytes("capital A"));
    WriteBytes(DataFolder() / "a.veh", Bytes("changed since"));
    ASSERT_TRUE(Restore());
    EXPECT_EQ(ReadBytes(DataFolder() / "a.veh"), Bytes("small a"));
    EXPECT_EQ(ReadBytes(DataFolder() / "A.veh"), Bytes("capital A"));
}

TEST(RestoreDigest, BytesThatDifferAnywhereHaveDifferentDigests) {
    // Every single-bit change of every byte of short and word-sized contents, and pairs of
    // changes in the top bit of two words (which a plain multiply would let cancel out).
    std::vector<std::vector<uint8_t>> contents;
    for (size_t size : {0, 1, 7, 8, 31, 32, 33, 64, 100}) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37);
        contents.push_back(bytes);
        for (size_t i = 0; i < size; ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                contents.push_back(bytes);
                contents.back()[i] ^= static_cast<uint8_t>(1 << bit);
            }
        }
        for (size_t first = 7; first < size; first += 8) {
            for (size_t second = first + 8; second < size; second += 8) {
                contents.push_back(bytes);
                contents.back()[first] ^= 0x80;
                contents.back()[second] ^= 0x80;
            }
        }
    }
    std::set<std::pair<int64_t, uint64_t>> digests;
    for (const auto& bytes : contents) digests.insert({DigestOf(bytes).size, DigestOf(bytes).hash});
    EXPECT_EQ(digests.size(), contents.size());
}

TEST_F(BackupRestoreSteps, TheRestoreRecordReadsBackAsWritten) {
    const std::vector<RestoredFile> files = {
        {true, u"Motrix.dat", FileDigest{120, 0x0123456789abcdefull}, FileDigest{0, 0}},
        {false, u"1999 Ford - PFord.veh", std::nullopt, DigestOf(Bytes("ford"))},
        {false, u"name with  spaces and é.veh", DigestOf({}), DigestOf(Bytes("x"))},
    };
    const std::string text = FormatRestoreRecord(files);
    std::vector<RestoredFile> read;
    ASSERT_TRUE(ParseRestoreRecord(std::vector<uint8_t>(text.begin(), text.end()), read));
    ASSERT_EQ(read.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(read[i].database, files[i].database);
        EXPECT_EQ(read[i].name, files[i].name);
        EXPECT_EQ(read[i].before, files[i].before);
        EXPECT_EQ(read[i].after, files[i].after);
    }
    // A record cut short is no record: an undo must not follow half of it.
    EXPECT_FALSE(ParseRestoreRecord(std::vector<uint8_t>(text.begin(), text.end() - 1), read));
    EXPECT_FALSE(ParseRestoreRecord(Bytes("A restore from the storage card was cut short.\r\n"), read));
}

}  // namespace
