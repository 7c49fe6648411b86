// The two reminder screens: what they show, the order in which Save checks the fields,
// the ranges and messages, and a record that only a successful Save changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/custom_reminders_dialog.h"
#include "resources/platform_messages.h"
#include "resources/reminders_dialog.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/custom_reminders_dialog.h"
#include "vehicles/odometer_item.h"
#include "vehicles/reminders_dialog.h"

namespace {

using headless::DialogDriver;
using platform::Exchange;
using platform::IDCANCEL;
using platform::IDOK;

// The program's words, taken before start-up hands them to the platform.
const std::u16string kDistanceRange = InputRuleMessage({platform::InputRule::Kind::NumberRange, 0, 9999999.9});
// The tests compare each shown message with these strings, so they match only while the dialogs
// refuse days outside whole numbers 0 to 999 and distances outside 0 to 9999999.9.
const std::u16string kDaysRange = InputRuleMessage({platform::InputRule::Kind::IntegerRange, 0, 999});

// Builds a record with distinct values in every interval and spare field, an empty second custom
// name and 0 days in the first custom row. A test can then check what the screens show, and can
// compare the record with a copy to see whether Save wrote any field.
COdometerItem Intervals() {
    COdometerItem r;
    r.OilChangeDistance = 3000.5;
    r.OilChangeDays = 90;
    r.TuneUpDistance = 30000;
    r.TireRotateDistance = 6000;
    r.TransServiceDistance = 60000;
    r.TransServiceDays = 730;
    const char16_t* names[5] = {u"Wipers", u"", u"Coolant", u"Belt", u"Brake Fluid"};
    for (int i = 0; i < 5; ++i) {
        r.CustomName[i] = names[i];
        // Row i gets 1000.25 * (i + 1) miles, so row 2 is 3000.75 and row 3 is 4001; the screen
        // test expects these without trailing zeros.
        r.CustomDistance[i] = 1000.25 * (i + 1);
        r.CustomDays[i] = 10 * i;
    }
    r.CustomSpare1 = 7;
    r.CustomSpare2 = -3;
    r.CustomSpare3 = 11;
    r.CustomSpare4 = 2.5;
    r.CustomSpare5 = 99;
    return r;
}

// Collects the text of every control in template order, so a caption can be found wherever it
// sits.
std::vector<std::u16string> Captions(const platform::DialogTemplate& t) {
    std::vector<std::u16string> captions;
    for (const platform::ControlTemplate& c : t.controls) captions.push_back(c.text);
    return captions;
}

// Checks only that each given text appears somewhere among the captions; neither their order nor
// any extra controls are checked, and a missing text is reported in UTF-8.
void ExpectCaptions(const platform::DialogTemplate& t, std::initializer_list<const char16_t*> texts) {
    const std::vector<std::u16string> captions = Captions(t);
    for (const char16_t* text : texts)
        EXPECT_NE(std::find(captions.begin(), captions.end(), text), captions.end()) << platform::ToUtf8(text);
}

using RemindersDialogTest = testing_support::DeviceTest;

// The dialog reads from the record that g_pCurrentItem points to. The handler is registered before
// DoModal, checks the fields while the dialog is open, then cancels, so DoModal returns IDCANCEL.
TEST_F(RemindersDialogTest, ShowsTheRecordsIntervals) {
    using namespace reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    g_pCurrentItem = &record;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"Reminders");
        EXPECT_EQ(d.Text(kOilDistance), u"3000.5");
        EXPECT_EQ(d.Text(kOilDays), u"90");
        EXPECT_EQ(d.Text(kTuneUpDistance), u"30000");
        EXPECT_EQ(d.Text(kTireRotateDistance), u"6000");
        EXPECT_EQ(d.Text(kTransDistance), u"60000");
        EXPECT_EQ(d.Text(kTransDays), u"730");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CRemindersDlg().DoModal(), IDCANCEL);
    ExpectCaptions(Template(),
                   {u"Standard Reminders", u"Distance", u"Days", u"Oil Change:", u"Tune-Up:", u"Tire Rotate:",
                    u"Trans Serv.", u"Enter the distance between intervals ", u"and / or the number of days.  An entry",
                    u"of 0 (ZERO) disables the warning.", u"Save", u"Cancel"});
}

