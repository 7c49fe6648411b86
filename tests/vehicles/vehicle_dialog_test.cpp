// The vehicle screen: add and edit, the reading order and messages of Save, the working
// copy that Cancel throws away, and the reminder screens it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/custom_reminders_dialog.h"
#include "resources/reminders_dialog.h"
#include "resources/vehicle_dialog.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/vehicle_dialog.h"

namespace {

using headless::DialogDriver;
using platform::Exchange;
using platform::IDCANCEL;
using platform::IDOK;
using namespace vehicle;

// A vehicle with every field set, so that a field the screen loses or overwrites shows.
COdometerItem FullRecord() {
    // Each field gets a value of its own. ForEachField passes every field with its name: strings
    // take the first ten characters of that name, and numbers take 1, 2, 3 and on in visiting
    // order, so no two numeric fields match.
    COdometerItem r;
    int n = 1;
    ForEachField(r, [&](std::string_view name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::u16string>) field = platform::FromUtf8(std::string(name).substr(0, 10));
        else field = static_cast<T>(n++);
    });
    // The fields the screen edits then get values that pass every Save check: a year within 1800
    // to 3000, a make and plate that are not empty, and lengths within 14, 18 and 10.
    r.Year = 2004;
    r.Make = u"Honda";
    r.Model = u"Civic";
    r.Vin = u"1HGCM82633A004352";
    r.Plate = u"ABC123";
    r.Odometer = 12345.6;
    // A CR LF pair, which the multi-line Insurance edit shows and gives back unchanged.
    r.Insurance = u"Acme Mutual\r\nPolicy 77";
    r.Notes = u"Blue";
    return r;
}

using VehicleDialogTest = testing_support::DeviceTest;

// The dialog is built here without setting g_pCurrentItem, so it is in adding mode: year and
// odometer show 0 and the texts are empty.
TEST_F(VehicleDialogTest, AddingShowsAnEmptyVehicleAndSavesANewRecord) {
    headless::HeadlessUi ui;
    CVehicleDlg dlg;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Title(), u"Add / Edit");
        EXPECT_EQ(d.Text(kYear), u"0");
        EXPECT_EQ(d.Text(kOdometer), u"0");
        EXPECT_EQ(d.Text(kMake), u"");
        EXPECT_EQ(d.Text(kNotes), u"");
        d.Type(kYear, u"2004");
        d.Type(kMake, u"Honda");
        d.Type(kModel, u"Civic");
        // Lower-case letters in VIN and plate come out as capitals, from the edits' kUpperCase
        // style checked in the template test.
        d.Type(kVin, u"1hgcm82633a004352");
        d.Type(kPlate, u"abc-123");
        d.Type(kOdometer, u"12345.6");
        // A bare LF typed here is stored as CR LF.
        d.Type(kInsurance, u"Acme\nPolicy 7");
        d.Type(kNotes, u"Blue");
        d.Click(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // After Save in adding mode, g_pCurrentItem points at the new record, which the dialog still
    // owns.
    ASSERT_NE(g_pCurrentItem, nullptr);
    EXPECT_TRUE(dlg.IsAdding());

    COdometerItem expected;
    expected.SpareValue[2] = 0;  // a saved new vehicle has every number 0
    expected.Year = 2004;
    expected.Make = u"Honda";
    expected.Model = u"Civic";
    expected.Vin = u"1HGCM82633A004352";  // typed letters become capitals
    expected.Plate = u"ABC-123";
    expected.Odometer = 12345.6;
    expected.Insurance = u"Acme\r\nPolicy 7";
    expected.Notes = u"Blue";
    // The record's == compares every field, so any other field that Save set would show.
    EXPECT_TRUE(*g_pCurrentItem == expected);

    // The caller takes the record; the reference still names it until the caller clears it.
    COdometerItem* shown = g_pCurrentItem;
    // TakeNewRecord hands the record over once; a second call gives null, and g_pCurrentItem is
    // left as it was.
    std::unique_ptr<COdometerItem> taken = dlg.TakeNewRecord();
    EXPECT_EQ(taken.get(), shown);
    EXPECT_EQ(dlg.TakeNewRecord(), nullptr);
}

