// The CSV import: the name rule, the header check, the field splitting, the date and the
// entry type, and a fixture file of every kind of line checked down to the log's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "history/csv_export.h"
#include "history/csv_import.h"
#include "history/history_rows.h"
#include "history/log_rewrite.h"
#include "log/log_file.h"
#include "platform/text.h"
#include "support/exchange_test.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

namespace {

using exchange_test::ExchangeTest;
using exchange_test::FixtureBytes;
using exchange_test::kLabel;
using testing_support::ReadBytes;

std::u16string Padded(std::u16string_view text, size_t width) {
    std::u16string s(text.substr(0, width));
    s.resize(width, u' ');
    return s;
}

// The record an imported line makes, field by field as the log holds it.
std::u16string Imported(const char16_t* date, const char16_t* odometer, const char16_t* type, const char16_t* qty,
                        const char16_t* price, const char16_t* invoice, char16_t measure) {
    return Padded(date, 10) + u":" + Padded(odometer, 9) + u":" + Padded(type, 14) + u":" + Padded(qty, 9) + u":" +
           Padded(price, 9) + u":" + Padded(invoice, 10) + u":" + Padded(u"Imported Data", 80) + u":" + measure;
}

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class ImportTest : public ExchangeTest {
protected:
    void TearDown() override {
        platform::SetFileFaultHook({});
        ExchangeTest::TearDown();
    }
    void PutOnDevice(const std::string& relative, const std::vector<uint8_t>& bytes) {
        testing_support::WriteBytes(DeviceFile(relative), bytes);
    }
    ImportTarget Target(int fuelUnit = 0) { return {vehicle, addedTypes, {0, 0, fuelUnit}}; }
    // The records the reader makes of a file's bytes, with its result.
    std::vector<std::u16string> RecordsRead(std::span<const uint8_t> file, int fuelUnit,
                                            ImportResult* result = nullptr) {
        std::vector<std::u16string> records;
        ImportResult r =
            ReadImportRecords(file, fuelUnit, [&](std::u16string_view record) { records.emplace_back(record); });
        if (result) *result = std::move(r);
        return records;
    }
    // The log that the rewrite makes of these records, written under another label.
    std::vector<uint8_t> RewrittenLog(const std::vector<std::u16string>& records) {
        const std::string other = "1999 Oracle - XYZ";
        WriteLog(other, records);
        std::vector<HistoryRow> rows;
        EXPECT_TRUE(ReadHistoryRows(platform::FromUtf8(other), vehicle, rows));
        EXPECT_TRUE(RewriteVehicleLog(platform::FromUtf8(other), rows, vehicle, addedTypes, {}).Ok());
        return ReadBytes(LogFile(other));
    }

    COdometerItem vehicle;
    std::vector<std::u16string> addedTypes;
};

TEST_F(ImportTest, EveryKindOfLineOfTheFixtureMakesItsRecordAndTheLogTakesThemInOrder) {
    ImportResult r;
    const std::vector<std::u16string> records = RecordsRead(FixtureBytes("tripwell.csv"), 2, &r);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.added, 6);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.firstSkippedLine, 7);
    EXPECT_EQ(ImportMessages(r), std::vector<std::u16string>{u"2 lines were not imported: their dates could not be "
                                                             u"read. The first of them is line 7."});
    // The measure of every imported record is the fuel unit, whatever the file says; the
    // odometers are zero-filled as the rewrite writes them and the list shows them.
    const std::vector<std::u16string> expected = {
        Imported(u"1110067200", u"0045123.4", u"Fuel", u"12.5", u"1.99", u"A1234", u'2'),
        Imported(u"1111276800", u"0045400.0", u"Oil Change", u"", u"29.95", u"INV-7", u'2'),  // ">>oil change"
        Imported(u"1112400000", u"0045900.2", u"Service Trans", u"", u"89.5", u"", u'2'),     // "SERVICE TRANS", a time
        Imported(u"1114819200", u"0046100.0", u"Tune-Up And Mo", u"", u"120", u"R-1", u'2'),  // cut at 14
        Imported(u"1114992000", u"0001234.0", u"", u"8.0", u"", u"", u'2'),  // six separators: no price, no type
        Imported(u"1117584000", u"0046800.0", u"Oil Change", u"11.111111", u"1.2345678", u"LONGINVOIC",
                 u'2'),  // no line feed
    };
    EXPECT_EQ(records, expected);

    // The import through the file: the log holds the old entry and the new ones as the
    // rewrite orders them, in one step.
    const std::u16string before = exchange_test::SampleLog()[0];
    std::vector<std::u16string> all = {before};
    all.insert(all.end(), expected.begin(), expected.end());
    const std::vector<uint8_t> oracle = RewrittenLog(all);
    WriteLog(exchange_test::kLabelFile, {before});
    PutOnDevice("My Documents/tripwell.csv", FixtureBytes("tripwell.csv"));
    const ImportResult through = ImportCsvDeviceFile(kLabel, u"\\My Documents\\tripwell.csv", Target(2));
    ASSERT_TRUE(through);
    EXPECT_EQ(through.added, 6);
    EXPECT_EQ(ReadBytes(LogFile(exchange_test::kLabelFile)), oracle);
    EXPECT_EQ(log_test::RecordsOf(VehicleFile("bak")), std::vector<std::u16string>{before});
    EXPECT_EQ(through.rewrite.rows.Count(), 7);
}

