#include <gtest/gtest.h>

#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

using namespace platform;

namespace {

class Settings : public testing_support::DeviceTest {
protected:
    std::string Hive() {
        const auto b = testing_support::ReadBytes(RegistryFile(RegistryRoot::CurrentUser));
        return {b.begin(), b.end()};
    }
};

TEST_F(Settings, FirstStartUsesZerosAndCreatesTheKey) {
    g_nEconomyUnit = 5;  // nothing is changed when the key is missing
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(g_nEconomyUnit, 5);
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
    EXPECT_NE(Hive().find("\"R4\"=dword:00001388"), std::string::npos);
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
    testing_support::WriteBytes(RegistryFile(RegistryRoot::CurrentUser),
                                [] {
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

}  // namespace
