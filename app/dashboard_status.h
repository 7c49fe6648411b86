// The figures the dashboard shows for one vehicle: the odometer drums, the five warning
// lights, the economy texts, the service distances and days, and the custom reminders.
//
// Everything here is computed from the vehicle record, the economy unit and the moment
// the program started; the vehicle's log is not read. Nothing here touches a window, a
// file or a program-wide value: the dashboard copies the result into its controls,
// g_idDigit, g_idLight and g_dLastOdometer, and asks for the repaints itself.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

class COdometerItem;

// Drum pictures: 140 to 149 are the whole digits 0 to 9, 173 to 182 the tenths 0 to 9.
inline constexpr int kWholeDigitBitmap = 140;
inline constexpr int kTenthsDigitBitmap = 173;

// The eight drum pictures in the order of g_idDigit: ones, tens, hundreds, thousands,
// ten-thousands, hundred-thousands, millions, then tenths.
using OdometerDrums = std::array<int, 8>;
inline constexpr size_t kTenthsDrum = 7;

// The five warning lights; arrays indexed by Light keep this order.
enum class Light { Reminder, Oil, Engine, Tires, Transmission };
inline constexpr size_t kLightCount = 5;

struct LightPictures {
    int lit;
    int dark;
};
inline constexpr std::array<LightPictures, kLightCount> kLightPictures = {{
    {151, 166},  // reminder
    {153, 167},  // oil
    {155, 165},  // service engine (tune-up)
    {169, 170},  // rotate tires
    {168, 154},  // transmission service
}};

inline int LightBitmap(Light light, bool lit) {
    const LightPictures& p = kLightPictures[static_cast<size_t>(light)];
    return lit ? p.lit : p.dark;
}

// The drum pictures of an odometer reading. Digits above the millions are not shown, on
// purpose: the odometer has seven whole drums. A reading of 0 or less, or one that is
// not a finite number, shows 0 on every drum.
OdometerDrums OdometerDigits(double reading);

// What the drums read, as a screen reader says it: the whole digits without the zeros
// before them, a point and the tenth ("48213.7"; all zeros read "0.0").
std::u16string DrumsReading(const OdometerDrums& drums);

// Days left of an interval of `days` days counted from `date` (a date of the record; 0
// means none, so the interval starts at `start`), never below 0. A date later than
// `start` leaves the whole interval.
int DaysLeft(double date, int32_t days, std::time_t start);

// " MPG" for economy units 1 and below, " L/100km" for 2, " km/Li" for 3 and above.
std::u16string EconomyUnitSuffix(int economyUnit);

struct DashboardStatus {
    OdometerDrums digits{};               // g_idDigit
    std::array<bool, kLightCount> lit{};  // indexed by Light

    std::u16string current;       // control 1015: "%3.2f " of CurrentEconomy and the unit suffix
    std::u16string average;       // control 1016: the same of AverageEconomy
    std::u16string oil;           // control 1017: "%6.0f [%.3d]"
    std::u16string tuneUp;        // control 1018: "%6.0f"
    std::u16string tires;         // control 1019: "%6.0f"
    std::u16string transmission;  // control 1020: "%6.0f [%.3d]"
    std::u16string reminders;     // box 1014

    // The numbers behind the texts: next service minus Odometer, and days left.
    double oilRemaining = 0, tuneUpRemaining = 0, tiresRemaining = 0, transmissionRemaining = 0;
    int oilDaysLeft = 0, transmissionDaysLeft = 0;
    // Distance left of each custom reminder, 0 unless its CustomDistance is above 0.
    std::array<double, 5> customRemaining{};
    // Which custom reminders light the reminder light (the name plays no part).
    std::array<bool, 5> customDue{};

    double lastOdometer = 0;  // what g_dLastOdometer becomes

    bool Lit(Light light) const { return lit[static_cast<size_t>(light)]; }
    int LightId(Light light) const { return LightBitmap(light, Lit(light)); }
    // The five pictures in Light order: the content of g_idLight.
    std::array<int, kLightCount> LightIds() const;
};

// The dashboard's figures of one record. economyUnit is g_nEconomyUnit; start is
// g_timeStart, the "now" of every count of days.
DashboardStatus ComputeDashboardStatus(const COdometerItem& record, int economyUnit, std::time_t start);
