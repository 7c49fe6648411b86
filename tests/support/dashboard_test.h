// A device folder, fresh program state and the headless user interface, with the vehicle
// database and the stored settings at hand: the dashboard runs as at a start of the program.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/motrix_dialog.h"
#include "app/program_state.h"
#include "platform/registry.h"
#include "platform/testing/headless_ui.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"

namespace dashboard_test {

// 1 March 2005, 12:00 UTC: the start of every run here.
inline constexpr std::time_t kStart = 1109678400;

inline COdometerItem Vehicle(double year, std::u16string make, std::u16string plate, double odometer = 0) {
    COdometerItem v;
    v.Year = year;
    v.Make = std::move(make);
    v.Plate = std::move(plate);
    v.Odometer = odometer;
    return v;
}

class DashboardTest : public testing_support::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        g_timeStart = kStart;
        // After the fixture's own handler, so that the headless one answers message boxes.
        ui = std::make_unique<headless::HeadlessUi>();
    }

    void TearDown() override {
        ui.reset();
        DeviceTest::TearDown();
    }

    static void WriteDatabase(std::initializer_list<COdometerItem> vehicles) {
        COdometerDocument document;
        for (const COdometerItem& v : vehicles) document.AddVehicle(std::make_unique<COdometerItem>(v));
        ASSERT_TRUE(SaveDatabase(document));
    }

    static COdometerDocument ReadDatabase() {
        COdometerDocument document;
        EXPECT_EQ(LoadDatabase(document), LoadOutcome::Loaded);
        return document;
    }

    std::vector<uint8_t> DatabaseBytes() const {
        return testing_support::ReadBytes(DeviceFile("My Documents/Motrix.dat"));
    }

    // The vehicle position as the settings store holds it.
    static void StorePosition(int position) {
        const int kept = g_nCurrentVehicle;
        g_nCurrentVehicle = position;
        ASSERT_TRUE(SaveSettings());
        g_nCurrentVehicle = kept;
    }
    static int StoredPosition() {
        platform::ResetRegistryCache();
        const int kept = g_nCurrentVehicle;
        EXPECT_TRUE(LoadSettings());
        const int stored = g_nCurrentVehicle;
        g_nCurrentVehicle = kept;
        return stored;
    }

    // One start of the program's dashboard, scripted; returns what DoModal returned.
    int RunDashboard(headless::Script script) {
        ui->OnDialog(dashboard::kDialogId, std::move(script));
        CMotrixDlg dashboard;
        return dashboard.DoModal();
    }

    // History opened from the dashboard and scripted, then both closed.
    void RunHistory(headless::Script script) {
        ui->OnDialog(history::kDialogId, [script](headless::DialogDriver& d) {
            script(d);
            d.Close();
        });
        RunDashboard([](headless::DialogDriver& d) {
            d.Command(dashboard::kHistory);
            d.Close();
        });
    }

    // The end of a run and a new start: the program-wide values and the registry are read
    // afresh, as a new process would.
    void Restart() {
        ResetProgramState();
        platform::ResetRegistryCache();
        g_timeStart = kStart;
    }

    std::unique_ptr<headless::HeadlessUi> ui;
};

}  // namespace dashboard_test
