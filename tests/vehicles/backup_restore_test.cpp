// Backup and restore below the dashboard: the backup folder on the card, and a failure or a
// stop injected at every file they write, with nothing lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "support/backup_card.h"
#include "vehicles/backup_restore.h"

namespace {

using testing_support::Bytes;
using testing_support::Document;
using testing_support::ReadBytes;
using testing_support::Snapshot;
using testing_support::TakeSnapshot;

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
        WithCard::TearDown();
    }

    void ResetDevice() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::remove_all(Kept());
        WriteDeviceData(Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"}), kDeviceFiles);
    }

    // What the hook does at the write numbered `at` (from 0); every write is recorded.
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

    // The restore as the dashboard runs it, without its messages; false when it did not finish.
    bool Restore() {
        CardRestore restore(StorageBackupFolder());
        EXPECT_EQ(restore.Open(), RestoreOpen::Ready);
        if (!restore.ReplaceFiles()) return false;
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
    // The device as it was, apart from the logs that a restore added (an undo leaves them).
    Snapshot WithoutAdded(Snapshot data) const {
        for (auto it = data.begin(); it != data.end();)
            it = m_before.contains(it->first) ? std::next(it) : data.erase(it);
        return data;
    }

    Snapshot m_before;
    std::vector<std::u16string> m_steps;
};

TEST_F(BackupRestoreSteps, TheBackupFolderIsOnTheCardWithItsDataFolder) {
    platform::SetStorageCard(std::nullopt);
    EXPECT_EQ(StorageBackupFolder(), u"");
    InsertCard();
    for (int time = 0; time < 2; ++time) {  // the second time the folders exist
        EXPECT_EQ(StorageBackupFolder(), u"\\Storage Card\\Vehicle Backup");
        EXPECT_TRUE(std::filesystem::is_directory(Card() / "Vehicle Backup" / "DATA Files"));
    }
}

TEST_F(BackupRestoreSteps, ARestoreWritesItsKeptCopiesBeforeItReplacesAnything) {
    Inject(Fault::None, SIZE_MAX);
    ASSERT_TRUE(Restore());
    // The kept copies and the marker first; the backup's files in the card's listing order
    // (the file system's, so compared as a set); the database last.
    ASSERT_EQ(m_steps.size(), 6u);
    EXPECT_EQ(std::vector(m_steps.begin(), m_steps.begin() + 3),
              (std::vector<std::u16string>{u"\\My Documents\\Before Restore\\Motrix.dat",
                                           u"\\My Documents\\Before Restore\\Garvel Files\\1999 Ford - PFord.veh",
                                           u"\\My Documents\\Before Restore\\Restore unfinished.txt"}));
    std::vector<std::u16string> copies(m_steps.begin() + 3, m_steps.begin() + 5);
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::u16string>{u"\\My Documents\\Garvel Files\\1999 Ford - PFord.veh",
                                                   u"\\My Documents\\Garvel Files\\2010 Audi - PAudi.veh"}));
    EXPECT_EQ(m_steps[5], kDatabasePath);
    EXPECT_EQ(DeviceData(), Restored());
    EXPECT_FALSE(RestoreUnfinished());
}

TEST_F(BackupRestoreSteps, ARestoreThatFailsAtAnyWriteLeavesTheDeviceAsItWas) {
    Inject(Fault::None, SIZE_MAX);
    ASSERT_TRUE(Restore());
    const size_t writes = m_steps.size();
    for (size_t at = 0; at < writes; ++at) {
        SCOPED_TRACE(at);
        ResetDevice();
        const bool database = at + 1 == writes;
        if (database) answers.push_back(platform::IDOK);  // SaveDatabase's own message
        EXPECT_FALSE(RestoreUntil(Fault::Fail, at));
        EXPECT_EQ(DeviceData(), m_before);
        EXPECT_FALSE(RestoreUnfinished());
    }
}