// In adding mode each refused Save raises its message and keeps the focus on the field, the year
// first and then the plate. Cancel afterwards writes neither the typed year nor the make.
TEST_F(VehicleDialogTest, AddingThenCancellingLeavesARecordWithoutMake) {
    headless::HeadlessUi ui;
    {
        // The braces bound the dialog's life, so the check after them sees what its destruction
        // does to a record nobody took.
        CVehicleDlg dlg;
        ui.OnDialog(kDialogId, [](DialogDriver& d) {
            d.Click(IDOK);  // the year shows 0, outside 1800 to 3000
            EXPECT_EQ(d.Focus(), kYear);
            d.Type(kYear, u"1999");
            d.Type(kMake, u"Ford");
            d.Click(IDOK);  // no plate yet
            EXPECT_EQ(d.Focus(), kPlate);
            d.Click(IDCANCEL);
        });
        ui.AnswerMessages({IDOK, IDOK});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(ui.Messages(),
                  (std::vector<std::u16string>{Exchange::NumberRangeMessage(1800, 3000), u"Need Plate Number"}));
        ASSERT_NE(g_pCurrentItem, nullptr);
        EXPECT_TRUE(g_pCurrentItem->Make.empty());  // the caller destroys such a record
        EXPECT_EQ(g_pCurrentItem->Year, 0);
    }
    // A new record nobody took goes with the dialog, and so does the reference to it.
    EXPECT_EQ(g_pCurrentItem, nullptr);
}

// g_pCurrentItem names a record before the dialog is built, so the dialog is editing, not adding.
// Save with no change touches no field but the odometer.
TEST_F(VehicleDialogTest, EditingAndSavingWithoutChangesKeepsEveryField) {
    headless::HeadlessUi ui;
    COdometerItem record = FullRecord();
    record.Odometer = 1234.5678901234567;  // 17 significant digits: read back as shown
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    CVehicleDlg dlg;
    ui.OnDialog(kDialogId, [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(kYear), u"2004");
        EXPECT_EQ(d.Text(kMake), u"Honda");
        EXPECT_EQ(d.Text(kVin), u"1HGCM82633A004352");
        // The odometer shows 15 significant digits, and Save stores the value of that rounded
        // text.
        EXPECT_EQ(d.Text(kOdometer), u"1234.56789012346");
        EXPECT_EQ(d.Text(kInsurance), u"Acme Mutual\r\nPolicy 77");
        // The custom reminders' dates are not the screen's: a change made meanwhile stays.
        record.CustomDate[2] = 1.1e9;
        d.Click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.IsAdding());
    EXPECT_EQ(dlg.TakeNewRecord(), nullptr);
    COdometerItem expected = before;
    expected.Odometer = 1234.56789012346;
    expected.CustomDate[2] = 1.1e9;
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(g_pCurrentItem, &record);  // the caller clears it
}

// Edits made before Escape reach no field of the record, since Cancel drops the working copy.
TEST_F(VehicleDialogTest, CancelWritesNothing) {
    headless::HeadlessUi ui;
    COdometerItem record = FullRecord();
    const COdometerItem before = record;
    g_pCurrentItem = &record;
    CVehicleDlg dlg;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kYear, u"1999");
        d.Type(kMake, u"Ford");
        d.Type(kNotes, u"changed");
        d.PressEscape();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(record == before);
}

// One refused Save: what to change in a valid vehicle, the message and where the focus goes.
struct SaveCase {
    // Names the case in the trace of a failure.
    const char* name;
    // Applied to the dialog just before Save; it breaks one rule, or two to show which check runs
    // first.
    std::function<void(DialogDriver&)> change;
    std::u16string message;
    // The control that must hold the focus after the refusal.
    int focus;
};

// Goes through the edit the way a user's typing does, so the edit's own filters and length limits
// apply.
std::function<void(DialogDriver&)> Typing(int id, std::u16string text) {
    return [id, text](DialogDriver& d) { d.Type(id, text); };
}

// Texts longer than an edit takes by typing can still come from a stored vehicle.
std::function<void(DialogDriver&)> Showing(int id, std::u16string text) {
    // Sets the text past those filters, reaching checks that typing could never trigger.
    return [id, text](DialogDriver& d) { d.Dialog().SetText(id, text); };
}

