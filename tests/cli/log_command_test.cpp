/*
 * Tests the log command, which prints each record of a vehicle's log as one JSON line. Each line
 * holds the record's fixed-width fields as text and also its parsed date, odometer, quantity and
 * price as numbers. A trailing partial record is reported on stderr, and an infinite number is
 * printed as a string. A missing log, a label with a path separator, or no arguments makes the
 * command fail. The fixture's Run keeps stdout and stderr in members, so each test reads them
 * after the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "support/log_test.h"
#include "support/run_command.h"
#include "support/samples.h"

namespace {

using log_test::DeletedRecord;

class LogCommand : public log_test::LogTest {
protected:
    // Runs "motrix-cli log ARGS" on the test's device; returns the exit status.
    int Run(const std::vector<std::string>& args) {
        cli_testing::Outcome outcome = cli_testing::RunCommand("log", args);
        // Each call replaces out and err, so the checks always see only the latest run.
        out = std::move(outcome.out);
        err = std::move(outcome.err);
        return outcome.status;
    }

    std::string out, err;
};

TEST_F(LogCommand, PrintsEveryRecordAsOneJsonLineAndReportsATornTail) {
    CLogRecord fill = samples::FillUp();
    fill.Invoice.clear();
    fill.Comments = u"Zoë: \"line one\"\r\nline two";
    fill.Measure = -1;
    // The five 0x31 bytes after the two whole records form a torn tail, which must be reported but
    // not printed as a record.
    WriteLog(samples::kLabelFile, {FormatLogRecord(fill, true), DeletedRecord()}, std::vector<uint8_t>(5, 0x31));

    ASSERT_EQ(Run({samples::kLabelFile}), cli::kOk);
    std::istringstream lines(out);
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(records.size(), 2u);
    const nlohmann::json& r = records[0];
    EXPECT_EQ(r["position"], 0);
    EXPECT_EQ(r["Date"], "1110110400");
    EXPECT_EQ(r["Odometer"], "0045123.4");
    EXPECT_EQ(r["EntryType"], "Fuel          ");
    EXPECT_EQ(r["Qty"], " 12.50   ");
    EXPECT_EQ(r["Price"], "  1.99   ");
    EXPECT_EQ(r["Invoice"], std::string(10, ' '));
    // The comment is 25 UTF-16 units long, so 55 spaces of padding make up the field's 80. The CR
    // LF, quotes and non-ASCII letter pass through unchanged.
    EXPECT_EQ(r["Comments"], "Zoë: \"line one\"\r\nline two" + std::string(55, ' '));
    // A Measure of -1 is printed as "-" and not as a number.
    EXPECT_EQ(r["Measure"], "-");
    EXPECT_EQ(r["seconds"], 1110110400);
    EXPECT_EQ(r["odometer"], 45123.4);
    EXPECT_EQ(r["qty"], 12.5);
    EXPECT_EQ(r["price"], 1.99);
    EXPECT_EQ(records[1]["position"], 1);
    // The deleted record is still printed at its own position, with zero seconds.
    EXPECT_EQ(records[1]["seconds"], 0);
    // The tail starts right after the two whole records, so each record takes 298 bytes (2 × 298 =
    // 596).
    EXPECT_NE(err.find("partial record of 5 bytes at offset 596"), std::string::npos) << err;
}

// A number field written elsewhere as 9e999 reads as infinity; it prints as db-to-json
// prints one, since JSON has no infinity.
TEST_F(LogCommand, PrintsAnInfiniteNumberAsInfinity) {
    CLogRecord repair;
    repair.Date = 1110110400;
    repair.EntryType = u"Oil Change";
    std::u16string text = FormatLogRecord(repair, false);
    const std::u16string huge = u"9e999    ";
    text.replace(46, 9, huge);  // the Price field
    WriteLog(samples::kLabelFile, {text});
    ASSERT_EQ(Run({samples::kLabelFile}), cli::kOk);
    const nlohmann::json r = nlohmann::json::parse(out);
    EXPECT_EQ(r["price"], "Infinity");
    EXPECT_EQ(r["qty"], 0.0);
}

TEST_F(LogCommand, FailsForAMissingLogOrAHostileLabelWithoutCreatingAnything) {
    EXPECT_EQ(Run({"2004 Acme - NONE"}), cli::kFailure);
    EXPECT_NE(err.find("cannot find the file"), std::string::npos) << err;
    // A failed lookup must not leave an empty log behind.
    EXPECT_FALSE(std::filesystem::exists(LogFile("2004 Acme - NONE")));

    std::filesystem::create_directories(DeviceFile("My Documents/Garvel Files/2004 Acme - AB"));
    // The directory and the file "C" inside it make the label reach a real log if the separator
    // were followed. The command must refuse the label outright and print nothing.
    WriteLog("2004 Acme - AB/C", {DeletedRecord()});  // a file that a separator would reach
    EXPECT_EQ(Run({"2004 Acme - AB/C"}), cli::kFailure);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("syntax is incorrect"), std::string::npos) << err;

    EXPECT_EQ(Run({}), cli::kUsageError);
}

}  // namespace