TEST_F(ImportTest, DataStartsOnTheLineAfterTheHeaderWhateverItsLength) {
    const std::string line =
        "\"V\",\"3/6/2005\",\"100\",\"\",\"\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"I\",\"Fuel\",\"\"\n";
    struct Case {
        const char* name;
        std::string header;
    } cases[] = {
        {"short", "\"Vehicle ID\",\"Date\"\n"},
        {"long", "\"Vehicle ID\"," + std::string(200, 'h') + "\r\n"},
        {"165 bytes", "\"Vehicle ID\"," + std::string(165 - 14, 'h') + "\n"},
        {"longer than a block", "\"Vehicle ID\"," + std::string(200000, 'h') + "\n"},
    };
    for (const Case& c : cases) {
        const std::string file = c.header + line + line;
        ImportResult r;
        const std::vector<std::u16string> records = RecordsRead(Bytes(file), 0, &r);
        EXPECT_TRUE(r) << c.name;
        EXPECT_EQ(r.added, 2) << c.name;
        EXPECT_EQ(r.skipped, 0) << c.name;
        const std::u16string record = Imported(u"1110067200", u"0000100.0", u"Fuel", u"1", u"2", u"I", u'0');
        EXPECT_EQ(records, (std::vector<std::u16string>{record, record})) << c.name;
    }
}

// Each byte is one character, those above 0x7F too, whether the line lies whole in the
// block the stream reads or reaches across into the next one.
TEST_F(ImportTest, BytesBeyondAsciiAreLatin1CharactersWhereverTheLineLies) {
    const std::string line =
        "\"V\",\"3/6/2005\",\"100\",\"\",\"\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"R\xe9\xff\",\"Fuel\",\"\"\n";
    const std::u16string record = Imported(u"1110067200", u"0000100.0", u"Fuel", u"1", u"2", u"R\u00e9\u00ff", u'0');
    for (const size_t headerBytes : {size_t{20}, size_t{65536 - 20}}) {
        const std::string file = "\"Vehicle ID\"," + std::string(headerBytes - 14, 'h') + "\n" + line;
        ImportResult r;
        EXPECT_EQ(RecordsRead(Bytes(file), 0, &r), std::vector<std::u16string>{record}) << headerBytes;
        EXPECT_EQ(r.added, 1) << headerBytes;
    }
}

