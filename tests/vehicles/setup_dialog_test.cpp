// The setup screen: what it shows, the greying and the unit label that follow the user's
// taps, the checks of the lead values, and the settings applied by either button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/setup_dialog.h"
#include "support/program_test.h"
#include "vehicles/settings.h"
#include "vehicles/setup_dialog.h"

namespace {

using headless::DialogDriver;
using platform::Exchange;
using platform::IDCANCEL;
using platform::IDOK;
using namespace setup;

// The five controls that the reminders box greys and ungreys together; ExpectLeadGroupEnabled
// checks only the ids listed here.
constexpr int kLeadGroup[] = {kLeadLabel, kLeadDistance, kLeadUnit, kLeadDays, kDaysLabel};

// Mirrors the six globals the dialog reads and writes. The defaulted == compares all six, so one
// EXPECT_EQ checks the whole state after a visit.
struct Settings {
    int economy, distance, fuel, remindersOn, leadDistance, leadDays;
    bool operator==(const Settings&) const = default;
};

Settings Current() {
    return {g_nEconomyUnit, g_nDistanceUnit, g_nFuelUnit, g_bRemindersOn, g_nLeadDistance, g_nLeadDays};
}

// Each test calls this before opening the dialog, so no setting carries over from an earlier test
// or case.
void Set(const Settings& s) {
    g_nEconomyUnit = s.economy;
    g_nDistanceUnit = s.distance;
    g_nFuelUnit = s.fuel;
    g_bRemindersOn = s.remindersOn;
    g_nLeadDistance = s.leadDistance;
    g_nLeadDays = s.leadDays;
}

void ExpectLeadGroupEnabled(DialogDriver& d, bool enabled) {
    for (int id : kLeadGroup) EXPECT_EQ(d.Enabled(id), enabled) << id;
}

using SetupDialogTest = testing_support::DeviceTest;

// Each case sets the globals, opens the dialog, checks what it shows and saves without a change.
// The stored settings must then come back equal to the case's.
TEST_F(SetupDialogTest, ShowsTheSettingsWithTheirGreyingAndUnitLabel) {
    const struct {
        Settings settings;
        const char16_t* unitLabel;
    } cases[] = {
        {{2, 1, 2, 1, 250, 14}, u"Km"},
        {{1, 0, 1, 0, 5000, 90}, u"Miles"},
        {{3, 0, 0, 1, 0, 0}, u"Miles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.unitLabel));
        // Each case gets a fresh HeadlessUi, so it queues its own handler for its one DoModal.
        headless::HeadlessUi ui;
        Set(c.settings);
        ui.OnDialog(kDialogId, [&](DialogDriver& d) {
            EXPECT_EQ(d.Title(), u"Setup");
            // Radio gives the zero-based position of the checked button in the group that starts
            // at the id, so economy 2 is the third button, L/100km.
            EXPECT_EQ(d.Radio(kMpg), c.settings.economy);
            EXPECT_EQ(d.Radio(kMiles), c.settings.distance);
            EXPECT_EQ(d.Radio(kGallons), c.settings.fuel);
            EXPECT_EQ(d.Checked(kRemindersOn), c.settings.remindersOn == 1);
            EXPECT_EQ(d.Text(kLeadDistance), platform::Format(u"%d", c.settings.leadDistance));
            EXPECT_EQ(d.Text(kLeadDays), platform::Format(u"%d", c.settings.leadDays));
            // The unit label follows the distance setting: 1 (Kilometers) gives Km and 0 gives
            // Miles.
            EXPECT_EQ(d.Text(kLeadUnit), c.unitLabel);
            // The group is enabled only with reminders on. The first and third cases are enabled
            // and the second greyed, even though the third has zero leads.
            ExpectLeadGroupEnabled(d, c.settings.remindersOn == 1);
            d.Click(IDOK);
        });
        // Saving without a change writes every shown value back, which the next line compares.
        EXPECT_EQ(CSetupDlg().DoModal(), IDOK);
        EXPECT_EQ(Current(), c.settings);
    }
}

TEST_F(SetupDialogTest, TapsChangeTheUnitLabelAndTheGreyingAtOnce) {
    headless::HeadlessUi ui;
    Set({0, 0, 0, 1, 100, 7});
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Check(kKilometers);
        EXPECT_EQ(d.Text(kLeadUnit), u"Km");
        d.Check(kMiles);
        EXPECT_EQ(d.Text(kLeadUnit), u"Miles");
        d.Check(kKilometers);
        // This is typed while the group is enabled; greying the group afterwards does not drop the
        // value.
        d.Type(kLeadDistance, u"300");
        d.Check(kRemindersOn, false);
        ExpectLeadGroupEnabled(d, false);
        d.Check(kRemindersOn, true);
        ExpectLeadGroupEnabled(d, true);
        d.Check(kRemindersOn, false);
        d.Click(IDOK);
    });
    EXPECT_EQ(CSetupDlg().DoModal(), IDOK);
    // The greyed lead values are stored all the same.
    EXPECT_EQ(Current(), (Settings{0, 1, 0, 0, 300, 7}));
}

