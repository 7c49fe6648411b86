// motrix-cli history and rewrite: the History list's rows as JSON lines, and the rewrite
// with the figures it saves, on a device of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "history/history_rows.h"
#include "support/history_test.h"
#include "support/run_command.h"
#include "support/samples.h"
#include "vehicles/database.h"

namespace {

using cli_testing::RunCommand;
using namespace history_test;
namespace fs = std::filesystem;

// The fixture starts each test with one saved vehicle: custom slot 1 is named "Brakes", the
// average economy is a stale 17.5, and "Wiper" is passed as an existing repair type.
class HistoryCommands : public log_test::LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        COdometerItem acme = samples::Vehicle();
        // Slot 1 is what makes the "Brakes Front" row show image kFirstCustom + 1 and gives
        // CustomOdometer2 and CustomDate2 in the rewrite figures.
        acme.CustomName[1] = u"Brakes";
        // The rewrite must replace this value; the tests read 22.22 or 29.17 back from the
        // database.
        acme.AverageEconomy = 17.5;
        ASSERT_TRUE(samples::SaveVehicle(acme, {u"Wiper"}));
    }
    void TearDown() override {
        // Clearing the hook even after a failed assertion keeps an injected fault from reaching
        // the next test.
        platform::SetFileFaultHook({});
        LogTest::TearDown();
    }
    static std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        // Each output line must be a JSON document of its own; a line that does not parse throws
        // and fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(HistoryCommands, HistoryPrintsEachListedRowAsTheListShowsIt) {
    // The deleted record in the middle is not listed. The second row keeps position 2, because
    // positions count records in the file, deleted ones included.
    WriteLog(kLabelFile, {Entry(Day2005(3, 6), 45123.4, u"Fuel", 12.5, 1.99, 2), log_test::DeletedRecord(),
                          Entry(Day2005(3, 7), 45200, u"Brakes Front", 0, 80)});
    const auto r = RunCommand("history", {kLabelFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Lines(r.out);
    ASSERT_EQ(rows.size(), 2u);
    // The first line as printed, keys in the list's column order.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              R"({"position":0,"image":0,"EntryType":"Fuel          ","Mileage":"0045123.4","Date":"3/6/05",)"
              R"("Invoice":"          ","Qty":" 12.50   ","Measure":"Litres","Price":"  1.99   ","Note":")" +
                  std::string(80, ' ') + R"("})");
    EXPECT_EQ(rows[1]["position"], 2);
    EXPECT_EQ(rows[1]["image"], history_image::kFirstCustom + 1);
    // The odometer is zero-padded to nine characters with one decimal, so 45200 becomes
    // "0045200.0".
    EXPECT_EQ(rows[1]["Mileage"], "0045200.0");
}