// The stream keeps what it learnt of each date and entry type and writes only the fields
// that change: over a file of every kind of line, each repeated and so met again, lying in
// every place against the 64 KB blocks it is read in, and of more dates than it keeps,
// its records are those of the plain build line by line.
TEST_F(ImportTest, TheStreamMakesTheRecordsOfThePlainBuild) {
    auto line = [](const std::string& date, const std::string& odometer, const std::string& type,
                   const std::string& invoice, const std::string& end = "\r\n") {
        return "\"Car\",\"" + date + "\",\"" + odometer + "\",\"\",\"\",\"12.5\",\"1.99\",\"\",\"\",\"\",\"\",\"" +
               invoice + "\",\"" + type + "\",\"\"" + end;
    };
    const std::string kinds[] = {
        line("3/6/2005", "45123.4", "fuel", "A1"),
        line("03/06/05", "", ">oil change", ""),
        line("2005-03-06", "45123.45678", "Service Trans", "INV-1234567890", "\n"),
        line("3/6/2005 10:30 PM", "1", "service trans.", "x"),    // a time of day, a date of 17 bytes
        line("Sunday, 6 March 2005 ok", "1", "Oil Change", "x"),  // no date, long
        line("13/45/2005", "1", "Fuel", "x"),
        line("1/1/1960", "1", "Fuel", "x"),
        line("3/6/2005" + std::string(kImportFieldBytes, ' '), "1", "Fuel", "x"),  // longer than is kept
        line("3/7/2005", "\"\"\"quoted\"", "a \"b\" c", "q\"q"),
        line("3/8/2005", "R\xe9\xff\x80", "\xe9t\xe9", "\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6\xf5"),
        line("3/9/2005", std::string(40, '9'), std::string(30, 't'), std::string(5000, 'i')),
        // Texts of more than 16 bytes that differ only in their middle.
        line("3/9/2005", "1", "tire rotation, four wheels", "x"),
        line("3/9/2005", "1", "tire rotating, four wheels", "x"),
        line("2005-03-06 10:30 PM", "1", "Fuel", "x"),
        line("2005-03-07 10:30 PM", "1", "Fuel", "x"),
        // Odometers zero-filled at once, and those the list shows otherwise or a rewrite cuts.
        line("3/10/2005", "1234567", "Fuel", "x"),
        line("3/10/2005", "12345678", "Fuel", "x"),
        line("3/10/2005", "1234567.89", "Fuel", "x"),
        line("3/10/2005", ".", "Fuel", "x"),
        line("3/10/2005", "7.", "Fuel", "x"),
        line("3/10/2005", " 12", "Fuel", "x"),
        line("3/10/2005", "12\t", "Fuel", "x"),
        line("3/10/2005", "1.23101e+06", "Fuel", "x"),
        line("3/10/2005", "1..2", "Fuel", "x"),
        line("", "", "", ""),
        "\"Car\",\"3/10/2005\"\r\n",  // one separator
        "Car,3/10/2005,1,,,1,2\n",    // none
        "\r\n",
        "\n",
    };
    const std::string header = "\"Vehicle ID\",\"Date\"\n";
    std::string file = header;
    std::vector<std::string> lines;
    auto add = [&](const std::string& text) {
        file += text;
        lines.push_back(text);
    };
    // Every kind after every other, until the blocks have ended in many places.
    for (size_t round = 0; file.size() < 4 * 65536; ++round)
        for (size_t k = 0; k < std::size(kinds); ++k) add(kinds[(k * (round + 1)) % std::size(kinds)]);
    // More dates and entry types than are kept, the types alike in their first and last bytes.
    for (int day = 0; day < 1500; ++day)
        add(line(
            std::to_string(1 + day % 12) + "/" + std::to_string(1 + day % 28) + "/" + std::to_string(1971 + day / 12),
            std::to_string(day), "tire rot" + std::to_string(1000 + day) + ", four wheels", "I"));
    add(line("3/6/2005", "1", "Fuel", "last", ""));  // no line feed

    for (const int fuelUnit : {0, 2, 12, -1}) {
        std::vector<std::u16string> expected;
        for (const std::string& text : lines) {
            if (text.find_first_not_of("\r\n") == std::string::npos) continue;  // blank: no record, no skip
            if (const std::optional<std::u16string> record = ImportRecordOfLine(text, fuelUnit))
                expected.push_back(*record);
        }
        ImportResult r;
        const std::vector<std::u16string> records = RecordsRead(Bytes(file), fuelUnit, &r);
        ASSERT_EQ(records.size(), expected.size()) << fuelUnit;
        for (size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(platform::ToUtf8(records[i]), platform::ToUtf8(expected[i]))
                << "record " << i << ", unit " << fuelUnit;
        EXPECT_EQ(r.lines, static_cast<int64_t>(lines.size()));
    }
}

TEST_F(ImportTest, RefusedFilesLeaveTheLogAsItWas) {
    WriteLog(exchange_test::kLabelFile, exchange_test::SampleLog());
    const std::vector<uint8_t> log = ReadBytes(LogFile(exchange_test::kLabelFile));
    PutOnDevice("data.Csv", FixtureBytes("tripwell.csv"));
    PutOnDevice("old.csv", {'"', 'D', 'a', 't', 'e', '"', '\n'});
    ASSERT_TRUE(ExportLogToCsv(kLabel));
    struct Case {
        const char16_t* path;
        ImportResult::Failure failure;
        std::u16string message;  // the start of it
    } cases[] = {
        {u"\\data.Csv", ImportResult::Failure::NotCsv, std::u16string(kImportNotCsvMessage)},
        {u"\\old.csv", ImportResult::Failure::NotTripwell,
         std::u16string(kImportUpgradeMessage) + u"\n\n\\old.csv does not name \"Vehicle ID\" in its first 165 bytes"},
        // The program's own export lacks "Vehicle ID".
        {u"\\My Documents\\Garvel Files\\2004 Acme - ABC123.csv", ImportResult::Failure::NotTripwell,
         std::u16string(kImportUpgradeMessage)},
        {u"\\missing.csv", ImportResult::Failure::Unreadable, u"Unable to read \\missing.csv.\n"},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportCsvDeviceFile(kLabel, c.path, Target());
        EXPECT_EQ(r.failure, c.failure) << platform::ToUtf8(c.path);
        const std::vector<std::u16string> messages = ImportMessages(r);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with(c.message)) << platform::ToUtf8(messages[0]);
    }
    EXPECT_EQ(ReadBytes(LogFile(exchange_test::kLabelFile)), log);

    // A log that cannot be opened.
    PutOnDevice("data.CSV", FixtureBytes("tripwell.csv"));
    const ImportResult r = ImportCsvDeviceFile(u"2004 Acme - A|B", u"\\data.CSV", Target());
    EXPECT_EQ(r.failure, ImportResult::Failure::LogOpen);
    ASSERT_EQ(ImportMessages(r).size(), 1u);
    EXPECT_TRUE(ImportMessages(r)[0].starts_with(kImportLogMessage));
}

