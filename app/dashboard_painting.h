// The dashboard's own drawing: the banner, the odometer frame with its eight drums, the
// five warning lights and the distance unit, each bitmap at the top-left corner of its
// invisible placeholder. Which drum and light pictures to draw is decided by the refresh
// (g_idDigit, g_idLight); this only draws.
#pragma once

#include <array>

#include "app/dashboard_status.h"
#include "platform/ui/geometry.h"

namespace platform {
class Dialog;
class Painter;
}  // namespace platform

// The drum pictures in the order ones, tens, hundreds, thousands, ten-thousands,
// hundred-thousands, millions, tenths; 140 each at start.
extern OdometerDrums g_idDigit;
// The light pictures in Light order (reminder, oil, service engine, rotate tires,
// transmission service); each light's dark picture at start.
extern std::array<int, kLightCount> g_idLight;
// The areas of the drum and light placeholders in the dialog's pixels, in the same
// orders, taken by each paint; empty before the first.
extern std::array<platform::Rect, 8> g_rcDigit;
extern std::array<platform::Rect, kLightCount> g_rcLight;

// The ground the dashboard's pictures are drawn for: they join it without a seam.
inline constexpr platform::Color kDashboardGround{0x16, 0x19, 0x1d};
// The figures written on that ground.
inline constexpr platform::Color kDashboardText{0xe4, 0xe8, 0xec};

// Paints the dashboard: the ground, then the sixteen pictures in their fixed order (the
// banner, the frame, the drums from ones to millions and the tenths, the lights reminder,
// service engine, oil, rotate tires, transmission service, and the word Km or Miles for
// g_nDistanceUnit). Later pictures lie over earlier ones.
void PaintDashboard(platform::Dialog& dashboard, platform::Painter& painter);

// Tells a screen reader what the pictures show: the odometer as its drums read with the
// distance unit, and each light due or not, as the texts of their placeholders.
void DescribeDashboard(platform::Dialog& dashboard);

// The four service figures are written right of the reminders panel, whose captions end
// at its right edge: their areas start there, so that a long figure is fitted into the
// room beside the caption rather than written over it.
void PlaceFiguresBesideThePanel(platform::Dialog& dashboard);

// Puts the four values above back to their state at start.
void ResetDashboardPainting();
