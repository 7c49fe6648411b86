// The Charts screen, headless: opened from the History screen's "Options" menu, it shows
// the three charts of the current vehicle's log in the units of the settings, the lines
// of what is not plotted, the table, and it places its controls anew when resized.
#include <gtest/gtest.h>

#include <filesystem>

#include "history/chart_pictures.h"
#include "history/charts_dialog.h"
#include "history/history_dialog.h"
#include "platform/testing/headless_ui.h"
#include "platform/ui/dialog_units.h"
#include "resources/charts_dialog.h"
#include "resources/history_dialog.h"
#include "support/history_test.h"
#include "support/samples.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

namespace {

using namespace history_test;
using headless::DialogDriver;
using platform::Rect;

// Each test runs with the US English locale, so the month names, the apostrophe years and the
// decimal points in the expected texts match. The sample vehicle is the current item under a fixed
// label. TearDown undoes these steps in reverse order before the base fixture's own teardown.
class ChartsScreenTest : public log_test::LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        platform::SetUserLocale(platform::EnUsLocale());
        m_item = samples::Vehicle();
        // The global points into this fixture's member, so TearDown must clear it before m_item is
        // destroyed with the fixture.
        g_pCurrentItem = &m_item;
        g_strCurrentVehicle = kLabel;
    }
    void TearDown() override {
        g_pCurrentItem = nullptr;
        // Clearing the locale keeps later tests from inheriting US English.
        platform::SetUserLocale(std::nullopt);
        LogTest::TearDown();
    }
    COdometerItem m_item;
};

TEST_F(ChartsScreenTest, OpensFromHistoryWithTheChartsNotesAndTableOfTheLog) {
    // The chart titles ("L/100km", "per L") and the table's "km" cells expected below follow these
    // three settings.
    g_nDistanceUnit = 1;  // kilometres
    g_nEconomyUnit = 2;   // L/100km
    g_nFuelUnit = 2;      // litres
    // Worked numbers: the fill-up at 1500 follows the one at 1000, so 40 L over 500 km gives 40 /
    // 500 × 100 = 8 L/100km. The first fill-up has none before it, and the last one's odometer of
    // 1450 is below 1500, so these two are the unplotted fill-ups. Spending is 40 × 1.00 = 40 in
    // January, 30 for the oil change, and 40 × 1.25 + 5 × 1.50 = 57.5 in March.
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 10), 1000, u"Fuel", 40, 1.00, 2), Entry(Day2005(1, 20), 1300, u"Oil Change", 0, 30),
              Entry(Day2005(3, 10), 1500, u"Fuel", 40, 1.25, 2),   // 8 L/100km
              Entry(Day2005(3, 12), 1450, u"Fuel", 5, 1.50, 2)});  // odometer back
    // The log's modification time is kept so the end of the test can show that the Charts screen
    // never rewrote it.
    const auto log = std::filesystem::last_write_time(LogFile(kLabelFile));
    headless::HeadlessUi ui;
    // The History script opens Charts through its menu command, then closes History, so that the
    // DoModal call at the end returns.
    ui.OnDialog(history::kDialogId, [](DialogDriver& d) {
        d.Command(history::kChartsMenu);
        d.Close();
    });
    // This script runs once the Charts screen is open, and its checks run against that screen's
    // controls.
    ui.OnDialog(charts::kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"Charts");
        EXPECT_EQ(d.Text(charts::kVehicleLabel), kLabel);

        const platform::ChartData& economy = d.Chart(charts::kEconomyChart);
        EXPECT_EQ(economy.valueTitle, u"L/100km");
        ASSERT_EQ(economy.lines.size(), 2u);
        ASSERT_EQ(economy.lines[0].points.size(), 1u);
        // The x of a point is the entry's day value as a double, so the one plotted point sits on
        // 10 March.
        EXPECT_DOUBLE_EQ(economy.lines[0].points[0].x, static_cast<double>(Day2005(3, 10)));
        EXPECT_DOUBLE_EQ(economy.lines[0].points[0].y, 8.0);
        EXPECT_EQ(d.Text(charts::kEconomyNote),
                  u"2 fill-ups not plotted: 1 without a fill-up before, 1 odometer not above the fill-up before");

        const platform::ChartData& spending = d.Chart(charts::kSpendingChart);
        EXPECT_EQ(spending.categories, (std::vector<std::u16string>{u"Jan '05", u"Feb '05", u"Mar '05"}));
        ASSERT_EQ(spending.bars.size(), 2u);
        // The first series is fuel: 40 in January, none in February and 57.5 in March. The second
        // series is the 30 oil change in January.
        EXPECT_EQ(spending.bars[0].values, (std::vector<double>{40, 0, 50 + 7.5}));
        EXPECT_EQ(spending.bars[1].values, (std::vector<double>{30, 0, 0}));
        // February has no entries, so it shows zeros and is counted as the one month without
        // spending.
        EXPECT_EQ(d.Text(charts::kSpendingNote), u"3 months, 1 without spending");

        EXPECT_EQ(d.Chart(charts::kPriceChart).valueTitle, u"per L");
        // All three fuel entries carry a price, so each is a point and the price note stays empty.
        EXPECT_EQ(d.Chart(charts::kPriceChart).lines[0].points.size(), 3u);
        EXPECT_EQ(d.Text(charts::kPriceNote), u"");

        EXPECT_EQ(d.Items(charts::kFigures),
                  (std::vector<std::u16string>{u"Distance", u"Fuel", u"Spent", u"Cost per 100 km", u"Best economy",
                                               u"Worst economy"}));
        // The distance is 1500 − 1000 = 500 km, from the lowest odometer to the highest.
        EXPECT_EQ(d.Cell(charts::kFigures, 0, 1), u"500.0 km");
        EXPECT_EQ(d.Cell(charts::kFigures, 2, 2), u"127.50");
        // 127.50 spent over 500 km is 127.50 / 500 × 100 = 25.50 per 100 km.
        EXPECT_EQ(d.Cell(charts::kFigures, 3, 1), u"25.50");
        EXPECT_EQ(d.Cell(charts::kFigures, 4, 1), u"8.00 L/100km");
        // The newest entry is in March 2005, so the twelve-month window runs from April 2004 to
        // March 2005.
        EXPECT_EQ(d.Text(charts::kFiguresNote),
                  u"Last 12 months: Apr 2004 to Mar 2005, the month of the newest entry.");
        // The table is a summary to read: it takes no focus, and the screen has nothing else
        // that does.
        EXPECT_EQ(d.Focus(), platform::kNoId);

        // Resized, the charts share the larger window; smaller than it opened is refused.
        const Rect before = d.Rect(charts::kEconomyChart);
        // The window grows from its opening size, so the charts must grow with it while keeping a
        // 5-pixel margin at the right and the bottom.
        d.Resize(1200, 900);
        const Rect after = d.Rect(charts::kEconomyChart);
        EXPECT_GT(after.width, before.width);
        EXPECT_GT(after.height, before.height);
        EXPECT_EQ(d.Rect(charts::kSpendingChart).Right(), 1200 - 5);
        EXPECT_EQ(d.Rect(charts::kPriceNote).Bottom(), 900 - 5);
        // A size below the opening size is refused: the client area stays at 340×280 dialog units
        // converted to pixels, and the chart returns to its opening rectangle.
        d.Resize(10, 10);
        EXPECT_EQ(d.Dialog().ClientSize(), platform::DialogUnitsToPixels(platform::Size{340, 280}));
        EXPECT_EQ(d.Rect(charts::kEconomyChart), before);
        d.Close();
    });
    // This one modal call drives both scripts. Opened() records the order in which the screens
    // appeared.
    CHistoryDlg().DoModal();
    EXPECT_EQ(ui.Opened(), (std::vector<int>{history::kDialogId, charts::kDialogId}));
    // An empty Messages() list means that no message box appeared on either screen.
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(std::filesystem::last_write_time(LogFile(kLabelFile)), log);  // read only
}

