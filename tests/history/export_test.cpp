// The CSV export and the text report, byte for byte against the fixture files, with their
// messages, progress and failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "history/csv_export.h"
#include "history/text_report.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "support/exchange_test.h"

namespace {

using exchange_test::ExchangeTest;
using exchange_test::FixtureBytes;
using exchange_test::kLabel;
using testing_support::ReadBytes;

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(ExchangeTest, ExportAndReportMatchTheirFixturesByteForByte) {
    WriteLog(exchange_test::kLabelFile, exchange_test::SampleLog(), {0x41, 0x00});
    const ExportResult csv = ExportLogToCsv(kLabel);
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv.records, 6);
    EXPECT_EQ(AsText(ReadBytes(VehicleFile("csv"))), AsText(FixtureBytes("sample.csv")));
    const ExportResult txt = WriteTextReport(kLabel, 12345.6, 22.2222);
    ASSERT_TRUE(txt);
    EXPECT_EQ(AsText(ReadBytes(VehicleFile("txt"))), AsText(FixtureBytes("sample.txt")));
    // The handheld's path, and where the file is on this computer.
    EXPECT_EQ(ExportMessage(csv, kLabel),
              u"Database for vehicle 2004 Acme - ABC123 exported to \\My Documents\\Garvel "
              u"Files\\2004 Acme - ABC123.csv is completed.\nOn this computer: " +
                  platform::FromUtf8(VehicleFile("csv").string()));
    EXPECT_EQ(ExportMessage(txt, kLabel),
              u"Database for vehicle 2004 Acme - ABC123 exported to \\My Documents\\Garvel "
              u"Files\\2004 Acme - ABC123.txt is completed.\nOn this computer: " +
                  platform::FromUtf8(VehicleFile("txt").string()));
}

TEST_F(ExchangeTest, AnEmptyOrMissingLogGivesTheHeadersOnlyAndCreatesTheLog) {
    ASSERT_TRUE(ExportLogToCsv(kLabel));
    EXPECT_EQ(AsText(ReadBytes(VehicleFile("csv"))),
              "Date,Odometer,\"Entry Type\",Qty,Volume,Price,Invoice,Comments\n");
    EXPECT_TRUE(std::filesystem::exists(VehicleFile("veh")));
    ASSERT_TRUE(WriteTextReport(kLabel, 0, 0));
    EXPECT_EQ(AsText(ReadBytes(VehicleFile("txt"))),
              "Vehicle ID:2004 Acme - ABC123\rThe last recorded odometer reading was      0.0. Your average fuel "
              "economy is 0.00 \rData:\r");
}

TEST_F(ExchangeTest, AnotherExportReplacesTheFirstWholeAndProgressFollowsTheBytesRead) {
    WriteLog(exchange_test::kLabelFile, exchange_test::SampleLog(), {0x41, 0x00});
    ASSERT_TRUE(ExportLogToCsv(kLabel));
    WriteLog(exchange_test::kLabelFile, {exchange_test::SampleLog()[0]});
    std::vector<std::pair<int64_t, int64_t>> steps;
    ASSERT_TRUE(ExportLogToCsv(kLabel, [&](int64_t done, int64_t total) { steps.emplace_back(done, total); }));
    const std::string csv = AsText(ReadBytes(VehicleFile("csv")));
    EXPECT_EQ(csv,
              std::string(kCsvHeader) +
                  "\"3/6/05\",\"0045123.4\",\"Fuel          \",\" 12.50   \",\"Gal.\",\"  1.99   \",\"A1234     \","
                  "\"Highway trip" +
                  std::string(68, ' ') + "\"\n");
    EXPECT_EQ(steps, (std::vector<std::pair<int64_t, int64_t>>{{0, 298}, {298, 298}}));
    // Only the two files of the vehicle: no temporary file is left beside them.
    EXPECT_EQ(log_test::FilesUnder(DeviceFile("My Documents/Garvel Files")),
              (std::set<std::string>{"2004 Acme - ABC123.csv", "2004 Acme - ABC123.veh"}));
}

TEST_F(ExchangeTest, FailuresAreToldAndLeaveThePreviousFilesAsTheyWere) {
    // A label the file system refuses: the log cannot be opened.
    for (auto write : {+[](std::u16string_view l) { return ExportLogToCsv(l); },
                       +[](std::u16string_view l) { return WriteTextReport(l, 1, 2); }}) {
        const ExportResult r = write(u"2004 Acme - A|B");
        EXPECT_EQ(r.failure, ExportResult::Failure::LogOpen);
        EXPECT_TRUE(ExportMessage(r, u"2004 Acme - A|B")
                        .starts_with(u"Error 201, Data File Error\n : " + r.error.Description() +
                                     u"\n\\My Documents\\Garvel Files\\2004 Acme - A|B.veh\n"));
    }
    // The export's place is taken by a folder: the file cannot be written, the log stays.
    WriteLog(exchange_test::kLabelFile, exchange_test::SampleLog());
    const std::vector<uint8_t> log = ReadBytes(VehicleFile("veh"));
    std::filesystem::create_directories(VehicleFile("csv"));
    std::filesystem::create_directories(VehicleFile("txt"));
    for (auto write : {+[] { return ExportLogToCsv(kLabel); }, +[] { return WriteTextReport(kLabel, 1, 2); }}) {
        const ExportResult r = write();
        EXPECT_EQ(r.failure, ExportResult::Failure::FileCreate);
        // A folder in the file's place is named as one.
        EXPECT_EQ(ExportMessage(r, kLabel),
                  u"Error 202, Export File Error!\n : " + r.path + u" is a folder, not a file.\nOn this computer: " +
                      platform::FromUtf8(VehicleFile(r.path.ends_with(u"csv") ? "csv" : "txt").string()));
    }
    EXPECT_TRUE(std::filesystem::is_directory(VehicleFile("csv")));
    EXPECT_EQ(ReadBytes(VehicleFile("veh")), log);
}