// With every field broken, each Save names the next field in the reading order; once it is
// mended the next one speaks, and the record changes only at the last, successful Save.
TEST_F(RemindersDialogTest, SaveChecksTheFieldsInItsOrder) {
    using namespace reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    // Each row holds a field, the text that breaks it, the message Save must give and a valid text
    // that mends it. Rows follow Save's checking order, not the record's order: oil days before
    // oil distance, tire rotation before both transmission fields, and tune-up last.
    const struct {
        int id;
        std::u16string broken;
        std::u16string message;
        std::u16string mended;
    } order[] = {
        {kOilDays, u"1000", kDaysRange, u"999"},
        {kOilDistance, u"", Exchange::NumberMessage(), u"0"},
        {kTireRotateDistance, u"9999999.91", kDistanceRange, u"9999999.9"},
        {kTransDays, u"1.5", Exchange::IntegerMessage(), u"0"},
        {kTransDistance, u"-1", kDistanceRange, u"7500.5"},
        {kTuneUpDistance, u"ten", Exchange::NumberMessage(), u"15000"},
    };
    std::vector<std::u16string> expected;
    ui.OnDialog(kDialogId, [&](DialogDriver& d) {
        // All six fields are broken before the first Save, so each Save can report only the first
        // field still broken in its order.
        for (const auto& f : order) d.Type(f.id, f.broken);
        for (const auto& f : order) {
            // A refused Save must keep the dialog open, move focus to the refused field and leave
            // the record as it was.
            d.Click(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Focus(), f.id) << platform::ToUtf8(f.message);
            EXPECT_TRUE(record == before);
            // The messages are compared after DoModal with what the UI recorded, because the six
            // message boxes are answered from the queue given before DoModal.
            expected.push_back(f.message);
            d.Type(f.id, f.mended);
        }
        d.Click(IDOK);
    });
    // One OK for each of the six refused Saves; the final Save shows no message.
    ui.AnswerMessages({IDOK, IDOK, IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(CRemindersDlg().DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), expected);
    // Only the six standard fields may change, to the mended values; the custom reminders and
    // spares must still equal the copy.
    COdometerItem after = before;
    after.OilChangeDays = 999;
    after.OilChangeDistance = 0;
    after.TireRotateDistance = 9999999.9;
    after.TransServiceDays = 0;
    after.TransServiceDistance = 7500.5;
    after.TuneUpDistance = 15000;
    EXPECT_TRUE(record == after);
}

TEST_F(RemindersDialogTest, RefusedValuesKeepTheDialogOpen) {
    using namespace reminders;
    // Text that is empty, holds extra words or uses a comma as in "5,000" gets the type message. A
    // number past its range, such as -0.5 or 10000000, gets the range message.
    const struct {
        int id;
        std::u16string text;
        std::u16string message;
    } cases[] = {
        {kOilDays, u"", Exchange::IntegerMessage()},        {kOilDays, u"-1", kDaysRange},
        {kOilDays, u"90 days", Exchange::IntegerMessage()}, {kTransDays, u"1000", kDaysRange},
        {kOilDistance, u"10000000", kDistanceRange},        {kTuneUpDistance, u"", Exchange::NumberMessage()},
        {kTireRotateDistance, u"-0.5", kDistanceRange},     {kTransDistance, u"5,000", Exchange::NumberMessage()},
    };
    for (const auto& c : cases) {
        // Labels any failure with the text and the control id of the case.
        SCOPED_TRACE(platform::ToUtf8(c.text) + " in " + std::to_string(c.id));
        // A fresh UI and record for each case, so each run must show exactly one message.
        headless::HeadlessUi ui;
        COdometerItem record = Intervals();
        const COdometerItem before = record;
        g_pCurrentItem = &record;
        ui.OnDialog(kDialogId, [&](DialogDriver& d) {
            d.Type(c.id, c.text);
            d.PressEnter();  // Enter is Save
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Focus(), c.id);
            d.Click(IDCANCEL);
        });
        ui.AnswerMessages({IDOK});
        EXPECT_EQ(CRemindersDlg().DoModal(), IDCANCEL);
        EXPECT_EQ(ui.Messages(), std::vector<std::u16string>{c.message});
        EXPECT_TRUE(record == before);
    }
}

// Closing the window, rather than clicking Cancel, must also return IDCANCEL and leave typed
// changes unwritten.
TEST_F(RemindersDialogTest, CancelWritesNothing) {
    using namespace reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kOilDistance, u"1");
        d.Type(kTransDays, u"2");
        d.Close();
    });
    EXPECT_EQ(CRemindersDlg().DoModal(), IDCANCEL);
    EXPECT_TRUE(record == before);
}

// Both screens need a record; without one they close at once and write nothing.
TEST_F(RemindersDialogTest, WithoutARecordBothScreensCloseAtOnce) {
    headless::HeadlessUi ui;
    g_pCurrentItem = nullptr;
    // No handler and no message answers are set, so each call must return IDCANCEL without showing
    // any message.
    EXPECT_EQ(CRemindersDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(CCustomRemindersDlg().DoModal(), IDCANCEL);
    EXPECT_TRUE(ui.Messages().empty());
}

using CustomRemindersDialogTest = testing_support::DeviceTest;

TEST_F(CustomRemindersDialogTest, ShowsTheFiveReminders) {
    using namespace custom_reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    g_pCurrentItem = &record;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"Custom Reminders");
        const char16_t* names[5] = {u"Wipers", u"", u"Coolant", u"Belt", u"Brake Fluid"};
        const char16_t* distances[5] = {u"1000.25", u"2000.5", u"3000.75", u"4001", u"5001.25"};
        const char16_t* days[5] = {u"0", u"10", u"20", u"30", u"40"};
        // kEntry, kDistance and kDays give each row's control ids; the second row's name shows
        // empty and the first row's days show 0.
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(d.Text(kEntry[i]), names[i]);
            EXPECT_EQ(d.Text(kDistance[i]), distances[i]);
            EXPECT_EQ(d.Text(kDays[i]), days[i]);
        }
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CCustomRemindersDlg().DoModal(), IDCANCEL);
    ExpectCaptions(Template(), {u"CUSTOM REMINDERS", u"Entry", u"Distance", u"Days", u"Rem 1", u"Rem 2", u"Rem 3",
                                u"Rem 4", u"Rem 5", u"Enter the distance between intervals ",
                                u"and / or the number of days.  An entry", u"of 0 (ZERO) disables the reminder.",
                                u"Days start on the date of the first entry", u"Save", u"Cancel"});
}