TEST_F(BackupRestoreSteps, ARestoreStoppedAtAnyWriteIsUndoneOrFinishedAndThenUndone) {
    Inject(Fault::None, SIZE_MAX);
    ASSERT_TRUE(Restore());
    const size_t writes = m_steps.size();
    for (bool finishFirst : {false, true}) {
        for (size_t at = 0; at < writes; ++at) {
            SCOPED_TRACE(testing::Message() << "stopped at " << at << (finishFirst ? ", then restored again" : ""));
            ResetDevice();
            EXPECT_FALSE(RestoreUntil(Fault::Stop, at));
            SetFileStepHook(nullptr);
            if (finishFirst) {
                ASSERT_TRUE(Restore());
                EXPECT_EQ(DeviceData(), Restored());
            }
            const UndoReport undo = UndoRestore();
            EXPECT_TRUE(undo.failed.empty());
            EXPECT_EQ(WithoutAdded(DeviceData()), m_before);
            EXPECT_FALSE(RestoreUnfinished());
            // The kept copies went with the undo: another undo cannot write over later work.
            EXPECT_FALSE(UndoRestore().found);
        }
    }
}

TEST_F(BackupRestoreSteps, ABackupThatFailsOrStopsAtAnyWriteKeepsEveryCardFileWhole) {
    // The card holds an older backup: each file on it ends as the older copy or the new one.
    const Snapshot older = TakeSnapshot(Backup());
    const COdometerDocument document = Document({{1999, u"Ford"}, {2001, u"Mazda"}}, {u"Wax"});
    Inject(Fault::None, SIZE_MAX);
    ASSERT_TRUE(BackupToCard(StorageBackupFolder(), document).written);
    const Snapshot newer = TakeSnapshot(Backup());
    // The card files in the order they were written: the database copy, then the data files.
    std::vector<std::string> written;
    for (const std::u16string& step : m_steps) {
        std::string name =
            platform::ToUtf8(step.substr(std::u16string_view(u"\\Storage Card\\Vehicle Backup\\").size()));
        std::replace(name.begin(), name.end(), '\\', '/');
        written.push_back(name);
    }
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], "GarvelData.bak");

    for (Fault fault : {Fault::Fail, Fault::Stop}) {
        for (size_t at = 0; at < written.size(); ++at) {
            SCOPED_TRACE(testing::Message() << (fault == Fault::Fail ? "failed" : "stopped") << " at " << at);
            std::filesystem::remove_all(Backup());
            WriteCardBackup(Document({{2010, u"Audi"}}, {u"Tint"}), kCardFiles);
            Inject(fault, at);
            BackupReport report;
            try {
                report = BackupToCard(StorageBackupFolder(), document);
            } catch (const Stopped&) {}
            // A failed database copy stops the backup; a failed data file is left out alone.
            Snapshot expected = older;
            for (size_t i = 0; i < written.size(); ++i) {
                const bool done = fault == Fault::Fail ? at != 0 && i != at : i < at;
                if (done) expected[written[i]] = newer.at(written[i]);
            }
            EXPECT_EQ(TakeSnapshot(Backup()), expected);
            if (fault == Fault::Fail) {
                EXPECT_EQ(report.written, at != 0);
                EXPECT_EQ(report.failed.size(), at == 0 ? 0u : 1u);
            }
            EXPECT_EQ(DeviceData(), m_before);
        }
    }
}

TEST_F(BackupRestoreSteps, ARegrettedRestoreIsUndoneOnce) {
    ASSERT_TRUE(Restore());
    const UndoReport undo = UndoRestore();
    EXPECT_TRUE(undo.found);
    EXPECT_EQ(undo.restored.size(), 2u);  // the database and the Ford log
    EXPECT_EQ(WithoutAdded(DeviceData()), m_before);
    EXPECT_EQ(ReadBytes(DataFolder() / "2010 Audi - PAudi.veh"), Bytes("audi, from the card"));
    EXPECT_FALSE(UndoRestore().found);
}

}  // namespace
