#include "app/dashboard_status.h"

#include <cmath>
#include <limits>

#include "platform/text.h"
#include "vehicles/odometer_item.h"

using platform::Format;

OdometerDrums OdometerDigits(double reading) {
    OdometerDrums drums;
    drums.fill(kWholeDigitBitmap);
    // Infinity would format as letters, which name no drum picture.
    if (!(reading > 0) || !std::isfinite(reading)) return drums;
    // "%.1f" never uses an exponent, so the text is digits, a point and one tenth.
    const std::u16string text = Format(u"%.1f", reading);
    const size_t n = text.size();
    drums[kTenthsDrum] = kTenthsDigitBitmap + (text[n - 1] - u'0');
    // The character at n - 2 is the decimal point; the whole digits run leftwards from n - 3.
    for (size_t k = 1; k <= 7; ++k) {
        if (n >= k + 2) drums[k - 1] = kWholeDigitBitmap + (text[n - 2 - k] - u'0');
    }
    return drums;
}

std::u16string DrumsReading(const OdometerDrums& drums) {
    // A drum shows a whole digit's picture or a tenth's (the tenths drum shows the whole
    // 0 before any reading).
    auto digit = [](int bitmap) {
        for (int first : {kWholeDigitBitmap, kTenthsDigitBitmap})
            if (bitmap >= first && bitmap <= first + 9) return static_cast<char16_t>(u'0' + (bitmap - first));
        return u'0';
    };
    std::u16string whole;
    // g_idDigit holds the ones first; the reading starts with the millions.
    for (size_t k = kTenthsDrum; k-- > 0;) {
        const char16_t d = digit(drums[k]);
        if (!whole.empty() || d != u'0' || k == 0) whole += d;
    }
    return whole + u'.' + digit(drums[kTenthsDrum]);
}

int DaysLeft(double date, int32_t days, std::time_t start) {
    // A date that is no number is taken as no date at all, like 0.
    if (date == 0 || std::isnan(date)) date = static_cast<double>(start);
    // Whole seconds are counted in 64 bits, so dates before 1970 or after 2106 count as
    // what they are instead of wrapping round into another century.
    const double seconds = static_cast<double>(start) - std::trunc(date);
    int64_t elapsed = 0;
    if (seconds > 0) {
        if (seconds >= 9.0e18) return 0;  // longer ago than any interval can last
        elapsed = static_cast<int64_t>(seconds) / 86400;
    }
    if (elapsed > days) return 0;
    return static_cast<int>(days - elapsed);
}

std::u16string EconomyUnitSuffix(int economyUnit) {
    // Miles per imperial gallon shows " MPG" as well, and Km/L shows " km/Li"; deliberate.
    if (economyUnit <= 1) return u" MPG";
    if (economyUnit == 2) return u" L/100km";
    return u" km/Li";
}

std::array<int, kLightCount> DashboardStatus::LightIds() const {
    std::array<int, kLightCount> ids{};
    for (size_t i = 0; i < kLightCount; ++i) ids[i] = LightBitmap(static_cast<Light>(i), lit[i]);
    return ids;
}

namespace {

// A service is due by distance only when its interval is at least 1, so an interval
// below that (0 meaning "not set") never lights.
bool DueByDistance(double lastService, double interval, double odometer) {
    return lastService + interval <= odometer && interval >= 1;
}

bool DueByDays(double date, int32_t days, std::time_t start) { return days > 0 && DaysLeft(date, days, start) == 0; }

}  // namespace

DashboardStatus ComputeDashboardStatus(const COdometerItem& r, int economyUnit, std::time_t start) {
    DashboardStatus s;
    const double odometer = r.Odometer;
    s.digits = OdometerDigits(odometer);

    s.lit[size_t(Light::Oil)] = DueByDistance(r.OilChangeOdometer, r.OilChangeDistance, odometer) ||
                                DueByDays(r.OilChangeDate, r.OilChangeDays, start);
    s.lit[size_t(Light::Engine)] = DueByDistance(r.TuneUpOdometer, r.TuneUpDistance, odometer);
    s.lit[size_t(Light::Tires)] = DueByDistance(r.TireRotateOdometer, r.TireRotateDistance, odometer);
    s.lit[size_t(Light::Transmission)] = DueByDistance(r.TransServiceOdometer, r.TransServiceDistance, odometer) ||
                                         DueByDays(r.TransServiceDate, r.TransServiceDays, start);

    // The number with two decimals and one blank; the unit suffix adds its own blank.
    const std::u16string suffix = EconomyUnitSuffix(economyUnit);
    s.current = Format(u"%3.2f %s", r.CurrentEconomy, u"") + suffix;
    s.average = Format(u"%3.2f %s", r.AverageEconomy, u"") + suffix;

    // The texts are formed whatever the intervals are: with no interval they show the
    // last service's reading minus the odometer.
    s.oilRemaining = r.OilChangeOdometer + r.OilChangeDistance - odometer;
    s.tuneUpRemaining = r.TuneUpOdometer + r.TuneUpDistance - odometer;
    s.tiresRemaining = r.TireRotateOdometer + r.TireRotateDistance - odometer;
    s.transmissionRemaining = r.TransServiceOdometer + r.TransServiceDistance - odometer;
    s.oilDaysLeft = DaysLeft(r.OilChangeDate, r.OilChangeDays, start);
    s.transmissionDaysLeft = DaysLeft(r.TransServiceDate, r.TransServiceDays, start);
    s.oil = Format(u"%6.0f [%.3d]", s.oilRemaining, s.oilDaysLeft);
    s.tuneUp = Format(u"%6.0f", s.tuneUpRemaining);
    s.tires = Format(u"%6.0f", s.tiresRemaining);
    s.transmission = Format(u"%6.0f [%.3d]", s.transmissionRemaining, s.transmissionDaysLeft);

    bool anyName = false;
    for (size_t i = 0; i < 5; ++i) {
        if (r.CustomDistance[i] > 0) s.customRemaining[i] = r.CustomOdometer[i] + r.CustomDistance[i] - odometer;
        s.customDue[i] = (s.customRemaining[i] <= 0 && r.CustomDistance[i] >= 1) ||
                         DueByDays(r.CustomDate[i], r.CustomDays[i], start);
        s.lit[size_t(Light::Reminder)] = s.lit[size_t(Light::Reminder)] || s.customDue[i];
        if (r.CustomName[i].empty()) continue;
        anyName = true;
        // Unlike the light's working value, the listed distance is formed whatever
        // CustomDistance is.
        s.reminders +=
            Format(u"%-14s  \t%-6.1f [%.3d]\r\n", r.CustomName[i], r.CustomOdometer[i] + r.CustomDistance[i] - odometer,
                   DaysLeft(r.CustomDate[i], r.CustomDays[i], start));
    }
    if (!anyName) s.reminders = u"No Custom reminders set for this vehicle";

    s.lastOdometer = odometer;
    return s;
}
