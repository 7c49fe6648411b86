/*
 * Draws the dashboard's bitmaps at their placeholders' corners from the picture ids the refresh
 * stores in g_idDigit and g_idLight, and records where each drum and light went. DescribeDashboard
 * turns the same ids into screen-reader texts, and PlaceFiguresBesideThePanel moves the service
 * figures clear of the reminders panel. ResetDashboardPainting restores the start values the
 * globals are initialised with.
 */
#include "app/dashboard_painting.h"

#include <algorithm>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/painter.h"
#include "resources/motrix_dialog.h"
#include "vehicles/settings.h"

namespace {

// Every drum, the tenths drum included, starts on the whole-digit 0 picture, so the odometer first
// reads 0.0.
constexpr OdometerDrums kStartDigits = {kWholeDigitBitmap, kWholeDigitBitmap, kWholeDigitBitmap, kWholeDigitBitmap,
                                        kWholeDigitBitmap, kWholeDigitBitmap, kWholeDigitBitmap, kWholeDigitBitmap};

std::array<int, kLightCount> DarkLights() {
    std::array<int, kLightCount> ids{};
    for (size_t i = 0; i < kLightCount; ++i) ids[i] = kLightPictures[i].dark;
    return ids;
}

constexpr int kBannerBitmap = 129;
constexpr int kFrameBitmap = 130;
constexpr int kKmBitmap = 213;
constexpr int kMilesBitmap = 214;

}  // namespace

OdometerDrums g_idDigit = kStartDigits;
std::array<int, kLightCount> g_idLight = DarkLights();
std::array<platform::Rect, 8> g_rcDigit{};
std::array<platform::Rect, kLightCount> g_rcLight{};

void ResetDashboardPainting() {
    g_idDigit = kStartDigits;
    g_idLight = DarkLights();
    g_rcDigit = {};
    g_rcLight = {};
}

void PaintDashboard(platform::Dialog& dashboard, platform::Painter& painter) {
    using namespace dashboard;
    const platform::Size client = dashboard.ClientSize();
    painter.FillRect({0, 0, client.width, client.height}, kDashboardGround);

    // Each bitmap is drawn at natural size from the placeholder's top-left corner; the
    // placeholder's area is returned so the loops can record it.
    auto draw = [&](int placeholder, int bitmap) {
        const platform::Rect area = dashboard.ControlRect(placeholder);
        painter.DrawBitmap(bitmap, area.x, area.y);
        return area;
    };
    draw(kBanner, kBannerBitmap);
    draw(kOdometerFrame, kFrameBitmap);
    for (size_t i = 0; i < g_idDigit.size(); ++i) g_rcDigit[i] = draw(kDrums[i], g_idDigit[i]);
    // The lights are drawn reminder, service engine, oil, rotate tires, transmission: the
    // service engine light comes before the oil light, though it sits below it.
    constexpr Light kLightOrder[] = {Light::Reminder, Light::Engine, Light::Oil, Light::Tires, Light::Transmission};
    for (Light light : kLightOrder) {
        // The drawing order differs from Light order, but the light's own index still picks its
        // placeholder, picture and area slot.
        const size_t i = static_cast<size_t>(light);
        g_rcLight[i] = draw(kLights[i], g_idLight[i]);
    }
    draw(kDistanceUnit, g_nDistanceUnit == 1 ? kKmBitmap : kMilesBitmap);
}

void DescribeDashboard(platform::Dialog& dashboard) {
    using namespace dashboard;
    dashboard.SetText(kOdometerFrame, DrumsReading(g_idDigit) + (g_nDistanceUnit == 1 ? u" Km" : u" Miles"));
    for (size_t i = 0; i < kLightCount; ++i)
        dashboard.SetText(kLights[i], g_idLight[i] == kLightPictures[i].lit ? u"due" : u"not due");
}

void PlaceFiguresBesideThePanel(platform::Dialog& dashboard) {
    using namespace dashboard;
    for (const platform::ControlTemplate& c : dashboard.Template().controls) {
        if (c.kind != platform::ControlKind::Picture || c.bitmap != kRemindersPanel) continue;
        const platform::Rect panel = platform::DialogUnitsToPixels(c.Units());
        const int edge = panel.x + panel.width;
        for (int figure : {kOilText, kTuneUpText, kTiresText, kTransmissionText}) {
            platform::Rect r = dashboard.ControlRect(figure);
            // A figure already at or right of the edge stays put. Otherwise it starts at the edge
            // and keeps its right end: at x 40, width 100, with the edge at 60 it becomes x 60,
            // width 80; one ending before the edge gets width 0.
            if (r.x >= edge) continue;
            r.width = std::max(0, r.x + r.width - edge);
            r.x = edge;
            dashboard.MoveControl(figure, r);
        }
    }
}
