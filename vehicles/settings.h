// The program's settings: units, reminder options and the last selected vehicle, kept
// under HKEY_CURRENT_USER\Software\Microsoft\OLE\Options as seven 32-bit values.
#pragma once

#include <string_view>

extern int g_nEconomyUnit;   // 0 MPG, 1 MPiG, 2 L/100km, 3 Km/L
extern int g_nDistanceUnit;  // 0 miles, 1 kilometres
extern int g_nFuelUnit;      // 0 US gallons, 1 imperial gallons, 2 litres
extern int g_bRemindersOn;
extern int g_nLeadDistance;
extern int g_nLeadDays;

inline constexpr std::u16string_view kSettingsKey = u"Software\\Microsoft\\OLE\\Options";

// True when the key opened; every value is then loaded (a missing one as 0).
bool LoadSettings();
// True when the key opened or was created; the seven values are then written.
bool SaveSettings();
void ResetSettings();