// An unchanged Save must leave the whole record equal, including CustomSpare1 to CustomSpare5.
TEST_F(CustomRemindersDialogTest, SavingWithoutChangesKeepsTheRecordSparesIncluded) {
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    ui.OnDialog(custom_reminders::kDialogId, [](DialogDriver& d) { d.Click(IDOK); });
    EXPECT_EQ(CCustomRemindersDlg().DoModal(), IDOK);
    EXPECT_TRUE(record == before);
}

TEST_F(CustomRemindersDialogTest, SaveChecksRowByRowEntryDistanceDays) {
    using namespace custom_reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    std::vector<std::u16string> expected;
    ui.OnDialog(kDialogId, [&](DialogDriver& d) {
        // Every field broken; names too long can only come from a stored vehicle.
        for (int i = 0; i < kRows; ++i) {
            // SetText sets the text directly, so the fifteen-letter name reaches Save; typing it
            // would be cut to fourteen letters, as the later test shows.
            d.Dialog().SetText(kEntry[i], u"ABCDEFGHIJKLMNO");
            d.Type(kDistance[i], u"10000000");
            d.Type(kDays[i], u"");
        }
        // Save finishes a row before the next and checks entry, then distance, then days. That
        // gives three refusals per row and fifteen in all; row 2, for example, is mended to
        // "Service 3", 1500 and 997.
        for (int i = 0; i < kRows; ++i) {
            const struct {
                int id;
                std::u16string message;
                std::u16string mended;
            } row[] = {
                {kEntry[i], Exchange::LengthMessage(14), u"Service " + platform::Format(u"%d", i + 1)},
                {kDistance[i], kDistanceRange, platform::Format(u"%d", 500 * (i + 1))},
                {kDays[i], Exchange::IntegerMessage(), platform::Format(u"%d", 999 - i)},
            };
            for (const auto& f : row) {
                d.Click(IDOK);
                EXPECT_EQ(d.Focus(), f.id);
                EXPECT_TRUE(record == before);
                expected.push_back(f.message);
                d.Type(f.id, f.mended);
            }
        }
        d.Click(IDOK);
    });
    // One OK for each of the fifteen refusals.
    ui.AnswerMessages({IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(CCustomRemindersDlg().DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), expected);
    COdometerItem after = before;
    for (int i = 0; i < kRows; ++i) {
        after.CustomName[i] = u"Service " + platform::Format(u"%d", i + 1);
        after.CustomDistance[i] = 500 * (i + 1);
        after.CustomDays[i] = 999 - i;
    }
    EXPECT_TRUE(record == after);  // the spare values as they were
}

TEST_F(CustomRemindersDialogTest, EmptyNamesAndZerosAreStoredAndNamesStopAtFourteen) {
    using namespace custom_reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    g_pCurrentItem = &record;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        // An empty name and zeros in the first row must be stored as they are, not refused.
        d.Type(kEntry[0], u"");
        d.Type(kDistance[0], u"0");
        d.Type(kDays[0], u"0");
        d.Type(kEntry[1], u"Cabin Air Filter");
        // Typing sixteen letters leaves only the first fourteen in the field.
        EXPECT_EQ(d.Text(kEntry[1]), u"Cabin Air Filt");
        // 1000 is one past the days limit, so the first Save gives the range message and focuses
        // this field.
        d.Type(kDays[4], u"1000");
        d.Click(IDOK);  // refused: 1000 days
        EXPECT_EQ(d.Focus(), kDays[4]);
        d.Type(kDays[4], u"999");
        d.Click(IDOK);
    });
    ui.AnswerMessages({IDOK});
    EXPECT_EQ(CCustomRemindersDlg().DoModal(), IDOK);
    EXPECT_EQ(ui.Messages(), std::vector<std::u16string>{kDaysRange});
    EXPECT_EQ(record.CustomName[0], u"");
    EXPECT_EQ(record.CustomDistance[0], 0);
    EXPECT_EQ(record.CustomDays[0], 0);
    EXPECT_EQ(record.CustomName[1], u"Cabin Air Filt");
    EXPECT_EQ(record.CustomDays[4], 999);
}

// Cancel must drop typed changes in the name, distance and days fields alike.
TEST_F(CustomRemindersDialogTest, CancelWritesNothing) {
    using namespace custom_reminders;
    headless::HeadlessUi ui;
    COdometerItem record = Intervals();
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kEntry[2], u"Other");
        d.Type(kDistance[3], u"1");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CCustomRemindersDlg().DoModal(), IDCANCEL);
    EXPECT_TRUE(record == before);
}

}  // namespace
