// Fuel economy by the fill-to-fill method: the scan of a vehicle's log for the previous
// fill-up and the running totals, the economy formulas with their conversion constants,
// and the texts and record fields that carry the results.
//
// The totals and texts are program-wide and shared by all vehicles. The scan resets the
// totals; nothing resets the two texts, so they carry over from one fuel screen to the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class COdometerItem;

extern double g_dPrevFillOdometer;  // odometer of the last fill-up in the log; 0 when none
extern double g_dTotalDistance;     // distance over every fill-up after the first
extern double g_dTotalFuel;         // quantity of those fill-ups, each as stored
// The part of g_dTotalFuel in each known measure (US gallons, imperial gallons, litres);
// the rest was stored without a known measure and is taken as it stands.
extern double g_dTotalFuelByMeasure[3];
extern std::u16string g_strEconomy;         // economy of the fill-up being entered, "Odometer?" or "Fuel?"
extern std::u16string g_strAverageEconomy;  // average including it; "None" until first computed

namespace economy {
inline constexpr double kMilesPerKilometre = 0.62137119223;
inline constexpr double kKilometresPerMile = 1.609344;
inline constexpr double kGallonsPerLitre = 0.26417217685;
inline constexpr double kImperialGallonsPerLitre = 0.21996924829;
inline constexpr double kLitresPerGallon = 3.78541;
inline constexpr double kLitresPerImperialGallon = 4.54609;
inline constexpr double kPer100Kilometres = 100;

inline constexpr std::u16string_view kOdometerQuestion = u"Odometer?";
inline constexpr std::u16string_view kFuelQuestion = u"Fuel?";
inline constexpr std::u16string_view kNoAverage = u"None";
inline constexpr std::u16string_view kCannotOpenLog = u"Error 600! Can not open Data file.";
}  // namespace economy

// A quantity in one measure code (0 US gallons, 1 imperial gallons, 2 litres; the fuel
// unit setting has the same codes) in another. A code without a conversion (none chosen,
// "Unknown") takes the quantity as it stands.
inline double FuelInMeasure(double quantity, int from, int to) {
    constexpr double kLitres[] = {economy::kLitresPerGallon, economy::kLitresPerImperialGallon, 1.0};
    if (from == to || from < 0 || from > 2 || to < 0 || to > 2) return quantity;
    return quantity * kLitres[from] / kLitres[to];
}

// Quantities of fill-ups in mixed measures, summed apart so that the sum can be taken in
// any one measure without counting litres as gallons.
struct FuelSum {
    double total = 0;                 // every quantity as stored
    double byMeasure[3] = {0, 0, 0};  // the part in each known measure

    void Add(double quantity, int measure) {
        total += quantity;
        if (measure >= 0 && measure <= 2) byMeasure[measure] += quantity;
    }
    // The sum in a measure: each known part converted, the rest as it stands.
    double In(int measure) const {
        double sum = total;
        for (int m = 0; m < 3; ++m)
            if (byMeasure[m] != 0) sum += FuelInMeasure(byMeasure[m], m, measure) - byMeasure[m];
        return sum;
    }
};

// The measure code of a log record's Measure field: its digit, -1 when it holds none.
inline int MeasureCode(std::u16string_view field) {
    return !field.empty() && field[0] >= u'0' && field[0] <= u'9' ? field[0] - u'0' : -1;
}

// The economy of a distance and a fuel quantity in the economy unit E (0 MPG, 1 MPiG,
// 2 L/100km, 3 Km/L), distance unit D (0 miles, 1 kilometres) and measure M (0 gallons,
// 1 imperial gallons, 2 litres). Empty for the codes that have no formula: E outside 0-3,
// D outside 0-1, M above 2 for MPG and MPiG (where every M below 0 counts as the
// economy's own gallon), M outside 0-2 for L/100km and Km/L.
inline std::optional<double> EconomyFigure(double distance, double quantity, int economyUnit, int distanceUnit,
                                           int measure) {
    if (distanceUnit != 0 && distanceUnit != 1) return std::nullopt;
    const double miles = distanceUnit == 0 ? distance : distance * economy::kMilesPerKilometre;
    const double kilometres = distanceUnit == 0 ? distance * economy::kKilometresPerMile : distance;
    switch (economyUnit) {
    case 0:
    case 1: {
        if (measure > 2) return std::nullopt;
        // A US gallon is not an imperial one: each is converted into the economy's gallon.
        const double gallons =
            measure == 2 ? quantity * (economyUnit == 0 ? economy::kGallonsPerLitre : economy::kImperialGallonsPerLitre)
            : measure >= 0 ? FuelInMeasure(quantity, measure, economyUnit)
                           : quantity;
        return miles / gallons;
    }
    case 2:
    case 3: {
        if (measure < 0 || measure > 2) return std::nullopt;
        const double litres = measure == 0   ? quantity * economy::kLitresPerGallon
                              : measure == 1 ? quantity * economy::kLitresPerImperialGallon
                                             : quantity;
        if (economyUnit == 2) return litres / kilometres * economy::kPer100Kilometres;
        return kilometres / litres;
    }
    default: return std::nullopt;
    }
}

// The figure as shown: "%-2.2f MPG", "%-2.2f MPiG", "%-2.2f L/100km" or, for Km/L,
// "%-2.2f L/Km" (deliberately so). Empty for an economy unit outside 0-3.
std::optional<std::u16string> EconomyText(double figure, int economyUnit);

// Resets the totals and reads the log of the current vehicle (g_strCurrentVehicle),
// creating it when missing. When the log cannot be opened it shows "Error 600! Can not
// open Data file.", leaves the totals at 0 and returns false.
bool ScanFuelHistory();

// Recomputes g_strEconomy (and, with positive totals, g_strAverageEconomy) for a fill-up
// at odometer with the screen's single-precision quantity and measure, in the units of
// the settings, and returns the text for the economy label. Empty when there is no
// previous fill-up: the label and both texts then keep what they hold.
std::optional<std::u16string> ComputeEconomy(double odometer, float quantity, int measure);

// Save effects of the fuel screen. Before the record is written: CurrentEconomy becomes
// the number at the start of g_strEconomy. After the record is written and the log
// rescanned: AverageEconomy becomes the number at the start of g_strAverageEconomy, when
// the log holds a fill-up (g_dPrevFillOdometer is not 0) and an average was computed (the
// text is not "None"); otherwise the stored average stays.
void SaveCurrentEconomy(COdometerItem& vehicle);
void SaveAverageEconomy(COdometerItem& vehicle);

// The values at program start.
void ResetFuelEconomy();