// Each message names the file and says what is wrong with it, or what was found in a file
// that gave nothing; the handheld's own texts stay where it has them.
TEST_F(ImportTest, MessagesSayWhatIsWrongWithTheFile) {
    const std::string header = "\"Vehicle ID\",\"Date\",\"Odometer\"\n";
    auto line = [](const std::string& date) {
        return "\"Car\",\"" + date + "\",\"100\",\"\",\"\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"I\",\"Fuel\",\"\"\n";
    };
    std::string utf16 = "\xFF\xFE";
    for (char c : header) utf16 += std::string{c, '\0'};
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::u16string> messages;
    } cases[] = {
        {"UTF-16",
         utf16,
         {std::u16string(kImportUpgradeMessage) + u"\n\n\\t.csv is written with two bytes a character (UTF-16); "
                                                  u"Tripwell writes one byte a character."}},
        {"not text",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         {std::u16string(kImportUpgradeMessage) + u"\n\n\\t.csv is not a text file: it is not a CSV file at all."}},
        {"empty", "", {std::u16string(kImportUpgradeMessage) + u"\n\n\\t.csv is empty."}},
        {"header only", header, {u"\\t.csv has nothing after its header line. Nothing was imported."}},
        {"blank lines", header + "\r\n\n", {u"\\t.csv has only blank lines after its header. Nothing was imported."}},
        {"carriage returns alone",
         "\"Vehicle ID\",\"Date\"\r" + line("3/6/2005").substr(0, 40) + "\r",
         {u"\\t.csv has no data lines: its lines end with a carriage return alone, and only a line feed ends a "
          u"line. Nothing was imported."}},
        {"commas alone",
         header + "Car,3/6/2005,100,,,1,2\n",
         {u"Line 2 was not imported: it has no \",\" separators."}},
        {"dates out of range",
         header + line("1/1/30") + line("12/31/1969") + line("1/1/2300"),
         {u"3 lines were not imported: their dates are before 1970 or after 2286, which a log cannot hold. The "
          u"first of them is line 2."}},
        {"each reason once",
         header + line("3/6/2005") + "a,b\n" + line("13/45/2005") + line("1/1/1960"),
         {u"Line 3 was not imported: it has no \",\" separators.",
          u"Line 4 was not imported: its date could not be read.",
          u"Line 5 was not imported: its date is before 1970 or after 2286, which a log cannot hold."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutOnDevice("t.csv", std::vector<uint8_t>(c.file.begin(), c.file.end()));
        const ImportResult r = ImportCsvDeviceFile(kLabel, u"\\t.csv", Target());
        EXPECT_EQ(ImportMessages(r), c.messages);
    }

    // A log that cannot be written: the handheld's message, the log and the reason.
    PutOnDevice("t.csv", std::vector<uint8_t>(header.begin(), header.end()));
    platform::SetFileFaultHook(
        [](platform::FileOperation op, const std::filesystem::path& path) -> platform::FileError {
            if (op == platform::FileOperation::Open && path.extension() == ".veh")
                return {platform::FileErrorCode::AccessDenied};
            return {};
        });
    const ImportResult r = ImportCsvDeviceFile(kLabel, u"\\t.csv", Target());
    EXPECT_EQ(ImportMessages(r), std::vector<std::u16string>{u"ERROR 976: Could not open Vehicle Data File.\n\\My "
                                                             u"Documents\\Garvel Files\\2004 Acme - ABC123.veh: "
                                                             u"Access is denied."});
}

// A stop (a crash) before any one file operation of the import: the log is the old one or
// the new, sorted one, never a part; and after a stop that left the old one, the import
// run again gives the new log with each entry once.
TEST_F(ImportTest, AStopAtAnyStepLeavesTheOldOrTheNewLogAndARetryAddsOnce) {
    const std::vector<std::u16string> old = {exchange_test::SampleLog()[0], exchange_test::SampleLog()[3]};
    PutOnDevice("My Documents/tripwell.csv", FixtureBytes("tripwell.csv"));
    WriteLog(exchange_test::kLabelFile, old);
    const std::vector<uint8_t> before = ReadBytes(LogFile(exchange_test::kLabelFile));
    ASSERT_TRUE(ImportCsvDeviceFile(kLabel, u"\\My Documents\\tripwell.csv", Target()));
    const std::vector<uint8_t> after = ReadBytes(LogFile(exchange_test::kLabelFile));

    struct Stop {};
    bool stopped = true;
    int steps = 0;
    for (int stopAt = 1; stopped; ++stopAt) {
        WriteLog(exchange_test::kLabelFile, old);
        int operation = 0;
        platform::SetFileFaultHook([&](platform::FileOperation, const std::filesystem::path&) -> platform::FileError {
            if (++operation == stopAt) throw Stop{};
            return {};
        });
        stopped = false;
        try {
            ImportCsvDeviceFile(kLabel, u"\\My Documents\\tripwell.csv", Target());
        } catch (const Stop&) {
            stopped = true;
            ++steps;
        }
        platform::SetFileFaultHook({});
        const std::vector<uint8_t> left = ReadBytes(LogFile(exchange_test::kLabelFile));
        ASSERT_TRUE(left == before || left == after) << "stopped before operation " << stopAt;
        if (left == before) {
            ASSERT_TRUE(ImportCsvDeviceFile(kLabel, u"\\My Documents\\tripwell.csv", Target()));
            EXPECT_EQ(ReadBytes(LogFile(exchange_test::kLabelFile)), after) << "stopped before operation " << stopAt;
        }
        EXPECT_FALSE(std::filesystem::exists(VehicleFile("tmp"))) << "stopped before operation " << stopAt;
    }
    EXPECT_GE(steps, 6);
}

// Faults at the writes of the new log (a full disk) and at its rename leave the log as it
// was and tell why.
TEST_F(ImportTest, AFullDiskLeavesTheLogAsItWas) {
    WriteLog(exchange_test::kLabelFile, {exchange_test::SampleLog()[0]});
    const std::vector<uint8_t> before = ReadBytes(LogFile(exchange_test::kLabelFile));
    PutOnDevice("My Documents/tripwell.csv", FixtureBytes("tripwell.csv"));
    for (platform::FileOperation failing :
         {platform::FileOperation::Write, platform::FileOperation::Flush, platform::FileOperation::Replace}) {
        platform::SetFileFaultHook(
            [&](platform::FileOperation op, const std::filesystem::path&) -> platform::FileError {
                return op == failing ? platform::FileError{platform::FileErrorCode::DiskFull} : platform::FileError{};
            });
        const ImportResult r = ImportCsvDeviceFile(kLabel, u"\\My Documents\\tripwell.csv", Target());
        platform::SetFileFaultHook({});
        EXPECT_EQ(r.failure, ImportResult::Failure::LogWrite);
        EXPECT_EQ(r.added, 0);
        ASSERT_EQ(ImportMessages(r).size(), 1u);
        EXPECT_EQ(ImportMessages(r)[0],
                  u"ERROR 301!, There is not enough space on the disk.\nNothing was imported; "
                  u"the log is as it was.");
        EXPECT_EQ(ReadBytes(LogFile(exchange_test::kLabelFile)), before);
    }
}

// A line fed to the stream's splitter in pieces of every size splits as the whole line
// does, and a field longer than what is kept is marked cut.
TEST(ImportRules, TheStreamSplitsAsTheWholeLine) {
    const std::string lines[] = {
        "\"a\",\"b\",\"c\"\r\n",
        "\"\"\"a\",\"b,c\",\"d\"\"\",\"e\"",
        "\",\",\",\"\",\"\"\"\",\"x\"",
        "\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\",\"11\",\"12\",\"13\",\"14\",\"15\"",
        "no separator",
    };
    for (const std::string& line : lines) {
        for (size_t piece = 1; piece <= line.size(); ++piece) {
            ImportLineSplitter splitter;
            for (size_t at = 0; at < line.size(); at += piece) splitter.Feed(std::string_view(line).substr(at, piece));
            EXPECT_EQ(splitter.Fields(), SplitImportLine(line)) << line << " in pieces of " << piece;
            EXPECT_EQ(splitter.HasSeparator(), line.find("\",\"") != std::string::npos) << line;
        }
    }
    ImportLineSplitter splitter;
    const std::string longField(kImportFieldBytes + 1, 'x');
    splitter.Feed("\"a\",\"" + longField + "\",\"b\",\"");
    EXPECT_TRUE(splitter.Cut(1));
    EXPECT_FALSE(splitter.Cut(2));
    EXPECT_EQ(splitter.Fields()[1], longField.substr(0, kImportFieldBytes));
    EXPECT_EQ(splitter.Fields()[2], "b");
}

TEST(ImportRules, TheNameRule) {
    struct Case {
        const char16_t* name;
        bool accepted;
    } cases[] = {
        {u"\\data.csv", true},  {u"\\data.CSV", true},  {u"\\data.Csv", false},
        {u"\\data.cSV", false}, {u"\\x.csv.txt", true}, {u"\\csv", false},
        {u".csv", false},       {u"a.csv", true},       {u"\\My Documents\\trip.CSV", true},
        {u"\\trip.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsCsvFileName(c.name), c.accepted) << platform::ToUtf8(c.name);
}

TEST(ImportRules, TheHeaderMustNameVehicleIdInItsFirst165Bytes) {
    struct Case {
        std::string file;
        bool accepted;
    } cases[] = {
        {"\"Vehicle ID\",\"Date\"\n", true},
        {std::string(155, ' ') + "Vehicle ID", true},
        {std::string(156, ' ') + "Vehicle ID", false},
        {std::string("ab\0Vehicle ID", 13), false},
        {"Date,Odometer,\"Entry Type\"\n", false},
        {"vehicle id", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasVehicleIdHeader(Bytes(c.file)), c.accepted) << c.file;
}

TEST(ImportRules, FieldsAreSplitAtQuoteCommaQuote) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;  // the first ones; the rest are empty
    } cases[] = {
        {"\"a\",\"b\",\"c\"\r\n", {"a", "b"}},  // the text after the last separator is no field
        {"\"\"\"a\",\"b,c\",\"d\"\"\",\"e\"", {"a", "b,c", "d\"\""}},
        {"a\",\"b", {"a"}},
        {"no separator at all", {}},
        {"\",\"", {""}},
        {"\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\",\"11\",\"12\",\"13\",\"14\",\"15\"",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}},
    };
    for (const Case& c : cases) {
        const auto fields = SplitImportLine(c.line);
        for (size_t k = 0; k < fields.size(); ++k)
            EXPECT_EQ(fields[k], k < c.fields.size() ? c.fields[k] : "") << c.line << " field " << k + 1;
    }
}

TEST(ImportRules, LongLinesSplitAsASearchFromEachSeparatorWould) {
    // The separators are looked for sixteen places at a time: lines with separators at
    // every offset of a block, across block ends and overlapping (",","), against the
    // plain search from the end of each separator.
    auto searched = [](std::string_view line) {
        std::array<std::string_view, kImportFields> fields{};
        size_t start = 0;
        for (size_t k = 0; k < kImportFields; ++k) {
            const size_t end = line.find("\",\"", start);
            if (end == std::string_view::npos) break;
            std::string_view field = line.substr(start, end - start);
            field.remove_prefix(std::min(field.find_first_not_of('"'), field.size()));
            fields[k] = field;
            start = end + 3;
        }
        return fields;
    };
    const std::string pieces[] = {"\",\"", "x", "\",\",\"", "yy", "\"\"", ",", "zzzzzzzzzzzzzzzzz"};
    for (size_t shift = 0; shift < 20; ++shift) {
        for (size_t first = 0; first < std::size(pieces); ++first) {
            std::string line(shift, 'a');
            for (size_t n = 0; n < 30; ++n) line += pieces[(first + n * n) % std::size(pieces)];
            const auto fields = SplitImportLine(line);
            EXPECT_EQ(fields, searched(line)) << line;
        }
    }
}

TEST(ImportRules, EntryTypesAreTidied) {
    struct Case {
        const char16_t* field;
        const char16_t* type;
    } cases[] = {
        {u"oil change", u"Oil Change"},
        {u"TUNE-UP", u"Tune-Up"},
        {u"4x4 check", u"4X4 Check"},
        {u"service", u"Oil Change"},
        {u"Service Trans", u"Service Trans"},  // the transmission service keeps its name
        {u"service trans.", u"Service Trans."},
        {u"trans service", u"Oil Change"},
        {u">oil change", u"Oil Change"},
        {u">>> fuel ", u"Fuel"},
        {u"a>b", u"A>B"},
        {u"", u""},
        {u"servicing", u"Servicing"},
        {u"self-service", u"Oil Change"},
    };
    for (const Case& c : cases) EXPECT_EQ(TidyImportType(c.field), c.type) << platform::ToUtf8(c.field);
}

}  // namespace
