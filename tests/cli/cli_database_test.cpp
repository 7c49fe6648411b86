#include <gtest/gtest.h>

#include <fstream>

#include "support/program_test.h"
#include "support/run_command.h"

namespace {

using cli_testing::RunCommand;

class CliDatabase : public testing_support::DeviceTest {};

// A device folder copied from elsewhere may lack "My Documents": the database's path
// must still name the right place, for writing and in messages.
TEST_F(CliDatabase, ADeviceWithoutMyDocumentsIsWrittenAndNamedProperly) {
    std::filesystem::remove_all(DeviceFile("My Documents"));
    const auto missing = RunCommand("due", {});
    EXPECT_EQ(missing.status, cli::kFailure);
    EXPECT_NE(missing.err.find("cannot read " + DeviceFile("My Documents/Motrix.dat").string()), std::string::npos)
        << missing.err;

    const std::filesystem::path json = Device() / "vehicles.json";
    std::ofstream(json) << R"({"Vehicles": [{"Year": 2004, "Make": "HONDA", "Plate": "ABC123"}]})";
    const auto written = RunCommand("json-to-db", {json.string()});
    EXPECT_EQ(written.status, cli::kOk) << written.err;
    EXPECT_TRUE(std::filesystem::exists(DeviceFile("My Documents/Motrix.dat")));
    EXPECT_EQ(RunCommand("vehicles", {}).out, "2004 HONDA - ABC123\n");
}

}  // namespace