// Each case starts from the full valid record, breaks a rule and saves. It expects one message
// box, the dialog still open and the focus on the named control; Cancel then leaves the record
// equal to its copy.
TEST_F(VehicleDialogTest, SaveRefusesEachBrokenRuleWithItsMessageAndFocus) {
    // One range, 0 to 9999999.9, serves both the negative and the too-large odometer.
    const std::u16string numberRange = Exchange::NumberRangeMessage(0, 9999999.9);
    const SaveCase cases[] = {
        {"year empty", Typing(kYear, u""), Exchange::NumberMessage(), kYear},
        {"year 1799", Typing(kYear, u"1799"), Exchange::NumberRangeMessage(1800, 3000), kYear},
        {"year 3001", Typing(kYear, u"3001"), Exchange::NumberRangeMessage(1800, 3000), kYear},
        {"year not a number", Showing(kYear, u"20x4"), Exchange::NumberMessage(), kYear},
        {"odometer empty", Typing(kOdometer, u""), Exchange::NumberMessage(), kOdometer},
        {"odometer text", Typing(kOdometer, u"12 miles"), Exchange::NumberMessage(), kOdometer},
        {"odometer negative", Typing(kOdometer, u"-0.1"), numberRange, kOdometer},
        {"odometer too large", Typing(kOdometer, u"10000000"), numberRange, kOdometer},
        {"make too long", Showing(kMake, u"ABCDEFGHIJKLMNO"), Exchange::LengthMessage(14), kMake},
        {"model too long", Showing(kModel, u"ABCDEFGHIJKLMNO"), Exchange::LengthMessage(14), kModel},
        {"vin too long", Showing(kVin, u"1234567890123456789"), Exchange::LengthMessage(18), kVin},
        {"plate too long", Showing(kPlate, u"ABCDEFGHIJK"), Exchange::LengthMessage(10), kPlate},
        {"make empty", Typing(kMake, u""), u"Need Make of vehicle", kMake},
        {"plate empty", Typing(kPlate, u""), u"Need Plate Number", kPlate},
        {"make with a slash", Typing(kMake, u"AC/DC"), u"Make and Plate cannot contain \\ / : * ? \" < > |", kMake},
        {"plate with a colon", Typing(kPlate, u"AB:12"), u"Make and Plate cannot contain \\ / : * ? \" < > |", kPlate},
        // The order of the checks: year, make, model, V.I.N., plate, odometer; then the
        // empty make before the empty plate.
        {"year before odometer",
         [](DialogDriver& d) {
             // In each order case the control checked later is broken first, so the message shows
             // which check runs earlier regardless of typing order.
             d.Type(kOdometer, u"x");
             // "1" passes the digits-only filter but is below 1800.
             d.Type(kYear, u"1");
         },
         Exchange::NumberRangeMessage(1800, 3000), kYear},
        {"model before odometer",
         [](DialogDriver& d) {
             d.Type(kOdometer, u"x");
             d.Dialog().SetText(kModel, u"ABCDEFGHIJKLMNO");
         },
         Exchange::LengthMessage(14), kModel},
        {"vin before plate",
         [](DialogDriver& d) {
             d.Dialog().SetText(kPlate, u"ABCDEFGHIJK");
             // Both texts are too long, the VIN at 19 over 18 and the plate at 11 over 10; the VIN
             // check runs first.
             d.Dialog().SetText(kVin, u"1234567890123456789");
         },
         Exchange::LengthMessage(18), kVin},
        {"odometer before empty make",
         [](DialogDriver& d) {
             d.Type(kMake, u"");
             // -5 breaks the odometer range, which is reported before the empty make.
             d.Type(kOdometer, u"-5");
         },
         numberRange, kOdometer},
        {"empty make before empty plate",
         [](DialogDriver& d) {
             d.Type(kPlate, u"");
             // With both empty, the make's message comes first.
             d.Type(kMake, u"");
         },
         u"Need Make of vehicle", kMake},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh HeadlessUi per case keeps each case's handler and answers apart.
        headless::HeadlessUi caseUi;
        COdometerItem record = FullRecord();
        const COdometerItem before = record;
        // This is set before the dialog is built, so each case edits its own record.
        g_pCurrentItem = &record;
        CVehicleDlg dlg;
        caseUi.OnDialog(kDialogId, [&](DialogDriver& d) {
            c.change(d);
            d.Click(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Focus(), c.focus);
            d.Click(IDCANCEL);
        });
        caseUi.AnswerMessages({IDOK});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(caseUi.Messages(), std::vector<std::u16string>{c.message});
        EXPECT_TRUE(record == before);
    }
}

