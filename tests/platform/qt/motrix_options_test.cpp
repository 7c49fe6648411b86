// Motrix's command line: a scale that would not fit the screen is lowered with a line on
// standard error, and a bad one is refused with the reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/qt/qt_user_interface.h"
#include "support/device_test.h"

namespace {

// Holds one run's result: status stays -1 unless the process exited normally, and err is its
// standard error text.
struct Outcome {
    int status = -1;
    std::string err;
};

// Runs Motrix under the offscreen platform with its standard error kept.
Outcome RunMotrix(const std::filesystem::path& folder, const std::string& args) {
    const std::filesystem::path errFile = folder / "motrix-stderr.txt";
    // Standard output is thrown away and standard error goes to a file in the given folder, so
    // each run overwrites the previous run's text.
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + std::string(MOTRIX_PROGRAM) + "' " + args + " 2>'" +
                                errFile.string() + "' >/dev/null";
    const int raw = std::system(command.c_str());
    Outcome o;
    // A run ended by a signal gives -1, so it fails checks that expect 0 or 2.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    // Reads the whole file; a missing file leaves err empty.
    o.err.assign(std::istreambuf_iterator<char>(in), {});
    return o;
}

TEST(MotrixOptions, TheLargestFittingScaleLeavesRoomForTheHandheldsScreen) {
    struct Case {
        int width, height, scale;
    };
    // Each case is a screen width, a height and the scale LargestFittingScale must return for
    // them.
    const Case cases[] = {{1920, 1040, 3}, {1280, 1024, 3}, {3840, 2100, 6},
                          {800, 600, 1},   {200, 150, 1},   {960, 1280, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::qt::QtUserInterface::LargestFittingScale(c.width, c.height), c.scale)
            << c.width << "x" << c.height;
}

class MotrixOptionsTest : public testing_support::DeviceFolderTest {};

TEST_F(MotrixOptionsTest, BadScalesAreRefusedWithTheReason) {
    // Text, zero, above 16, negative, trailing letters and a number too large for any integer type
    // must each give status 2.
    for (const char* scale : {"abc", "0", "17", "-2", "2x", "99999999999999999999"}) {
        const Outcome o = RunMotrix(Device(), "--device '" + Device().string() + "' --scale " + scale);
        EXPECT_EQ(o.status, 2) << scale;
        EXPECT_NE(o.err.find(std::string("--scale takes a whole number from 1 to 16, not \"") + scale + "\""),
                  std::string::npos)
            << o.err;
    }
}

TEST_F(MotrixOptionsTest, AScaleTooLargeForTheScreenIsLowered) {
    const std::filesystem::path picture = Device() / "first.png";
    const Outcome o =
        RunMotrix(Device(), "--device '" + Device().string() + "' --scale 16 --screenshot '" + picture.string() + "'");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string said = "--scale 16 does not fit the screen; using ";
    const size_t at = o.err.find(said);
    ASSERT_NE(at, std::string::npos) << o.err;
    // atoi reads the number right after the message; with no digits there it gives 0, which fails
    // the next check.
    const int used = std::atoi(o.err.c_str() + at + said.size());
    EXPECT_GE(used, 1);
    EXPECT_LT(used, 16);
    // The screenshot shows the program kept running at the lowered scale.
    EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
