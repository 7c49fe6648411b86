// The CSV import: the name rule, the header check, the field splitting, the date and the
// entry type, and a fixture file of every kind of line checked down to the log's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "exchange_test_support.h"
#include "history/csv_export.h"
#include "history/csv_import.h"
#include "log/log_file.h"
#include "platform/text.h"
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
    void PutOnDevice(const std::string& relative, const std::vector<uint8_t>& bytes) {
        testing_support::WriteBytes(DeviceFile(relative), bytes);
    }
};

TEST_F(ImportTest, EveryKindOfLineOfTheFixtureEndsInTheLogAsItsRecord) {
    const std::u16string before = exchange_test::SampleLog()[0];
    WriteLog(exchange_test::kLabelUtf8, {before});
    PutOnDevice("My Documents/tripwell.csv", FixtureBytes("tripwell.csv"));
    g_nFuelUnit = 2;  // the measure of every imported record, whatever the file says

    const ImportResult r = ImportCsvDeviceFile(kLabel, u"\\My Documents\\tripwell.csv", g_nFuelUnit);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.added, 6);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(r.firstSkippedLine, 7);
    EXPECT_EQ(ImportMessages(r), std::vector<std::u16string>{u"2 lines were not imported: their dates could not be "
                                                             u"read. The first of them is line 7."});
    const std::vector<std::u16string> expected = {
        before,
        Imported(u"1110067200", u"45123.4", u"Fuel", u"12.5", u"1.99", u"A1234", u'2'),
        Imported(u"1111276800", u"45400", u"Oil Change", u"", u"29.95", u"INV-7", u'2'),  // ">>oil change"
        Imported(u"1112400000", u"45900.2", u"Service Trans", u"", u"89.5", u"", u'2'),   // "SERVICE TRANS", a time
        Imported(u"1114819200", u"46100", u"Tune-Up And Mo", u"", u"120", u"R-1", u'2'),  // cut at 14
        Imported(u"1114992000", u"1234", u"", u"8.0", u"", u"", u'2'),  // six separators: no price, no type
        Imported(u"1117584000", u"46800", u"Oil Change", u"11.111111", u"1.2345678", u"LONGINVOIC",
                 u'2'),  // no line feed
    };
    EXPECT_EQ(log_test::RecordsOf(LogFile(exchange_test::kLabelUtf8)), expected);
    EXPECT_EQ(ReadBytes(LogFile(exchange_test::kLabelUtf8)).size(), expected.size() * LOG_RECORD_BYTES);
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
    };
    for (const Case& c : cases) {
        std::filesystem::remove(LogFile(exchange_test::kLabelUtf8));
        const std::string file = c.header + line + line;
        const ImportResult r = ImportCsvBytes(kLabel, Bytes(file), 0);
        EXPECT_TRUE(r) << c.name;
        EXPECT_EQ(r.added, 2) << c.name;
        EXPECT_EQ(r.skipped, 0) << c.name;
        const std::u16string record = Imported(u"1110067200", u"100", u"Fuel", u"1", u"2", u"I", u'0');
        EXPECT_EQ(log_test::RecordsOf(LogFile(exchange_test::kLabelUtf8)),
                  (std::vector<std::u16string>{record, record}))
            << c.name;
    }
}

TEST_F(ImportTest, RefusedFilesLeaveTheLogAsItWas) {
    WriteLog(exchange_test::kLabelUtf8, exchange_test::SampleLog());
    const std::vector<uint8_t> log = ReadBytes(LogFile(exchange_test::kLabelUtf8));
    PutOnDevice("data.Csv", FixtureBytes("tripwell.csv"));
    PutOnDevice("old.csv", {'"', 'D', 'a', 't', 'e', '"', '\n'});
    ASSERT_TRUE(ExportLogToCsv(kLabel));
    struct Case {
        const char16_t* path;
        ImportResult::Failure failure;
        std::u16string message;
    } cases[] = {
        {u"\\data.Csv", ImportResult::Failure::NotCsv, std::u16string(kImportNotCsvMessage)},
        {u"\\old.csv", ImportResult::Failure::NotTripwell, std::u16string(kImportUpgradeMessage)},
        // The program's own export lacks "Vehicle ID".
        {u"\\My Documents\\Garvel Files\\2004 Acme - ABC123.csv", ImportResult::Failure::NotTripwell,
         std::u16string(kImportUpgradeMessage)},
        {u"\\missing.csv", ImportResult::Failure::Unreadable, u""},  // the message names the file error
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportCsvDeviceFile(kLabel, c.path, 0);
        EXPECT_EQ(r.failure, c.failure) << platform::ToUtf8(c.path);
        const std::vector<std::u16string> messages = ImportMessages(r);
        ASSERT_EQ(messages.size(), 1u);
        if (c.failure == ImportResult::Failure::Unreadable)
            EXPECT_EQ(messages[0],
                      u"Unable to read \\missing.csv.\n" + r.error.Description() + u"\nNothing was imported.");
        else EXPECT_EQ(messages[0], c.message) << platform::ToUtf8(c.path);
    }
    EXPECT_EQ(ReadBytes(LogFile(exchange_test::kLabelUtf8)), log);

    // A log that cannot be opened.
    PutOnDevice("data.CSV", FixtureBytes("tripwell.csv"));
    const ImportResult r = ImportCsvDeviceFile(u"2004 Acme - A|B", u"\\data.CSV", 0);
    EXPECT_EQ(r.failure, ImportResult::Failure::LogOpen);
    EXPECT_EQ(ImportMessages(r), std::vector<std::u16string>{std::u16string(kImportLogMessage)});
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