// Queued handlers for one dialog id serve one DoModal each, in queue order: the Cancel button
// first, then the close box, then Escape.
TEST_F(SetupDialogTest, CancelAppliesWhatIsShownToo) {
    headless::HeadlessUi ui;
    Set({0, 0, 0, 0, 10, 5});
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        // In the economy group L/100km is code 2, and Litres is fuel code 2.
        d.Check(kLitresPer100Km);
        d.Check(kKilometers);
        d.Check(kLitres);
        d.Check(kRemindersOn);
        // 5000 and 90 are the tops of the lead ranges, so Cancel stores them as typed.
        d.Type(kLeadDistance, u"5000");
        d.Type(kLeadDays, u"90");
        d.Click(IDCANCEL);
    });
    // The window's close button and Escape are Cancel as well.
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Check(kMpImpG);
        d.Close();
    });
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Check(kKmPerLitre);
        d.PressEscape();
    });
    EXPECT_EQ(CSetupDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(Current(), (Settings{2, 1, 2, 1, 5000, 90}));
    // The second visit starts from what the first stored and only taps MPImp.G, economy code 1.
    EXPECT_EQ(CSetupDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(g_nEconomyUnit, 1);
    EXPECT_EQ(CSetupDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(g_nEconomyUnit, 3);
}

// Each bad lead value blocks Save with one message box and leaves the dialog open with the focus
// in that field. Typing 0 there lets the second Save through.
TEST_F(SetupDialogTest, SaveRefusesBadLeadValues) {
    const struct {
        int id;
        std::u16string text;
        std::u16string message;
    } cases[] = {
        {kLeadDistance, u"5001", Exchange::IntegerRangeMessage(0, 5000)},
        {kLeadDistance, u"-1", Exchange::IntegerRangeMessage(0, 5000)},
        {kLeadDistance, u"", Exchange::IntegerMessage()},
        {kLeadDistance, u"12.5", Exchange::IntegerMessage()},
        {kLeadDays, u"91", Exchange::IntegerRangeMessage(0, 90)},
        {kLeadDays, u"", Exchange::IntegerMessage()},
        {kLeadDays, u"two", Exchange::IntegerMessage()},
    };
    // Distance runs 0 to 5000 and days 0 to 90. Empty text, or text that is not a whole number,
    // gets the integer message instead of the range one.
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text) + " in " + std::to_string(c.id));
        headless::HeadlessUi ui;
        Set({0, 0, 0, 1, 10, 5});
        ui.OnDialog(kDialogId, [&](DialogDriver& d) {
            // A radio tap made before the failing Save is still stored by the Save that passes, so
            // economy becomes 1.
            d.Check(kMpImpG);
            d.Type(c.id, c.text);
            d.Click(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Focus(), c.id);
            d.Type(c.id, u"0");
            d.Click(IDOK);
        });
        // One answer for the one message box; Messages afterwards lists the text of every box
        // shown.
        ui.AnswerMessages({IDOK});
        EXPECT_EQ(CSetupDlg().DoModal(), IDOK);
        EXPECT_EQ(ui.Messages(), std::vector<std::u16string>{c.message});
        // The corrected field holds the 0 typed after the refusal; the other lead keeps its 10 or
        // 5.
        Settings expected{1, 0, 0, 1, 10, 5};
        (c.id == kLeadDistance ? expected.leadDistance : expected.leadDays) = 0;
        EXPECT_EQ(Current(), expected);
    }
}

// Both leads are bad here. The first Save reports only the distance, the second only the days, and
// Enter then saves like the Save button.
TEST_F(SetupDialogTest, LeadDistanceIsCheckedBeforeLeadDays) {
    headless::HeadlessUi ui;
    Set({0, 0, 0, 1, 10, 5});
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kLeadDays, u"91");
        d.Type(kLeadDistance, u"5001");
        d.Click(IDOK);
        EXPECT_EQ(d.Focus(), kLeadDistance);
        d.Type(kLeadDistance, u"5000");
        d.Click(IDOK);
        EXPECT_EQ(d.Focus(), kLeadDays);
        d.Type(kLeadDays, u"90");
        d.PressEnter();
    });
    ui.AnswerMessages({IDOK, IDOK});
    EXPECT_EQ(CSetupDlg().DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), (std::vector<std::u16string>{Exchange::IntegerRangeMessage(0, 5000),
                                                          Exchange::IntegerRangeMessage(0, 90)}));
    EXPECT_EQ(Current(), (Settings{0, 0, 0, 1, 5000, 90}));
}