// Typing limits: the year takes digits only, make and model take 14 characters, and VIN and plate
// take 18 and 10 in capitals. Over two visits, both ends of the year and odometer ranges are
// accepted.
TEST_F(VehicleDialogTest, AcceptsTheBoundariesAndRefusesTypingBeyondTheLimits) {
    headless::HeadlessUi ui;
    COdometerItem record = FullRecord();
    g_pCurrentItem = &record;
    CVehicleDlg dlg;
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        // The x is refused as typed, which leaves 1800, the lowest year.
        d.Type(kYear, u"18x00");  // digits only
        EXPECT_EQ(d.Text(kYear), u"1800");
        d.Type(kMake, u"ABCDEFGHIJKLMNOP");
        EXPECT_EQ(d.Text(kMake), u"ABCDEFGHIJKLMN");
        d.Type(kModel, u"abcdefghijklmnop");
        EXPECT_EQ(d.Text(kModel), u"abcdefghijklmn");  // the model keeps its letters as typed
        d.Type(kVin, u"abcdefghijklmnopqrstu");
        EXPECT_EQ(d.Text(kVin), u"ABCDEFGHIJKLMNOPQR");
        d.Type(kPlate, u"xyz1234567890");
        EXPECT_EQ(d.Text(kPlate), u"XYZ1234567");
        // The top of the odometer range is accepted.
        d.Type(kOdometer, u"9999999.9");
        d.Click(IDOK);
    });
    // Queued for the second dialog, again, which checks the other ends: year 3000 and odometer 0.
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kYear, u"3000");
        d.Type(kOdometer, u"0");
        d.Click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(record.Year, 1800);
    EXPECT_EQ(record.Make, u"ABCDEFGHIJKLMN");
    EXPECT_EQ(record.Model, u"abcdefghijklmn");
    EXPECT_EQ(record.Vin, u"ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(record.Plate, u"XYZ1234567");
    EXPECT_EQ(record.Odometer, 9999999.9);

    COdometerItem second = FullRecord();
    g_pCurrentItem = &second;
    CVehicleDlg again;
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(second.Year, 3000);
    EXPECT_EQ(second.Odometer, 0);
}

// Reminder screens opened from the vehicle screen store what their OK saves in the record itself.
// That outlives the vehicle screen's Cancel, while the typed make is dropped.
TEST_F(VehicleDialogTest, IntervalsSavedInTheReminderScreensOutliveACancel) {
    headless::HeadlessUi ui;
    COdometerItem record = FullRecord();
    g_pCurrentItem = &record;
    CVehicleDlg dlg;
    // Handlers are matched by dialog id, so those for the reminder screens can be queued before
    // the vehicle screen's, which opens first.
    ui.OnDialog(reminders::kDialogId, [](DialogDriver& d) {
        d.Type(reminders::kOilDistance, u"3000");
        d.Type(reminders::kOilDays, u"90");
        d.Click(IDOK);
    });
    ui.OnDialog(custom_reminders::kDialogId, [](DialogDriver& d) {
        d.Type(custom_reminders::kEntry[0], u"Wipers");
        d.Click(IDOK);
    });
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Type(kMake, u"Ford");
        // Each button opens its reminder screen, and that screen's queued handler saves it before
        // control returns here.
        d.Click(kStandardReminders);
        d.Click(kCustomReminders);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(record.Make, u"Honda");
    EXPECT_EQ(record.OilChangeDistance, 3000);
    EXPECT_EQ(record.OilChangeDays, 90);
    EXPECT_EQ(record.CustomName[0], u"Wipers");
    // Opened lists the dialog ids in the order the screens opened.
    EXPECT_EQ(ui.Opened(), (std::vector<int>{kDialogId, reminders::kDialogId, custom_reminders::kDialogId}));
}

