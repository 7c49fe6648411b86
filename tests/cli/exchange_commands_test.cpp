// motrix-cli export, report and import on a device of the test's own: the same files as
// the History commands, the import's rules and the rewrite and database that follow it.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/resource.h>

#include <fstream>
#include <new>
#include <vector>

#include "platform/files.h"
#include "support/child_process.h"
#include "support/exchange_test.h"
#include "support/run_command.h"
#include "support/samples.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace {

using cli_testing::RunCommand;
using exchange_test::kLabelFile;
namespace fs = std::filesystem;

class ExchangeCommands : public exchange_test::ExchangeTest {
protected:
    void TearDown() override {
        platform::SetFileFaultHook({});
        if (!desktop.empty()) fs::remove_all(desktop);
        ExchangeTest::TearDown();
    }
    // A folder of the test's own outside the device, for the files a user names.
    const fs::path& Desktop() {
        if (desktop.empty()) {
            char pattern[] = "/tmp/motrix-desktop-XXXXXX";
            EXPECT_NE(mkdtemp(pattern), nullptr);
            desktop = pattern;
        }
        return desktop;
    }
    fs::path desktop;

    void SetUp() override {
        ExchangeTest::SetUp();
        COdometerItem acme = samples::Vehicle();
        acme.Odometer = 12345.6;
        acme.AverageEconomy = 22.2222;
        ASSERT_TRUE(samples::SaveVehicle(acme));
    }
};

TEST_F(ExchangeCommands, ExportAndReportWriteTheHistoryFilesAndPrintTheirPaths) {
    WriteLog(kLabelFile, exchange_test::SampleLog(), {0x41, 0x00});
    const auto csv = RunCommand("export", {kLabelFile});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, VehicleFile("csv").string() + "\n");
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("csv")), exchange_test::FixtureBytes("sample.csv"));
    const auto txt = RunCommand("report", {kLabelFile});
    ASSERT_EQ(txt.status, 0) << txt.err;
    EXPECT_EQ(txt.out, VehicleFile("txt").string() + "\n");
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("txt")), exchange_test::FixtureBytes("sample.txt"));

    fs::remove(VehicleFile("csv"));
    fs::create_directories(VehicleFile("csv"));
    const auto refused = RunCommand("export", {kLabelFile});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Error 202, Export File Error!"), std::string::npos) << refused.err;
    EXPECT_EQ(RunCommand("report", {"1999 Ford - XYZ"}).status, 1);
    EXPECT_EQ(RunCommand("export", {}).status, 2);
}

TEST_F(ExchangeCommands, ImportAddsTheFileRewritesTheLogAndSavesTheFigures) {
    char pattern[] = "/tmp/motrix-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path desktop = pattern;
    testing_support::WriteBytes(desktop / "trip.CSV", exchange_test::FixtureBytes("tripwell.csv"));
    testing_support::WriteBytes(desktop / "trip.Csv", exchange_test::FixtureBytes("tripwell.csv"));
    g_nFuelUnit = 1;
    ASSERT_TRUE(SaveSettings());

    const auto r = RunCommand("import", {kLabelFile, (desktop / "trip.CSV").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "6 records added\n2 lines skipped\n");
    EXPECT_NE(r.err.find("The first of them is line 7."), std::string::npos) << r.err;
    const std::vector<std::u16string> log = log_test::RecordsOf(VehicleFile("veh"));
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front().substr(11, 9), u"0001234.0");  // in odometer order, normalised
    EXPECT_EQ(log.back().substr(11, 9), u"0046800.0");
    for (const auto& record : log) EXPECT_EQ(record.back(), u'1');  // the fuel unit of the settings
    EXPECT_TRUE(fs::exists(VehicleFile("bak")));
    COdometerDocument saved;
    ASSERT_EQ(LoadDatabase(saved), LoadOutcome::Loaded);
    EXPECT_EQ(saved.Vehicles[0]->OilChangeOdometer, 46800);
    EXPECT_EQ(saved.Vehicles[0]->TransServiceOdometer, 45900.2);  // "SERVICE TRANS" stays itself

    // Refused files change nothing and fail.
    const std::vector<uint8_t> before = testing_support::ReadBytes(VehicleFile("veh"));
    const auto name = RunCommand("import", {kLabelFile, (desktop / "trip.Csv").string()});
    EXPECT_EQ(name.status, 1);
    EXPECT_NE(name.err.find("The selected file is not a CSV file."), std::string::npos) << name.err;
    const auto missing = RunCommand("import", {kLabelFile, (desktop / "none.csv").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Nothing was imported."), std::string::npos) << missing.err;
    EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")), before);
    EXPECT_EQ(RunCommand("import", {kLabelFile}).status, 2);
    fs::remove_all(desktop);
}

// The import reads its file as a stream: a file of 64 MiB of line feeds goes through in a
// child whose address space is held to 192 MiB above what it had (the old import reserved
// a record for every line feed, tens of gigabytes here, and ended with std::bad_alloc).
TEST_F(ExchangeCommands, AFileOfLineFeedsIsImportedInBoundedMemory) {
    const fs::path csv = Desktop() / "feeds.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        out << "\"Vehicle ID\",\"Date\"\n";
        const std::string block(1 << 20, '\n');
        for (int i = 0; i < 64; ++i) out << block;
    }
    const std::string answer = testing_support::RunInChild([&]() -> std::string {
        std::ifstream status("/proc/self/status");
        std::string line;
        long long sizeKiB = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0) sizeKiB = std::stoll(line.substr(7));
        const rlim_t limit = static_cast<rlim_t>(sizeKiB + 192 * 1024) * 1024;
        const rlimit held{limit, limit};
        if (sizeKiB == 0 || ::setrlimit(RLIMIT_AS, &held) != 0) return "no limit";
        try {  // the limit must bite, or the test could pass by accident
            std::vector<char> big(size_t{256} << 20, 'x');
            return "the limit does not bite " + std::to_string(big[12345]);
        } catch (const std::bad_alloc&) {}
        const auto r = RunCommand("import", {kLabelFile, csv.string()});
        return "status " + std::to_string(r.status) + "\n" + r.out + r.err;
    });
    EXPECT_EQ(answer, "status 0\n0 records added\n0 lines skipped\nmotrix-cli: " + csv.string() +
                          " has only blank lines after its header. Nothing was imported.\n");
}