// Without a Garvel Files folder nothing can be read or written: the message names the
// folder, here and on this computer.
TEST_F(ExchangeTest, AMissingLogFolderIsNamed) {
    std::filesystem::remove_all(DeviceFile("My Documents/Garvel Files"));
    for (auto write : {+[] { return ExportLogToCsv(kLabel); }, +[] { return WriteTextReport(kLabel, 1, 2); }}) {
        const ExportResult r = write();
        EXPECT_EQ(r.failure, ExportResult::Failure::LogOpen);
        EXPECT_EQ(ExportMessage(r, kLabel),
                  u"Error 201, Data File Error\n : The folder \\My Documents\\Garvel Files does not exist.\nOn this "
                  u"computer: " +
                      platform::FromUtf8(DeviceFile("My Documents/Garvel Files").string()));
    }
}

// The export and the report only read the log, so a log the user may not write is
// exported and reported all the same.
TEST_F(ExchangeTest, AReadOnlyLogIsExportedAndReported) {
    WriteLog(exchange_test::kLabelFile, exchange_test::SampleLog());
    std::filesystem::permissions(VehicleFile("veh"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    if (::access(VehicleFile("veh").c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write any file (root), so no log is read-only to it";
    const ExportResult csv = ExportLogToCsv(kLabel);
    EXPECT_TRUE(csv) << platform::ToUtf8(ExportMessage(csv, kLabel));
    EXPECT_EQ(csv.records, 6);
    const ExportResult txt = WriteTextReport(kLabel, 1, 2);
    EXPECT_TRUE(txt) << platform::ToUtf8(ExportMessage(txt, kLabel));
}

TEST(ExportNames, VolumeAndUnitNamesDifferAsEachFileWritesThem) {
    struct Case {
        const char16_t* measure;
        const char16_t* volume;
        const char16_t* unit;
    } cases[] = {{u"0", u"Gal.", u"Gal."}, {u"1", u"Imp Gal. ", u"Imp Gal."},
                 {u"2", u"Li.", u"Li. "},  {u"5", u"", u""},
                 {u"-", u"", u""},         {u" ", u"", u""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CsvVolumeName(c.measure), c.volume) << platform::ToUtf8(c.measure);
        EXPECT_EQ(ReportUnitName(c.measure), c.unit) << platform::ToUtf8(c.measure);
    }
}

TEST(ExportText, OneBytePerCharacterAndAQuestionMarkBeyondLatin1) {
    struct Case {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"plain ASCII", "plain ASCII"},
        {u"\u00e9\u00ff\u00a0", "\xe9\xff\xa0"},
        {u"\u0100\u2013\u20ac", "???"},
        {u"a\U0001F697b", "a?b"},
        {u"\xD800", "?"},  // a lone half
        // Long texts go sixteen characters at a time: what stops a block at its first,
        // middle and last place, and a pair across two blocks.
        {u"0123456789abcdef\u00e90123456789abcdef!",
         "0123456789abcdef\xe9"
         "0123456789abcdef!"},
        {u"\u20ac123456789abcdef0123456789abcdef", "?123456789abcdef0123456789abcdef"},
        {u"0123456789abcde\U0001F697fghijklmnopqrstuvwxyz", "0123456789abcde?fghijklmnopqrstuvwxyz"},
        {u"0123456789abcdef0123456789abcde\u20acX", "0123456789abcdef0123456789abcde?X"},
        {u"abc\u20acdefghij", "abc?defghij"},  // and eight at a time in a short field
        {u"abcdefgh\u20acij", "abcdefgh?ij"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendOneByteText(out, c.text);
        EXPECT_EQ(out, c.bytes) << platform::ToUtf8(c.text);
    }
}

TEST(ExportText, CsvQuotesAreDoubledWhereverTheyFallInALongNote) {
    CLogRecord r;
    r.Date = 1110456000;
    r.EntryType = u"Fuel";
    r.Comments = u"\"123456789abcdef\"0123456\"89abcde\U0001F697fghijklmnop\"\"";
    std::string line;
    AppendCsvLine(line, FormatLogRecord(r, true));
    const std::string note =
        "\"\"\"123456789abcdef\"\"0123456\"\"89abcde?fghijklmnop\"\"\"\"" + std::string(33, ' ') + "\"\n";
    ASSERT_GE(line.size(), note.size());
    EXPECT_EQ(line.substr(line.size() - note.size()), note);
}

// A date picture with text beyond Latin-1 reaches the one-byte CSV as every other such
// text does: one "?" per character, never the bytes of its UTF-8.
TEST(ExportText, ADateOfANonLatinPictureIsWrittenOneBytePerCharacter) {
    platform::LocaleInfo japanese = platform::EnUsLocale();
    japanese.shortDatePicture = platform::PictureFromStrftime("%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5");
    platform::SetUserLocale(japanese);
    CLogRecord r;
    r.Date = 1110456000;  // 10 March 2005, midday UTC
    r.EntryType = u"Fuel";
    std::string line;
    AppendCsvLine(line, FormatLogRecord(r, true));
    platform::SetUserLocale(std::nullopt);
    EXPECT_EQ(line.substr(0, line.find(',')), "\"2005?03?10?\"");
}

}  // namespace
