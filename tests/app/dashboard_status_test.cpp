/*
 * Checks the functions that turn a vehicle record into dashboard content: odometer drum pictures
 * and their spoken reading, whole days left before a dated service, the five warning lights, the
 * service and custom-reminder texts, and the fuel economy texts. Each status test builds a fresh
 * record from Car(), lets a case lambda change a few fields, then calls ComputeDashboardStatus
 * with a distance unit and the fixed start time kStart as "now", so every day count is
 * reproducible. Most tests are tables walked in a loop, with SCOPED_TRACE naming the failing case.
 */
#include "app/dashboard_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/text.h"
#include "vehicles/odometer_item.h"

namespace {

// Passed as the current time to DaysLeft and ComputeDashboardStatus, so elapsed days never depend
// on the real clock.
constexpr std::time_t kStart = 1700000000;  // 14 November 2023, 22:13:20 UTC
constexpr double kDay = 86400;

// A negative count gives a time after kStart, so DaysBefore(-1) is a service dated one day in the
// future.
double DaysBefore(double days) { return static_cast<double>(kStart) - days * kDay; }

// The status texts are UTF-16; converting them lets EXPECT_EQ compare against narrow literals and
// print failures readably.
std::string U8(const std::u16string& text) { return platform::ToUtf8(text); }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------
// Odometer drums

struct DrumCase {
    const char* name;
    double reading;
    OdometerDrums drums;  // ones, tens, hundreds, thousands, 10k, 100k, millions, tenths
};

TEST(OdometerDigits, MapsEachDigitToItsDrumPicture) {
    const DrumCase cases[] = {
        {"45123.4", 45123.4, {143, 142, 141, 145, 144, 140, 140, 177}},
        {"zero shows 0 everywhere, the tenths drum included", 0, {140, 140, 140, 140, 140, 140, 140, 140}},
        {"negative reading", -12.5, {140, 140, 140, 140, 140, 140, 140, 140}},
        {"below a tenth", 0.04, {140, 140, 140, 140, 140, 140, 140, 173}},
        {"rounds up into the ones", 0.96, {141, 140, 140, 140, 140, 140, 140, 173}},
        {"rounds up into the hundreds", 99.96, {140, 140, 141, 140, 140, 140, 140, 173}},
        {"all seven whole drums", 1234567.8, {147, 146, 145, 144, 143, 142, 141, 181}},
        {"ten millions are not shown", 12345678.9, {148, 147, 146, 145, 144, 143, 142, 182}},
        {"infinity shows zeros", kInf, {140, 140, 140, 140, 140, 140, 140, 140}},
        {"not a number shows zeros", kNaN, {140, 140, 140, 140, 140, 140, 140, 140}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OdometerDigits(c.reading), c.drums);
    }
}

// The text always has one decimal and no leading zeros: 12000 reads "12000.0" and 0.04 reads
// "0.0".
TEST(DrumsReading, SaysWhatTheDrumsShow) {
    const struct {
        double reading;
        const char* said;
    } cases[] = {
        {45123.4, "45123.4"},
        {0, "0.0"},
        {0.04, "0.0"},
        {0.96, "1.0"},
        {1234567.8, "1234567.8"},
        {12000, "12000.0"},
        {100.5, "100.5"},
        {12345678.9, "2345678.9"},  // the ten millions have no drum
    };
    // Going through OdometerDigits first means the text reflects what the drums show after
    // rounding and dropping the ten millions, not the raw reading.
    for (const auto& c : cases) EXPECT_EQ(platform::ToUtf8(DrumsReading(OdometerDigits(c.reading))), c.said);
}

// ---------------------------------------------------------------------------------------
// Days left

struct DaysCase {
    const char* name;
    double date;
    int32_t days;
    int left;
};

// A date of 0 or NaN means no date and returns the whole interval. Otherwise the date's fraction
// of a second is dropped before whole elapsed days are subtracted. For DaysBefore(1) + 0.5,
// dropping the 0.5 leaves exactly one day elapsed, so 90 gives 89. The result never goes below 0,
// and a future date keeps the whole interval. 2147483647 minus 10 days does not overflow.
TEST(DaysLeft, CountsWholeDaysAgainstTheStart) {
    const DaysCase cases[] = {
        {"no date: the whole interval", 0, 90, 90},
        {"no date, no interval", 0, 0, 0},
        {"10 days ago", DaysBefore(10), 90, 80},
        {"100 days ago", DaysBefore(100), 90, 0},
        {"exactly the interval ago", DaysBefore(90), 90, 0},
        {"a second short of the interval", DaysBefore(90) + 1, 90, 1},
        {"the fraction of a second is dropped", DaysBefore(1) + 0.5, 90, 89},
        {"a minute after the start", static_cast<double>(kStart) + 60, 90, 90},
        {"tomorrow", DaysBefore(-1), 90, 90},
        {"negative interval, no date", 0, -5, 0},
        {"negative interval, 10 days ago", DaysBefore(10), -5, 0},
        {"largest interval", DaysBefore(10), 2147483647, 2147483637},
        {"before 1970", -10 * kDay, 90, 0},
        {"after 2106 does not wrap into the past", 5.0e9, 90, 90},
        {"not a number counts as no date", kNaN, 30, 30},
        {"infinitely long ago", -kInf, 30, 0},
        {"infinitely far ahead", kInf, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // kStart is passed explicitly as "now".
        EXPECT_EQ(DaysLeft(c.date, c.days, kStart), c.left);
    }
}

// ---------------------------------------------------------------------------------------
// Lights and service texts

// A car at 48000 with no service recorded and no interval set.
COdometerItem Car() {
    COdometerItem r;
    r.Year = 2004;
    r.Make = u"HONDA";
    r.Plate = u"ABC123";
    // Every last-service odometer stays 0, so an untouched item's distance left is 0 - 48000,
    // which is the "-48000" most cases expect.
    r.Odometer = 48000;
    return r;
}

struct Lights {
    bool reminder, oil, engine, tires, transmission;
};

struct ServiceCase {
    const char* name;
    // A std::function holds each case's own field changes, which are applied to a fresh Car() in
    // the loop.
    std::function<void(COdometerItem&)> setup;
    Lights lit;
    const char* oil;
    const char* tuneUp;
    const char* tires;
    const char* transmission;
};

// Distance left is last service odometer plus interval minus the current odometer, right-aligned
// in six characters. The oil and transmission texts add days left as three digits in brackets. For
// example, 45000 + 3000 - 48000 = 0 shows "     0" and lights oil. An item with no interval stays
// dark even when its distance is negative.
TEST(DashboardStatus, LightsAndServiceTexts) {
    // clang-format off
    const ServiceCase cases[] = {
        {"nothing set", [](COdometerItem&) {}, {false, false, false, false, false},
         "-48000 [000]", "-48000", "-48000", "-48000 [000]"},
        {"oil due at exactly the interval",
         [](COdometerItem& r) { r.OilChangeOdometer = 45000; r.OilChangeDistance = 3000; },
         {false, true, false, false, false}, "     0 [000]", "-48000", "-48000", "-48000 [000]"},
        {"oil one short of the interval",
         [](COdometerItem& r) { r.Odometer = 47999; r.OilChangeOdometer = 45000; r.OilChangeDistance = 3000; },
         {false, false, false, false, false}, "     1 [000]", "-47999", "-47999", "-47999 [000]"},
        {"oil overdue by distance",
         [](COdometerItem& r) { r.OilChangeOdometer = 40000; r.OilChangeDistance = 3000; },
         {false, true, false, false, false}, " -5000 [000]", "-48000", "-48000", "-48000 [000]"},
        {"oil without an interval stays dark and shows last change minus odometer",
         [](COdometerItem& r) { r.OilChangeOdometer = 45000; },
         {false, false, false, false, false}, " -3000 [000]", "-48000", "-48000", "-48000 [000]"},
        {"an interval of 0.5 never lights by distance",
         [](COdometerItem& r) {
             // 0 + 0.5 - 47999.9 = -47999.4, which shows as "-47999".
             r.Odometer = 47999.9;
             r.OilChangeDistance = 0.5; r.TuneUpDistance = 0.5; r.TireRotateDistance = 0.5;
             r.TransServiceDistance = 0.5;
         },
         {false, false, false, false, false}, "-47999 [000]", "-47999", "-47999", "-47999 [000]"},
        {"oil by days: changed 100 days ago, every 90 days",
         [](COdometerItem& r) {
             r.OilChangeOdometer = 45000; r.OilChangeDistance = 5000;
             // 45000 + 5000 - 48000 leaves 2000 to go, but 100 days against a 90-day interval
             // leaves no days, so oil lights on days alone and shows [000].
             r.OilChangeDays = 90; r.OilChangeDate = DaysBefore(100);
         },
         {false, true, false, false, false}, "  2000 [000]", "-48000", "-48000", "-48000 [000]"},
        {"oil by days: changed 10 days ago",
         [](COdometerItem& r) {
             r.OilChangeOdometer = 45000; r.OilChangeDistance = 5000;
             // The same 2000 to go, with 90 - 10 = 80 days left, so the light stays dark.
             r.OilChangeDays = 90; r.OilChangeDate = DaysBefore(10);
         },
         {false, false, false, false, false}, "  2000 [080]", "-48000", "-48000", "-48000 [000]"},
        {"oil changed a minute after the start keeps the whole interval",
         [](COdometerItem& r) { r.OilChangeDays = 90; r.OilChangeDate = static_cast<double>(kStart) + 60; },
         {false, false, false, false, false}, "-48000 [090]", "-48000", "-48000", "-48000 [000]"},
        {"oil dated tomorrow keeps the whole interval",
         [](COdometerItem& r) { r.OilChangeDays = 90; r.OilChangeDate = DaysBefore(-1); },
         {false, false, false, false, false}, "-48000 [090]", "-48000", "-48000", "-48000 [000]"},
        {"tune-up due by distance",
         [](COdometerItem& r) { r.TuneUpOdometer = 40000; r.TuneUpDistance = 8000; },
         {false, false, true, false, false}, "-48000 [000]", "     0", "-48000", "-48000 [000]"},
        {"tires not yet due",
         [](COdometerItem& r) { r.TireRotateOdometer = 45000; r.TireRotateDistance = 5000; },
         {false, false, false, false, false}, "-48000 [000]", "-48000", "  2000", "-48000 [000]"},
        {"tires due by distance",
         [](COdometerItem& r) { r.TireRotateOdometer = 42000; r.TireRotateDistance = 5000; },
         {false, false, false, true, false}, "-48000 [000]", "-48000", " -1000", "-48000 [000]"},
        {"transmission due by distance",
         [](COdometerItem& r) { r.TransServiceOdometer = 18000; r.TransServiceDistance = 30000; },
         {false, false, false, false, true}, "-48000 [000]", "-48000", "-48000", "     0 [000]"},
        {"transmission due by days",
         [](COdometerItem& r) {
             r.TransServiceOdometer = 40000; r.TransServiceDistance = 30000;
             // 40000 + 30000 - 48000 = 22000 still to go, yet 400 days against 365 lights the
             // transmission light.
             r.TransServiceDays = 365; r.TransServiceDate = DaysBefore(400);
         },
         {false, false, false, false, true}, "-48000 [000]", "-48000", "-48000", " 22000 [000]"},
        {"transmission days left",
         [](COdometerItem& r) { r.TransServiceDays = 365; r.TransServiceDate = DaysBefore(300); },
         {false, false, false, false, false}, "-48000 [000]", "-48000", "-48000", "-48000 [065]"},
        {"everything due at once",
         [](COdometerItem& r) {
             // With each last-service odometer at 0, an interval of 1 leaves 1 - 48000 = -47999,
             // so every light is due. The custom slot alone is enough to light the reminder light.
             r.OilChangeDistance = 1; r.TuneUpDistance = 1; r.TireRotateDistance = 1; r.TransServiceDistance = 1;
             r.CustomDistance[4] = 1;
         },
         {true, true, true, true, true}, "-47999 [000]", "-47999", "-47999", "-47999 [000]"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COdometerItem r = Car();
        c.setup(r);
        // Unit 0 is used throughout here; only the economy texts vary with the unit.
        const DashboardStatus s = ComputeDashboardStatus(r, 0, kStart);
        EXPECT_EQ(s.Lit(Light::Reminder), c.lit.reminder);
        EXPECT_EQ(s.Lit(Light::Oil), c.lit.oil);
        EXPECT_EQ(s.Lit(Light::Engine), c.lit.engine);
        EXPECT_EQ(s.Lit(Light::Tires), c.lit.tires);
        EXPECT_EQ(s.Lit(Light::Transmission), c.lit.transmission);
        EXPECT_EQ(U8(s.oil), c.oil);
        EXPECT_EQ(U8(s.tuneUp), c.tuneUp);
        EXPECT_EQ(U8(s.tires), c.tires);
        EXPECT_EQ(U8(s.transmission), c.transmission);
    }
}

TEST(DashboardStatus, DrumsLightPicturesAndLastOdometerFollowTheRecord) {
    COdometerItem r = Car();
    r.Odometer = 45123.4;
    r.OilChangeDistance = 1;  // oil and engine lit, the others dark
    r.TuneUpDistance = 1;
    const DashboardStatus s = ComputeDashboardStatus(r, 0, kStart);
    EXPECT_EQ(s.digits, OdometerDigits(45123.4));
    EXPECT_EQ(s.lastOdometer, 45123.4);
    EXPECT_EQ(s.LightIds(), (std::array<int, 5>{166, 153, 155, 170, 154}));

    r.OilChangeDistance = r.TuneUpDistance = 0;
    r.TireRotateDistance = r.TransServiceDistance = r.CustomDistance[0] = 1;
    EXPECT_EQ(ComputeDashboardStatus(r, 0, kStart).LightIds(), (std::array<int, 5>{151, 167, 165, 169, 168}));
}

// ---------------------------------------------------------------------------------------
// Custom reminders

TEST(DashboardStatus, CustomRemindersListNamedOnesAndLightForAnyDueOne) {
    COdometerItem r = Car();
    r.CustomName[0] = u"Timing belt";
    r.CustomOdometer[0] = 47000;
    r.CustomDistance[0] = 2500;
    r.CustomDays[0] = 30;
    // 47000 + 2500 - 48000 = 1500 to go and 30 - 10 = 20 days left, giving "1500.0 [020]" and no
    // due flag.
    r.CustomDate[0] = DaysBefore(10);
    // Unnamed, yet due by days: it lights the reminder light but has no line.
    r.CustomDays[1] = 30;
    r.CustomDate[1] = DaysBefore(40);
    // Longer than the column, and without an interval: the distance is still formed.
    r.CustomName[2] = u"Registration renewal";
    r.CustomName[4] = u"Wipers";
    // 47950 + 100 - 48000 = 50 to go. With no date, the full 365 days remain.
    r.CustomOdometer[4] = 47950;
    r.CustomDistance[4] = 100;
    r.CustomDays[4] = 365;

    const DashboardStatus s = ComputeDashboardStatus(r, 0, kStart);
    // Names are padded to sixteen characters; a longer name is not cut. Distances carry one
    // decimal, and each line ends in "\r\n".
    EXPECT_EQ(U8(s.reminders),
              "Timing belt     \t1500.0 [020]\r\n"
              "Registration renewal  \t-48000.0 [000]\r\n"
              "Wipers          \t50.0   [365]\r\n");
    EXPECT_TRUE(s.Lit(Light::Reminder));
    // Only the unnamed slot 1 is due, because 40 days have passed against its 30-day interval.
    EXPECT_EQ(s.customDue, (std::array<bool, 5>{false, true, false, false, false}));
    // Slots with no distance interval report 0 remaining, even though the named slot 2 still
    // prints -48000.0.
    EXPECT_EQ(s.customRemaining, (std::array<double, 5>{1500, 0, 0, 0, 50}));
}

struct ReminderLightCase {
    const char* name;
    std::function<void(COdometerItem&)> setup;
    bool lit;
};

TEST(DashboardStatus, ReminderLight) {
    const ReminderLightCase cases[] = {
        {"none set", [](COdometerItem&) {}, false},
        {"due at exactly its distance",
         [](COdometerItem& r) {
             r.CustomOdometer[2] = 47000;
             r.CustomDistance[2] = 1000;
         },
         true},
        {"one short of its distance",
         [](COdometerItem& r) {
             r.CustomOdometer[2] = 47001;
             r.CustomDistance[2] = 1000;
         },
         false},
        {"a distance below 1 never lights", [](COdometerItem& r) { r.CustomDistance[3] = 0.5; }, false},
        {"due by days, no name",
         [](COdometerItem& r) {
             r.CustomDays[4] = 30;
             r.CustomDate[4] = DaysBefore(30);
         },
         true},
        {"days not yet over",
         [](COdometerItem& r) {
             r.CustomDays[4] = 30;
             r.CustomDate[4] = DaysBefore(29);
         },
         false},
        {"a name alone lights nothing", [](COdometerItem& r) { r.CustomName[0] = u"Inspection"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COdometerItem r = Car();
        c.setup(r);
        EXPECT_EQ(ComputeDashboardStatus(r, 0, kStart).Lit(Light::Reminder), c.lit);
    }
}

TEST(DashboardStatus, NoCustomNamesGivesTheFixedText) {
    COdometerItem r = Car();
    r.CustomDistance[0] = 1000;  // intervals without names list nothing
    r.CustomDays[1] = 30;
    // Without any name the text is this fixed sentence, whatever intervals are set.
    EXPECT_EQ(U8(ComputeDashboardStatus(r, 0, kStart).reminders), "No Custom reminders set for this vehicle");
}

// ---------------------------------------------------------------------------------------
// Economy texts

struct EconomyCase {
    int unit;
    double current, average;
    const char* currentText;
    const char* averageText;
};

// Units 0, 1 and negative values read MPG, 2 reads L/100km, and 3 or above reads km/Li. Values are
// rounded to two decimals (24.126 shows 24.13) and followed by two spaces before the suffix.
TEST(DashboardStatus, EconomyTextsCarryTheUnitSuffix) {
    const EconomyCase cases[] = {
        {0, 25.5, 24.126, "25.50  MPG", "24.13  MPG"},
        {1, 25.5, 0, "25.50  MPG", "0.00  MPG"},  // miles per imperial gallon reads MPG too
        {-3, 25.5, 0, "25.50  MPG", "0.00  MPG"},
        {2, 7.8, 123.456, "7.80  L/100km", "123.46  L/100km"},
        {3, 11.0, 10.75, "11.00  km/Li", "10.75  km/Li"},
        {7, 11.0, 10.75, "11.00  km/Li", "10.75  km/Li"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        COdometerItem r = Car();
        r.CurrentEconomy = c.current;
        r.AverageEconomy = c.average;
        // The unit is the second argument; kStart plays no part in these texts.
        const DashboardStatus s = ComputeDashboardStatus(r, c.unit, kStart);
        EXPECT_EQ(U8(s.current), c.currentText);
        EXPECT_EQ(U8(s.average), c.averageText);
    }
}

}  // namespace