// No log is written here, and the Charts screen is opened directly rather than from History.
TEST_F(ChartsScreenTest, AVehicleWithoutEntriesShowsWhatIsMissingInsteadOfCharts) {
    headless::HeadlessUi ui;
    ui.OnDialog(charts::kDialogId, [](DialogDriver& d) {
        EXPECT_TRUE(d.Chart(charts::kEconomyChart).Empty());
        EXPECT_FALSE(d.Chart(charts::kEconomyChart).emptyText.empty());
        EXPECT_TRUE(d.Chart(charts::kSpendingChart).Empty());
        // Row 4 is "Best economy". With no plotted fill-up its value shows "-".
        EXPECT_EQ(d.Cell(charts::kFigures, 4, 1), u"-");
        EXPECT_EQ(d.Text(charts::kFiguresNote), u"The log holds no entries.");
        d.Close();
    });
    CChartsDlg().DoModal();
    EXPECT_TRUE(ui.Messages().empty());
}

// ChartsLayoutFor is tested without a dialog. Each of the three sizes is checked, and the odd ones
// catch the rounding when space is split in halves.
TEST(ChartsLayout, TheGridFillsTheClientAreaWithoutOverlap) {
    for (const platform::Size size :
         {platform::Size{595, 455}, platform::Size{1000, 700}, platform::Size{1601, 1203}}) {
        const ChartsLayout l = ChartsLayoutFor(size);
        // The array holds all nine control rectangles, which the loops check against each other
        // pair by pair.
        const Rect all[] = {l.label, l.economy,   l.economyNote, l.spending,   l.spendingNote,
                            l.price, l.priceNote, l.figures,     l.figuresNote};
        for (size_t i = 0; i < std::size(all); ++i) {
            // Each rectangle must lie entirely within the client area.
            EXPECT_TRUE(all[i].x >= 0 && all[i].y >= 0 && all[i].Right() <= size.width &&
                        all[i].Bottom() <= size.height)
                << size.width << "x" << size.height << " control " << i;
            for (size_t j = i + 1; j < std::size(all); ++j) {
                const Rect& a = all[i];
                const Rect& b = all[j];
                // Two rectangles overlap only when each one starts before the other ends on both
                // axes. Shared edges do not count.
                EXPECT_FALSE(a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom())
                    << size.width << "x" << size.height << ": " << i << " and " << j;
            }
        }
        EXPECT_EQ(l.spending.Right(), size.width - 5);
        EXPECT_EQ(l.priceNote.Bottom(), size.height - 5);
        // Columns and rows split the space evenly. With an odd width or height, the halves may
        // differ by one pixel.
        EXPECT_LE(std::abs(l.economy.width - l.spending.width), 1);
        EXPECT_LE(std::abs(l.economy.height - l.price.height), 1);
    }
}

}  // namespace