// Each radio or check box tap reads every field, so days of 100 raise the range message on all
// three taps. The tap's own relabel or greying still happens.
TEST_F(SetupDialogTest, TapsReadTheDialogAndSpeakOfABadLeadValue) {
    headless::HeadlessUi ui;
    Set({0, 0, 0, 1, 10, 5});
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kLeadDays, u"100");
        d.Check(kKilometers);  // reads the dialog: the days are out of range
        EXPECT_EQ(d.Text(kLeadUnit), u"Km");
        d.Check(kRemindersOn, false);  // and again; the greying still follows the box
        ExpectLeadGroupEnabled(d, false);
        d.Check(kRemindersOn, true);
        d.Type(kLeadDays, u"30");
        d.Click(IDOK);
    });
    // The three messages come from the three taps; the Save after typing 30 raises none.
    ui.AnswerMessages({IDOK, IDOK, IDOK});
    EXPECT_EQ(CSetupDlg().DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), std::vector<std::u16string>(3, Exchange::IntegerRangeMessage(0, 90)));
    EXPECT_EQ(Current(), (Settings{0, 1, 0, 1, 10, 30}));
}

// Cancel closes even when a lead value fails: its message is shown, the valid values are
// applied, and the failing one keeps its setting, so no value outside its range is stored.
TEST_F(SetupDialogTest, CancelWithABadLeadValueAppliesOnlyTheValidOnes) {
    // 9000 is over the 5000 limit, so its one message is shown, yet Cancel still closes. Km/L,
    // reminders on and days 45 are stored, while the distance keeps 10.
    headless::HeadlessUi ui;
    Set({0, 0, 0, 0, 10, 5});
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Check(kKmPerLitre);
        d.Check(kRemindersOn);
        d.Type(kLeadDistance, u"9000");
        d.Type(kLeadDays, u"45");
        d.Click(IDCANCEL);
        // A refused Save keeps the dialog open, but a failing Cancel does not.
        EXPECT_FALSE(d.IsOpen());
    });
    ui.AnswerMessages({IDOK});
    EXPECT_EQ(CSetupDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(ui.Messages(), std::vector<std::u16string>{Exchange::IntegerRangeMessage(0, 5000)});
    EXPECT_EQ(Current(), (Settings{3, 0, 0, 1, 10, 45}));
}

// Economy 7 and fuel 5 match no radio button, so both groups show none checked and Radio gives -1.
// Save keeps those codes while storing the Kilometers tap.
TEST_F(SetupDialogTest, AStoredCodeWithoutAButtonSurvivesAVisit) {
    headless::HeadlessUi ui;
    Set({7, 0, 5, 0, 0, 0});
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Radio(kMpg), -1);
        EXPECT_EQ(d.Radio(kGallons), -1);
        d.Check(kKilometers);
        d.Click(IDOK);
    });
    EXPECT_EQ(CSetupDlg().DoModal(), IDOK);
    EXPECT_EQ(Current(), (Settings{7, 1, 5, 0, 0, 0}));
}

TEST_F(SetupDialogTest, TemplateHoldsTheGroupsAndButtons) {
    const platform::DialogTemplate& t = Template();
    const struct {
        int id;
        const char16_t* text;
    } controls[] = {
        {kMiles, u"Miles"},
        {kKilometers, u"Kilometers"},
        {kMpg, u"MPG"},
        {kMpImpG, u"MPImp.G"},
        {kLitresPer100Km, u"L/100km"},
        {kKmPerLitre, u"Km/L"},
        {kGallons, u"Gallons"},
        {kImpGallons, u"Imp. Gal."},
        {kLitres, u"Litres"},
        {kRemindersOn, u"Reminders On"},
        {kLeadLabel, u"Lead:"},
        {kDaysLabel, u"Days"},
        {IDOK, u"Save"},
        {IDCANCEL, u"Cancel"},
    };
    for (const auto& c : controls) {
        const platform::ControlTemplate* found = t.Find(c.id);
        ASSERT_NE(found, nullptr) << c.id;
        EXPECT_EQ(found->text, c.text);
    }
    // The four group boxes are found by kind and caption, since no id is given for them here.
    for (const char16_t* group : {u"Odometer", u"Economy", u"Fuel Measure", u"Pocket Outlook Reminders"}) {
        bool seen = false;
        for (const platform::ControlTemplate& c : t.controls)
            seen = seen || (c.kind == platform::ControlKind::GroupBox && c.text == group);
        EXPECT_TRUE(seen) << platform::ToUtf8(group);
    }
}

}  // namespace
