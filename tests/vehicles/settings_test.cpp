/*
 * Tests how the program's seven settings are saved as DWORD values under
 * HKEY_CURRENT_USER\Software\Microsoft\OLE\Options, in a registry file kept as exported registry
 * text, and how they are loaded back. The fixture reads that file raw through Hive, and tests that
 * write the file by hand reset the registry cache before loading. Later tests cover values of
 * other types, a damaged file, and a file that cannot be opened or moved aside. The last of these
 * runs LoadSettings and SaveSettings in an unprivileged child process so that permission bits
 * apply.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/testing/headless_ui.h"
#include "support/child_process.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

using namespace platform;

namespace {

class Settings : public testing_support::DeviceTest {
protected:
    // Returns the file's bytes as a string so tests can compare or search the text.
    std::string Hive() {
        const auto b = testing_support::ReadBytes(RegistryFile(RegistryRoot::CurrentUser));
        return {b.begin(), b.end()};
    }
};

TEST_F(Settings, FirstStartUsesZerosAndCreatesTheKey) {
    g_nEconomyUnit = 5;  // nothing is changed when the key is missing
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(g_nEconomyUnit, 5);
    // After ResetSettings, Save writes all seven as zero; the expected text has a section for each
    // parent key, CRLF line ends and the values in name order.
    ResetSettings();
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(Hive(),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Microsoft]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\OLE]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\OLE\\Options]\r\n"
              "\"Economy\"=dword:00000000\r\n\"Fuel\"=dword:00000000\r\n\"Odometer\"=dword:00000000\r\n"
              "\"R2\"=dword:00000000\r\n\"R3\"=dword:00000000\r\n\"R4\"=dword:00000000\r\n\"R5\"=dword:00000000\r\n");
}

TEST_F(Settings, TheSevenValuesRoundTripUnderTheirFixedNames) {
    g_nCurrentVehicle = 2;
    g_nEconomyUnit = 7;  // out of range, kept as it is
    g_nDistanceUnit = 1;
    g_nFuelUnit = 2;
    g_bRemindersOn = 1;
    g_nLeadDistance = 5000;
    g_nLeadDays = 90;
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(Hive().find("\"Odometer\"=dword:00000002"), std::string::npos);
    EXPECT_NE(Hive().find("\"Fuel\"=dword:00000001"), std::string::npos);
    // 0x1388 is 5000, the value of g_nLeadDistance.
    EXPECT_NE(Hive().find("\"R4\"=dword:00001388"), std::string::npos);
    // Both program state and the cache are reset, so the values checked below can come only from
    // the file.
    ResetProgramState();
    ResetRegistryCache();
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(g_nCurrentVehicle, 2);
    EXPECT_EQ(g_nEconomyUnit, 7);
    EXPECT_EQ(g_nDistanceUnit, 1);
    EXPECT_EQ(g_nFuelUnit, 2);
    EXPECT_EQ(g_bRemindersOn, 1);
    EXPECT_EQ(g_nLeadDistance, 5000);
    EXPECT_EQ(g_nLeadDays, 90);
}

TEST_F(Settings, AMissingValueLoadsAsZero) {
    // A hand-written REGEDIT4 file with LF line ends, Economy set, R5 stored as a string and the
    // other values absent.
    testing_support::WriteBytes(RegistryFile(RegistryRoot::CurrentUser), [] {
        const std::string t =
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\OLE\\Options]\n"
            "\"Economy\"=dword:00000002\n\"R5\"=\"text\"\n";
        return std::vector<uint8_t>(t.begin(), t.end());
    }());
    ResetRegistryCache();
    g_nLeadDays = 30;
    g_nFuelUnit = 1;
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(g_nEconomyUnit, 2);
    EXPECT_EQ(g_nFuelUnit, 0);  // missing
    EXPECT_EQ(g_nLeadDays, 0);  // not a number
}

// A value of another type, as the registry editor writes it, loads from its first bytes.
TEST_F(Settings, AValueOfAnyTypeLoadsFromItsFirstFourBytes) {
    struct Case {
        const char* stored;
        int expected;
    };
    // Up to four bytes are read little-endian into a zeroed int, so 88,13 gives 5000 and
    // ff,ff,ff,ff gives -1. Longer values, such as the eight-byte hex(b) or "AB" as six UTF-16
    // bytes, load as 0.
    const Case cases[] = {
        {"hex:02,00,00,00", 2},
        {"hex(4):88,13,00,00", 5000},
        {"hex(4):ff,ff,ff,ff", -1},
        {"hex:05", 5},  // shorter: the rest of the buffer stays 0
        {"hex:01,02", 0x0201},
        {"hex(b):01,00,00,00,00,00,00,00", 0},  // longer than four bytes
        {"hex:03,00,\\\n  00,00", 3},           // a list continued on the next line
        {"\"A\"", 'A'},                         // a one-letter string is 'A' and its closing zero
        {"\"AB\"", 0},                          // six bytes
        {"hex:", 0},
    };
    for (const Case& c : cases) {
        const std::string t = std::string(
                                  "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\OLE\\Options]\n"
                                  "\"Economy\"=dword:00000002\n\"R4\"=") +
                              c.stored + "\n";
        testing_support::WriteBytes(RegistryFile(RegistryRoot::CurrentUser), std::vector<uint8_t>(t.begin(), t.end()));
        ResetRegistryCache();
        // No case expects 77, so a value that was never loaded fails.
        g_nLeadDistance = 77;
        ASSERT_TRUE(LoadSettings()) << c.stored;
        EXPECT_EQ(g_nLeadDistance, c.expected) << c.stored;
        EXPECT_EQ(g_nEconomyUnit, 2) << c.stored;
    }
}

TEST_F(Settings, ADamagedFileIsKeptAsideAndToldInTheProgramsWords) {
    const auto file = RegistryFile(RegistryRoot::CurrentUser);
    // No blank line after the header and a line that is no value make the file unreadable.
    const std::string damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\X]\ngarbage\n";
    testing_support::WriteBytes(file, {damaged.begin(), damaged.end()});
    headless::HeadlessUi ui;
    ui.AnswerMessages({IDOK});
    EXPECT_FALSE(LoadSettings());
    ASSERT_EQ(ui.MessageRecords().size(), 1u);
    const headless::Message& told = ui.MessageRecords()[0];
    EXPECT_EQ(told.text, u"The settings file " + FromUtf8(file.string()) +
                             u" could not be read. It was kept as HKEY_CURRENT_USER.reg.damaged, and the settings "
                             u"start anew.");
    EXPECT_EQ(told.caption, u"Motrix");
    // One message box with only an OK button and an exclamation icon.
    EXPECT_EQ(told.type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(Settings, AFileThatCannotBeReadOrKeptIsToldAndNeverWrittenOver) {
    const auto file = RegistryFile(RegistryRoot::CurrentUser);
    const std::string damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\X]\ngarbage\n";
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* told;
    };
    const Case cases[] = {
        // A permission error is no damage: nothing is moved.
        {"no permission", [&] { ::chmod(file.c_str(), 0); }, "could not be opened (Access is denied.)"},
        {"not a file",
         [&] {
             // A named pipe in the file's place cannot be read as a file.
             std::filesystem::remove(file);
             ::mkfifo(file.c_str(), 0644);
         },
         "could not be opened (Access is denied.)"},
        // Damage that cannot be moved aside is not said to be kept.
        {"damaged in a folder that cannot change", [&] { ::chmod(file.parent_path().c_str(), 0555); },
         "could not be read, and it could not be kept under another name (Access is denied.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::WriteBytes(file, {damaged.begin(), damaged.end()});
        c.setUp();
        struct stat before;
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        // Runs in an unprivileged child, where the permission bits bind; it queues an OK answer,
        // then reports load, save and the first message as one string.
        const std::string answer = testing_support::RunUnprivileged(Device(), [this] {
            answers = {IDOK};
            const bool loaded = LoadSettings();
            const bool saved = SaveSettings();
            return std::string(loaded ? "loaded " : "not loaded ") + (saved ? "saved " : "not saved ") +
                   (messages.empty() ? "" : ToUtf8(messages[0]));
        });
        EXPECT_NE(answer.find("not loaded not saved The settings file "), std::string::npos) << answer;
        EXPECT_NE(answer.find(c.told), std::string::npos) << answer;
        EXPECT_EQ(answer.find("kept as"), std::string::npos) << answer;
        struct stat after;
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        // The same inode and size show the file was neither replaced nor written over.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        // One entry in the folder means no damaged copy was left beside the file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
        ::chmod(file.parent_path().c_str(), 0755);
        std::filesystem::remove(file);
    }
}

}  // namespace
