// History's "Import from Another Program...", headless: the desktop's file dialog, the
// preview with its open choices and rows as stored, and Import into the rewritten log;
// Cancel and a cancelled file dialog write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/testing/headless_ui.h"
#include "resources/history_dialog.h"
#include "resources/motrix_dialog.h"
#include "resources/other_import_dialog.h"
#include "support/dashboard_test.h"
#include "support/exchange_test.h"
#include "support/samples.h"
#include "vehicles/settings.h"

namespace {

using headless::DialogDriver;
using platform::IDOK;
namespace fs = std::filesystem;

class OtherImportDialogTest : public dashboard_test::DashboardTest {
protected:
    void SetUp() override {
        DashboardTest::SetUp();
        WriteDatabase({samples::Vehicle(45000)});
        g_nDistanceUnit = 1;  // kilometres
        ASSERT_TRUE(SaveSettings());
        fs::create_directories(DeviceFile("My Documents/Garvel Files"));
        m_file = Device() / "fuel.csv";
        // LubeLogger's fuel records: neither unit is in the file.
        std::ofstream(m_file) << "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes\n"
                                 "2024-01-13,12345,40.5,60.75,True,False,first\n"
                                 "2024-01-20,12000,20,30,False,False,\n";
    }
    fs::path Log() const {
        return DeviceFile(std::string("My Documents/Garvel Files/") + exchange_test::kLabelFile + ".veh");
    }
    fs::path m_file;
};

TEST_F(OtherImportDialogTest, ThePreviewAsksWhatTheFileLeavesOpenThenImportsInOdometerOrder) {
    ui->AnswerFileChoices({m_file});
    ui->OnDialog(other_import::kDialogId, [](DialogDriver& d) {
        EXPECT_NE(d.Text(other_import::kFileLabel).find(u"LubeLogger"), std::u16string::npos);
        EXPECT_NE(d.Text(other_import::kOpenNote).find(u"km or mi"), std::u16string::npos);
        EXPECT_FALSE(d.Enabled(IDOK));  // nothing before the choices are made
        d.Pick(other_import::kDistance, u"km");
        d.Pick(other_import::kVolume, u"litres");
        EXPECT_TRUE(d.Enabled(IDOK));
        EXPECT_EQ(d.Dialog().List(other_import::kRows).RowCount(), 2);
        EXPECT_EQ(d.Cell(other_import::kRows, 0, 1), u"0012345.0");
        EXPECT_EQ(d.Cell(other_import::kRows, 1, 5), u"Partial");
        EXPECT_NE(d.Text(other_import::kCounts).find(u"2 fill-ups (1 partial"), std::u16string::npos);
        d.Click(IDOK);
    });
    RunHistory([](DialogDriver& d) {
        d.Command(history::kImportOtherMenu);
        // The rewrite put the new entries in odometer order.
        ASSERT_EQ(d.Dialog().List(history::kList).RowCount(), 2);
        EXPECT_EQ(d.Cell(history::kList, 0, 2), u"0012000.0");
        EXPECT_EQ(d.Cell(history::kList, 1, 2), u"0012345.0");
    });
    EXPECT_EQ(log_test::RecordsOf(Log()).size(), 2u);
}

TEST_F(OtherImportDialogTest, CancelInEitherDialogWritesNothing) {
    ui->AnswerFileChoices({fs::path(), m_file});
    ui->OnDialog(other_import::kDialogId, [](DialogDriver& d) {
        d.Pick(other_import::kDistance, u"km");
        d.Pick(other_import::kVolume, u"litres");
        d.Click(platform::IDCANCEL);
    });
    RunHistory([](DialogDriver& d) {
        d.Command(history::kImportOtherMenu);  // the file dialog cancelled
        d.Command(history::kImportOtherMenu);  // the preview cancelled
    });
    EXPECT_EQ(std::count(ui->Opened().begin(), ui->Opened().end(), other_import::kDialogId), 1);
    EXPECT_TRUE(!fs::exists(Log()) || fs::file_size(Log()) == 0);
}

}  // namespace