TEST_F(HistoryCommands, HistoryFailsForAMissingLogOrAnUnknownVehicleAndCreatesNothing) {
    const auto missing = RunCommand("history", {kLabelFile});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open the log"), std::string::npos) << missing.err;
    // A failed read must not create the log.
    EXPECT_FALSE(fs::exists(LogFile(kLabelFile)));
    const auto unknown = RunCommand("history", {"1999 Ford - XYZ"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no vehicle"), std::string::npos) << unknown.err;
    // Missing arguments give status 2, and failures at run time give 1.
    EXPECT_EQ(RunCommand("history", {}).status, 2);
}

TEST_F(HistoryCommands, RewriteOrdersTheLogAndSavesAndPrintsTheFigures) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 3), 1600, u"Fuel", 15), Entry(Day2005(1, 1), 1000, u"Fuel", 10),
                          Entry(Day2005(1, 2), 1300, u"Fuel", 12), Entry(Day2005(1, 4), 1700, u"Brakes")});
    const auto r = RunCommand("rewrite", {kLabelFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json figures = nlohmann::json::parse(r.out);
    // After sorting, the last interval is 300 miles on 15, which gives 20. The average covers 1000
    // to 1600, that is 600 miles on 12 + 15 = 27, which gives 22.22.
    EXPECT_EQ(figures["CurrentEconomy"], 20.0);
    EXPECT_EQ(figures["AverageEconomy"], 22.22);
    // The log has no oil change, so the figure is 0.
    EXPECT_EQ(figures["OilChangeOdometer"], 0.0);
    EXPECT_EQ(figures["CustomOdometer2"], 1700.0);
    EXPECT_EQ(figures["CustomDate2"], static_cast<double>(Day2005(1, 4)));
    // The output holds exactly sixteen figures; adding one changes this count.
    EXPECT_EQ(figures.size(), 16u);

    const Strings log = log_test::RecordsOf(LogFile(kLabelFile));
    ASSERT_EQ(log.size(), 4u);
    // The rewritten log starts at the lowest odometer, whatever order the records were written in.
    EXPECT_EQ(OdometerOf(log[0]), u"0001000.0");
    EXPECT_TRUE(fs::exists(DeviceFile("My Documents/Garvel Files/" + kLabelFile + ".bak")));
    COdometerDocument saved;
    ASSERT_EQ(LoadDatabase(saved), LoadOutcome::Loaded);
    EXPECT_EQ(saved.Vehicles[0]->AverageEconomy, 22.22);
    // "Wiper" stays first, and the log's entry types follow, padded to fourteen characters as in
    // the records.
    EXPECT_EQ(saved.AddedRepairTypes, (Strings{u"Wiper", u"Fuel          ", u"Brakes        "}));
}

// Litres and gallons each count in their own measure, and a transmission service is not
// an oil change.
TEST_F(HistoryCommands, RewriteFiguresConvertEachMeasureAndKeepTheTransmissionService) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 1), 1000, u"Fuel", 10), Entry(Day2005(1, 2), 1300, u"Fuel", 40, 1, 2),
                          Entry(Day2005(1, 3), 1600, u"Fuel", 10), Entry(Day2005(1, 4), 1650, u"Service Trans."),
                          Entry(Day2005(1, 5), 1620, u"Oil Change")});
    const auto r = RunCommand("rewrite", {kLabelFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json figures = nlohmann::json::parse(r.out);
    EXPECT_EQ(figures["CurrentEconomy"], 30.0);
    EXPECT_EQ(figures["AverageEconomy"], 29.17);  // 600 miles on 10 + 40 / 3.78541 gallons
    // The oil change at 1620 is kept even though the transmission service at 1650 comes later. If
    // that service counted as an oil change, this figure would be 1650.
    EXPECT_EQ(figures["OilChangeOdometer"], 1620.0);
    EXPECT_EQ(figures["TransServiceOdometer"], 1650.0);
    EXPECT_EQ(figures["TransServiceDate"], static_cast<double>(Day2005(1, 4)));
    COdometerDocument saved;
    ASSERT_EQ(LoadDatabase(saved), LoadOutcome::Loaded);
    EXPECT_EQ(saved.Vehicles[0]->AverageEconomy, 29.17);
    EXPECT_EQ(saved.Vehicles[0]->TransServiceOdometer, 1650.0);
}

TEST_F(HistoryCommands, RewriteFailsWithAMessageAndChangesNothing) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 3), 1600, u"Fuel", 15), Entry(Day2005(1, 1), 1000, u"Fuel", 10)});
    const std::vector<uint8_t> log = testing_support::ReadBytes(LogFile(kLabelFile));
    const std::vector<uint8_t> database = testing_support::ReadBytes(DeviceFile("My Documents/Motrix.dat"));
    // The fault fails replacing any ".tmp" file with a new one, so the rewritten log can never be
    // put in place.
    platform::SetFileFaultHook([](platform::FileOperation op, const fs::path& path) -> platform::FileError {
        if (op == platform::FileOperation::Replace && path.extension() == ".tmp")
            return {platform::FileErrorCode::AccessDenied};
        return {};
    });
    const auto r = RunCommand("rewrite", {kLabelFile});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ERROR 301!, "), std::string::npos) << r.err;
    EXPECT_EQ(testing_support::ReadBytes(LogFile(kLabelFile)), log);
    // The database must also stay byte for byte as it was, not only the log.
    EXPECT_EQ(testing_support::ReadBytes(DeviceFile("My Documents/Motrix.dat")), database);

    // The hook is cleared here so the next failure comes only from the unreadable database.
    platform::SetFileFaultHook({});
    // Three bytes are not a database the loader can read, so the rewrite must stop before touching
    // the log.
    testing_support::WriteBytes(DeviceFile("My Documents/Motrix.dat"), {1, 2, 3});
    const auto damaged = RunCommand("rewrite", {kLabelFile});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    EXPECT_EQ(testing_support::ReadBytes(LogFile(kLabelFile)), log);
}

}  // namespace