// The database goes first: when it cannot be written (read-only, or a "Motrix.dat" link
// leading out of the device) the command fails and the log is left as it was; a log that
// cannot be put in place afterwards puts the database back.
TEST_F(ExchangeCommands, NothingIsReplacedWhenTheDatabaseCannotBeWritten) {
    WriteLog(kLabelFile, {exchange_test::SampleLog()[3], exchange_test::SampleLog()[0]});
    const std::vector<uint8_t> log = testing_support::ReadBytes(VehicleFile("veh"));
    const fs::path database = DeviceFile("My Documents/Motrix.dat");
    const std::vector<uint8_t> saved = testing_support::ReadBytes(database);
    testing_support::WriteBytes(Desktop() / "trip.csv", exchange_test::FixtureBytes("tripwell.csv"));
    std::ofstream(Desktop() / "vehicles.json")
        << R"({"Vehicles": [{"Year": 2004, "Make": "Acme", "Plate": "ABC123"}]})";
    const std::vector<std::string> rewrite = {"rewrite", kLabelFile};
    const std::vector<std::string> import = {"import", kLabelFile, (Desktop() / "trip.csv").string()};
    const std::vector<std::string> fromJson = {"json-to-db", (Desktop() / "vehicles.json").string()};

    // Read-only: the database's replacement cannot be made.
    platform::SetFileFaultHook([](platform::FileOperation op, const fs::path& path) -> platform::FileError {
        if (op == platform::FileOperation::Open && path.filename().string().starts_with(".motrix-tmp-Motrix.dat"))
            return {platform::FileErrorCode::AccessDenied};
        return {};
    });
    for (const auto& command : {rewrite, import}) {
        const auto r = RunCommand(command[0], {command.begin() + 1, command.end()});
        EXPECT_EQ(r.status, 1) << command[0];
        EXPECT_NE(r.err.find("Access is denied.\nThe log of '2004 Acme - ABC123' was left as it was."),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")), log) << command[0];
    }

    // The log cannot be put in place: the database is put back.
    platform::SetFileFaultHook([](platform::FileOperation op, const fs::path&) -> platform::FileError {
        return op == platform::FileOperation::Replace ? platform::FileError{platform::FileErrorCode::DiskFull}
                                                      : platform::FileError{};
    });
    for (const auto& command : {rewrite, import}) {
        const auto r = RunCommand(command[0], {command.begin() + 1, command.end()});
        EXPECT_EQ(r.status, 1) << command[0];
        EXPECT_NE(r.err.find("The log and the database were left as they were."), std::string::npos) << r.err;
        EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")), log) << command[0];
        EXPECT_EQ(testing_support::ReadBytes(database), saved) << command[0];
        EXPECT_FALSE(fs::exists(VehicleFile("tmp"))) << command[0];
    }
    platform::SetFileFaultHook({});

    // A link that leads out of the device is not written through.
    const fs::path outside = Desktop() / "elsewhere.dat";
    testing_support::WriteBytes(outside, saved);
    fs::remove(database);
    fs::create_symlink(outside, database);
    for (const auto& command : {rewrite, import, fromJson}) {
        const auto r = RunCommand(command[0], {command.begin() + 1, command.end()});
        EXPECT_EQ(r.status, 1) << command[0];
        EXPECT_NE(r.err.find("Access is denied."), std::string::npos) << r.err;
        EXPECT_EQ(testing_support::ReadBytes(outside), saved) << command[0];
        EXPECT_EQ(testing_support::ReadBytes(VehicleFile("veh")), log) << command[0];
    }

    // After all that, the import adds its entries once.
    fs::remove(database);
    testing_support::WriteBytes(database, saved);
    ASSERT_EQ(RunCommand("import", {import.begin() + 1, import.end()}).status, 0);
    EXPECT_EQ(log_test::RecordsOf(VehicleFile("veh")).size(), 2u + 6u);
}

}  // namespace