// A Save of the vehicle screen after its reminder screens keeps the intervals they saved. It
// writes nothing from a reminder screen that was cancelled.
TEST_F(VehicleDialogTest, SaveAfterTheReminderScreensKeepsTheirIntervals) {
    headless::HeadlessUi ui;
    COdometerItem record = FullRecord();
    g_pCurrentItem = &record;
    CVehicleDlg dlg;
    ui.OnDialog(reminders::kDialogId, [](DialogDriver& d) {
        d.Type(reminders::kTuneUpDistance, u"30000");
        d.Type(reminders::kTransDays, u"700");
        d.Click(IDOK);
    });
    // Typed in but cancelled: nothing of it reaches the record or the working copy.
    ui.OnDialog(custom_reminders::kDialogId, [](DialogDriver& d) {
        d.Type(custom_reminders::kEntry[4], u"Brakes");
        d.Click(IDCANCEL);
    });
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Click(kStandardReminders);
        d.Click(kCustomReminders);
        d.Type(kPlate, u"NEW1");
        d.Click(IDOK);
    });
    // Taken before the visit, so the cancelled "Brakes" must leave the fifth custom name as it
    // was.
    const std::u16string customName5 = record.CustomName[4];
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(record.TuneUpDistance, 30000);
    EXPECT_EQ(record.TransServiceDays, 700);
    EXPECT_EQ(record.CustomName[4], customName5);
    EXPECT_EQ(record.Plate, u"NEW1");
}

// In adding mode the reminders screen shows 0 for the empty record, and its 5000 is in the record
// taken after Save.
TEST_F(VehicleDialogTest, AddingKeepsIntervalsOnlyWhenTheVehicleIsSaved) {
    headless::HeadlessUi ui;
    CVehicleDlg dlg;
    ui.OnDialog(reminders::kDialogId, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(reminders::kOilDistance), u"0");
        d.Type(reminders::kOilDistance, u"5000");
        d.Click(IDOK);
    });
    ui.OnDialog(kDialogId, [](DialogDriver& d) {
        d.Click(kStandardReminders);
        d.Type(kYear, u"2010");
        d.Type(kMake, u"Kia");
        d.Type(kPlate, u"K1");
        d.Click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::unique_ptr<COdometerItem> added = dlg.TakeNewRecord();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->OilChangeDistance, 5000);
    EXPECT_EQ(added->SpareValue[2], 0);
    // VehicleLabel joins year, make and plate as "2010 Kia - K1".
    EXPECT_EQ(VehicleLabel(*added), u"2010 Kia - K1");
}

// Captions are looked for among every control's text; the leading spaces in the reminder buttons'
// captions are part of them.
TEST_F(VehicleDialogTest, TemplateHoldsTheCaptionsOfTheScreen) {
    const platform::DialogTemplate& t = Template();
    std::vector<std::u16string> captions;
    for (const platform::ControlTemplate& c : t.controls) captions.push_back(c.text);
    for (const char16_t* text : {u"Year *", u"Make *", u"Model", u"V.I.N.", u"Plate *", u"Odo:", u"Insurance",
                                 u"Notes:", u"Save", u"Cancel", u" Standard Reminders", u"  Custom Reminders",
                                 u"ADD OR EDIT YOUR VEHICLES HERE", u"Fields with * must be used"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), text), captions.end()) << platform::ToUtf8(text);
    // These style flags back the typing behaviour the tests above rely on: digits only in the
    // year, and capitals in VIN and plate.
    EXPECT_TRUE(t.Find(IDOK)->style & platform::kDefaultButton);
    EXPECT_TRUE(t.Find(kYear)->style & platform::kDigitsOnly);
    EXPECT_TRUE(t.Find(kVin)->style & platform::kUpperCase);
    EXPECT_TRUE(t.Find(kPlate)->style & platform::kUpperCase);
    // Insurance and notes must carry all three of the multi-line, return and scroll flags. Masking
    // first makes a missing one fail.
    for (int id : {kInsurance, kNotes})
        EXPECT_EQ(t.Find(id)->style & (platform::kMultiLine | platform::kWantReturn | platform::kVScroll),
                  platform::kMultiLine | platform::kWantReturn | platform::kVScroll);
    for (int id : {kStandardReminders, kCustomReminders}) EXPECT_TRUE(t.Find(id)->style & platform::kMultiLine);
}

}  // namespace
