/*
 * Exercises the vehicle log file layer in the test device folder that log_test::LogTest provides.
 * It covers reading, which creates a missing log empty, appending whole records, overwriting the
 * record at a position and reading one back. Most tests compare the file's raw bytes with Bytes of
 * the expected records, so the exact layout on disk is checked, not only what a reader returns.
 * Torn tails, a write cut short by a file size limit, and labels that are malformed or could name
 * another folder are checked to leave the record grid and the file tree intact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "log/log_file.h"
#include "platform/text.h"
#include "support/child_process.h"
#include "support/log_test.h"

#include <sys/resource.h>
#include <csignal>

namespace {

using log_test::DeletedRecord;
using testing_support::ReadBytes;

// kLabel and kLabel8 must hold the same text: the functions under test take the UTF-16 label,
// while the helpers LogFile and WriteLog take the UTF-8 one to find the same file on disk.
constexpr char16_t kLabel[] = u"2004 Acme - ABC123";
constexpr char kLabel8[] = "2004 Acme - ABC123";

// Builds one record of exactly the stored width, with the odometer zero-filled because the second
// argument is true. Price is fixed at 1.5, so only date, odometer, type and quantity differ
// between calls. Tests need whole records because AppendLogRecord refuses any other text.
std::u16string Record(std::time_t date, double odometer, std::u16string_view type, double qty = 0) {
    CLogRecord r;
    r.Date = date;
    r.Odometer = odometer;
    r.EntryType = type;
    r.Qty = qty;
    r.Price = 1.5;
    return FormatLogRecord(r, true);
}

// The bytes a log holding exactly these records should contain, so tests can compare whole files.
std::vector<uint8_t> Bytes(const std::vector<std::u16string>& records) { return log_test::LogBytes(records); }

class LogFiles : public log_test::LogTest {
protected:
    // Every path under the device folder, found recursively. A test compares the set from before
    // and after to show that nothing was created anywhere.
    std::set<std::filesystem::path> Tree() const {
        std::set<std::filesystem::path> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Device())) all.insert(e.path());
        return all;
    }
};

// ReadLogRecords on a log that does not exist succeeds with no records and no torn bytes, and it
// leaves a zero-byte log behind.
TEST_F(LogFiles, ReadingAMissingLogCreatesItEmpty) {
    std::vector<StoredLogRecord> records;
    const LogReadResult result = ReadLogRecords(kLabel, records);
    EXPECT_TRUE(result);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(result.tornBytes, 0);
    ASSERT_TRUE(std::filesystem::exists(LogFile(kLabel8)));
    EXPECT_EQ(std::filesystem::file_size(LogFile(kLabel8)), 0u);
}

TEST_F(LogFiles, AppendCreatesTheLogAndNeverTruncatesIt) {
    const std::u16string first = Record(1110110400, 45000, u"Fuel", 10);
    const std::u16string second = Record(1110196800, 45350, u"Fuel", 12.5);
    ASSERT_TRUE(AppendLogRecord(kLabel, first));
    ASSERT_TRUE(AppendLogRecord(kLabel, second));
    EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({first, second}));

    // Opening for reading, or for the repair screen's long-lived writes, keeps it all.
    std::vector<StoredLogRecord> records;
    ASSERT_TRUE(ReadLogRecords(kLabel, records));
    platform::File open;
    // The handle from OpenVehicleLog writes after the existing records. The same record is
    // appended twice and the file ends up holding both copies, so duplicates are kept as they are.
    ASSERT_TRUE(OpenVehicleLog(kLabel, open));
    const std::u16string third = Record(1110283200, 45400, u"Oil Change");
    ASSERT_TRUE(AppendLogRecord(open, third));
    ASSERT_TRUE(AppendLogRecord(open, third));
    open.Close();
    EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({first, second, third, third}));
}

TEST_F(LogFiles, ReadsRecordsInFileOrderWithPositionsAndDeletedOnes) {
    WriteLog(kLabel8,
             {Record(1110110400, 45350, u"Fuel", 12.5), DeletedRecord(), Record(1100000000, 45000, u"Tune-Up")});
    std::vector<StoredLogRecord> records;
    const LogReadResult result = ReadLogRecords(kLabel, records);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.records, 3);
    ASSERT_EQ(records.size(), 3u);
    // position counts records, not bytes, from the start of the file, and the deleted record keeps
    // its place in that count.
    for (int64_t i = 0; i < 3; ++i) EXPECT_EQ(records[i].position, i);
    EXPECT_DOUBLE_EQ(records[0].odometer, 45350);
    EXPECT_FALSE(records[1].IsLive());
    // EntryType gives the raw field, padded with blanks to its width of 14: the 7 characters of
    // "Tune-Up" and 7 blanks.
    EXPECT_EQ(records[2].EntryType(), u"Tune-Up       ");
}

TEST_F(LogFiles, ReadsAcrossBlockBoundariesAndIgnoresATornTail) {
    // More records than one block read holds, so records straddle no boundary unseen.
    std::vector<std::u16string> texts;
    // Each record differs by one second and one odometer unit from the one before, so a record
    // that was read out of place or read twice would show up in the comparison below.
    for (int i = 0; i < 500; ++i) texts.push_back(Record(1000000000 + i, 1000 + i, u"Fuel", i % 40));
    // Seven trailing bytes make up no whole record. They must be reported as tornBytes and must
    // not be read as a record.
    WriteLog(kLabel8, texts, std::vector<uint8_t>(7, 0x41));
    std::vector<StoredLogRecord> records;
    const LogReadResult result = ReadLogRecords(kLabel, records);
    EXPECT_EQ(result.tornBytes, 7);
    ASSERT_EQ(records.size(), 500u);
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].Text(), texts[i]) << "record " << i;
        ASSERT_EQ(records[i].position, static_cast<int64_t>(i));
    }
}

TEST_F(LogFiles, AppendAfterATornWriteStartsOnTheRecordGrid) {
    const std::u16string kept = Record(1110110400, 45000, u"Fuel", 10);
    const std::u16string added = Record(1110196800, 45350, u"Fuel", 12.5);
    // One stray byte, 100 bytes, and 297 bytes, which is one short of the 298 bytes of a record as
    // checked in log_record_test. At 297 the tail is nearly a record, yet it must still count as
    // torn.
    for (size_t torn : {1u, 100u, 297u}) {
        SCOPED_TRACE(torn);
        WriteLog(kLabel8, {kept}, std::vector<uint8_t>(torn, 0x20));
        std::vector<StoredLogRecord> before;
        EXPECT_EQ(ReadLogRecords(kLabel, before).tornBytes, static_cast<int64_t>(torn));
        ASSERT_EQ(before.size(), 1u);

        ASSERT_TRUE(AppendLogRecord(kLabel, added));
        // The append drops the torn tail first, so the new record starts right after the kept one
        // and the file holds whole records only.
        EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({kept, added}));
        std::vector<StoredLogRecord> after;
        const LogReadResult result = ReadLogRecords(kLabel, after);
        EXPECT_EQ(result.tornBytes, 0);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[1].Text(), added);
    }
}

TEST_F(LogFiles, AFailedAppendCutsTheLogBackToTheRecordGrid) {
    // A file size limit stands in for a full disk: the write stops part way through.
    const std::u16string kept = Record(1110110400, 45000, u"Fuel", 10);
    const std::u16string added = Record(1110196800, 45350, u"Fuel", 12.5);
    // The limit of LOG_RECORD_BYTES + 100 lets the file hold the kept record plus 100 bytes, so
    // the added record's 298 bytes can only be written in part. The case with 3 torn bytes checks
    // that the cut also removes the tail that was there before.
    for (size_t torn : {0u, 3u}) {
        SCOPED_TRACE(torn);
        WriteLog(kLabel8, {kept}, std::vector<uint8_t>(torn, 0x20));
        const std::string answer = testing_support::RunInChild([&] {
            // With SIGXFSZ ignored, a POSIX write past RLIMIT_FSIZE fails with an error instead of
            // ending the process, so AppendLogRecord sees a failed write and can report it.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{LOG_RECORD_BYTES + 100, LOG_RECORD_BYTES + 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            platform::FileError error;
            const bool appended = AppendLogRecord(kLabel, added, &error);
            return std::string(appended ? "appended " : "failed ") + platform::ToUtf8(error.Description());
        });
        // The size failure is reported as a full disk. The file is cut back to the kept record
        // alone, dropping both the part written and any earlier torn bytes.
        EXPECT_EQ(answer, "failed There is not enough space on the disk.");
        EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({kept}));
    }
}

TEST_F(LogFiles, RefusesATextThatIsNotOneRecord) {
    // Text shorter than a record, or one character longer, is refused before anything is written,
    // so the read below finds an empty log.
    EXPECT_FALSE(AppendLogRecord(kLabel, u"too short"));
    EXPECT_FALSE(AppendLogRecord(kLabel, Record(1110110400, 1, u"Fuel") + u"x"));
    std::vector<StoredLogRecord> records;
    ReadLogRecords(kLabel, records);
    EXPECT_TRUE(records.empty());
}

TEST_F(LogFiles, WritesOneRecordOverTheOneAtItsPositionAndReadsItBack) {
    const std::u16string a = Record(1110110400, 45000, u"Fuel", 10);
    const std::u16string b = Record(1110196800, 45350, u"Fuel", 12.5);
    const std::u16string c = Record(1110283200, 45400, u"Oil Change");
    const std::u16string edited = Record(1110283200, 45410, u"Tune-Up");
    WriteLog(kLabel8, {a, b, c});

    // Delete's emptied record, through the label.
    EXPECT_EQ(DeletedLogRecord(), DeletedRecord());
    ASSERT_TRUE(WriteLogRecordAt(kLabel, 1, DeletedLogRecord()));
    EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({a, DeletedRecord(), c}));

    // The record editor's save, through the log it keeps open.
    platform::File log;
    ASSERT_TRUE(OpenVehicleLog(kLabel, log));
    ASSERT_TRUE(WriteLogRecordAt(log, 2, edited));
    StoredLogRecord read;
    ASSERT_TRUE(ReadLogRecordAt(log, 2, read));
    EXPECT_EQ(read.Text(), edited);
    EXPECT_EQ(read.position, 2);
    // Position 3 lies past the last of the three records.
    EXPECT_FALSE(ReadLogRecordAt(log, 3, read));   // no record there
    EXPECT_FALSE(ReadLogRecordAt(log, -1, read));  // nor before the first
    log.Close();
    EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({a, DeletedRecord(), edited}));
}

TEST_F(LogFiles, WriteAtRefusesWhatIsNotOneRecordAndSaysWhetherTheLogOpened) {
    const std::u16string a = Record(1110110400, 45000, u"Fuel", 10);
    WriteLog(kLabel8, {a});
    // LogWriteResult keeps opening the log apart from the write itself: here the log opened, but a
    // text that is not one record was refused.
    const LogWriteResult shortText = WriteLogRecordAt(kLabel, 0, u"too short");
    EXPECT_TRUE(shortText.opened);
    EXPECT_FALSE(shortText);
    EXPECT_FALSE(WriteLogRecordAt(kLabel, -1, a));
    EXPECT_EQ(ReadBytes(LogFile(kLabel8)), Bytes({a}));

    // A label with a backslash is refused before any file is opened, so opened is false and the
    // error code is InvalidName.
    const LogWriteResult elsewhere = WriteLogRecordAt(u"2004 a - x\\y", 0, a);
    EXPECT_FALSE(elsewhere.opened);
    EXPECT_EQ(elsewhere.error.code, platform::FileErrorCode::InvalidName);
}

TEST_F(LogFiles, HostileLabelsFailAndNeverReachAnotherFolder) {
    // A folder that a label with a separator could otherwise name.
    std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files/2004 Acme - AB"));
    // Separators of both kinds, parent steps, a rooted path, characters Windows forbids in file
    // names, control characters, and a 300-character name. Every one must fail as an invalid name.
    const std::u16string hostile[] = {
        u"2004 Acme - AB\\C",
        u"2004 Acme - AB/C",
        u"2004 Acme - ..\\..\\Motrix",
        u"2004 Acme - ../../../outside",
        u"\\Windows\\x",
        u"2004 Acme - A:B",
        u"2004 Acme - A*B",
        u"2004 Acme - A?B",
        u"2004 Acme - A\"B",
        u"2004 Acme - A<B>",
        u"2004 Acme - A|B",
        u"2004 Acme - A\tB",
        u"2004 Acme - A\nB",
        std::u16string(300, u'x'),
    };
    const auto before = Tree();
    const std::u16string record = Record(1110110400, 45000, u"Fuel", 10);
    for (const std::u16string& label : hostile) {
        SCOPED_TRACE(platform::ToUtf8(label));
        platform::File file;
        EXPECT_FALSE(OpenVehicleLog(label, file));
        EXPECT_EQ(file.LastError().code, platform::FileErrorCode::InvalidName);
        platform::FileError error;
        EXPECT_FALSE(AppendLogRecord(label, record, &error));
        EXPECT_TRUE(error);
        // The callback form of ReadLogRecords. The callback fails the test if it is ever called.
        EXPECT_FALSE(ReadLogRecords(label, [](const StoredLogRecord&) { FAIL() << "no record can be read"; }));
        EXPECT_FALSE(OpenVehicleFile(label, u"tmp", file, platform::kReadWrite, platform::Disposition::CreateAlways));
    }
    // An unchanged tree shows that none of the calls created a file or folder anywhere.
    EXPECT_EQ(Tree(), before);
}

TEST_F(LogFiles, LabelsWithOddButAllowedCharactersWork) {
    // Letters outside ASCII, a dot, parts made only of blanks, and a character outside the Basic
    // Multilingual Plane, which takes a surrogate pair in UTF-16. All of these are accepted as
    // labels.
    for (const std::u16string label : {u"1999 Zoë - ÄÖÜ 12", u"2004 Acme - A.B", u"0  - ", u"2004 Ford - 🚗"}) {
        SCOPED_TRACE(platform::ToUtf8(label));
        ASSERT_TRUE(AppendLogRecord(label, Record(1110110400, 45000, u"Fuel", 10)));
        std::vector<StoredLogRecord> records;
        ASSERT_TRUE(ReadLogRecords(label, records));
        EXPECT_EQ(records.size(), 1u);
    }
}

TEST_F(LogFiles, AMissingLogFolderIsReportedNotCreated) {
    // With the log folder gone, an append must fail with PathNotFound and must not create the
    // folder again.
    std::filesystem::remove_all(DeviceFile("My Documents/Garvel Files"));
    platform::FileError error;
    EXPECT_FALSE(AppendLogRecord(kLabel, Record(1110110400, 45000, u"Fuel", 10), &error));
    EXPECT_EQ(error.code, platform::FileErrorCode::PathNotFound);
    EXPECT_FALSE(std::filesystem::exists(DeviceFile("My Documents/Garvel Files")));
}

}  // namespace
