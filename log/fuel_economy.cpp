#include "log/fuel_economy.h"

#include <algorithm>
#include <iterator>

#include "log/entry_types.h"
#include "log/field_number.h"
#include "log/log_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

double g_dPrevFillOdometer = 0;
double g_dTotalDistance = 0;
double g_dTotalFuel = 0;
double g_dTotalFuelByMeasure[3] = {0, 0, 0};
std::u16string g_strEconomy;
std::u16string g_strAverageEconomy(economy::kNoAverage);

using namespace economy;

std::optional<std::u16string> EconomyText(double figure, int economyUnit) {
    switch (economyUnit) {
    case 0: return platform::Format(u"%-2.2f MPG", figure);
    case 1: return platform::Format(u"%-2.2f MPiG", figure);
    case 2: return platform::Format(u"%-2.2f L/100km", figure);
    case 3: return platform::Format(u"%-2.2f L/Km", figure);  // deliberately L/Km for kilometres per litre
    default: return std::nullopt;
    }
}

bool ScanFuelHistory() {
    g_dPrevFillOdometer = 0;
    g_dTotalDistance = 0;
    g_dTotalFuel = 0;
    std::fill(std::begin(g_dTotalFuelByMeasure), std::end(g_dTotalFuelByMeasure), 0.0);
    platform::File log;
    if (!OpenVehicleLog(g_strCurrentVehicle, log, platform::kRead)) {
        platform::MessageBox(kCannotOpenLog);
        return false;
    }
    // File order, not date or odometer order: a fill-up below the one before it adds a
    // negative distance, deliberately. Only the fields the scan needs are read, and the
    // numbers only of fill-ups, so a long log costs little more than reading it.
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position)) {
        if (!(LogFieldNumber(text, LogField::Date) > 0)) continue;
        if (!TypeAtStart(LogFieldOf(text, LogField::EntryType), entry_types::kFuel)) continue;
        const double odometer = LogOdometerNumber(text);
        if (g_dPrevFillOdometer > 0) {
            const double quantity = LogFieldNumber(text, LogField::Qty);
            g_dTotalFuel += quantity;
            const int measure = MeasureCode(LogFieldOf(text, LogField::Measure));
            if (measure >= 0 && measure <= 2) g_dTotalFuelByMeasure[measure] += quantity;
            g_dTotalDistance += odometer - g_dPrevFillOdometer;
        }
        g_dPrevFillOdometer = odometer;
    }
    return true;
}

std::optional<std::u16string> ComputeEconomy(double odometer, float quantity, int measure) {
    if (g_dPrevFillOdometer == 0) return std::nullopt;
    const double distance = odometer - g_dPrevFillOdometer;
    const double fuel = quantity;
    if (distance <= 0) {
        g_strEconomy = kOdometerQuestion;
    } else if (fuel <= 0) {
        g_strEconomy = kFuelQuestion;
    } else {
        auto text = [&](double d, double q) -> std::optional<std::u16string> {
            const std::optional<double> figure = EconomyFigure(d, q, g_nEconomyUnit, g_nDistanceUnit, measure);
            return figure ? EconomyText(*figure, g_nEconomyUnit) : std::nullopt;
        };
        if (auto current = text(distance, fuel)) g_strEconomy = *current;
        // The fuel so far in this fill-up's measure, each earlier quantity by its own.
        FuelSum earlier{.total = g_dTotalFuel};
        std::copy(std::begin(g_dTotalFuelByMeasure), std::end(g_dTotalFuelByMeasure), earlier.byMeasure);
        if (g_dTotalDistance > 0 && g_dTotalFuel > 0) {
            if (auto average = text(distance + g_dTotalDistance, fuel + earlier.In(measure)))
                g_strAverageEconomy = *average;
        }
    }
    return g_strEconomy;
}

void SaveCurrentEconomy(COdometerItem& vehicle) { vehicle.CurrentEconomy = platform::ReadNumber(g_strEconomy); }

void SaveAverageEconomy(COdometerItem& vehicle) {
    // "None" is no average: a save that computed none keeps the one the record holds
    // rather than turning it into 0.
    if (g_dPrevFillOdometer != 0 && g_strAverageEconomy != kNoAverage)
        vehicle.AverageEconomy = platform::ReadNumber(g_strAverageEconomy);
}

void ResetFuelEconomy() {
    g_dPrevFillOdometer = 0;
    g_dTotalDistance = 0;
    g_dTotalFuel = 0;
    std::fill(std::begin(g_dTotalFuelByMeasure), std::end(g_dTotalFuelByMeasure), 0.0);
    g_strEconomy.clear();
    g_strAverageEconomy = kNoAverage;
}
