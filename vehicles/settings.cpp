#include "vehicles/settings.h"

#include <cstdint>

#include "platform/registry.h"
#include "vehicles/current_vehicle.h"

int g_nEconomyUnit = 0;
int g_nDistanceUnit = 0;
int g_nFuelUnit = 0;
int g_bRemindersOn = 0;
int g_nLeadDistance = 0;
int g_nLeadDays = 0;

namespace {

// The stored names are fixed, the two that do not describe their content included:
// "Odometer" holds the vehicle position and "Fuel" the distance unit.
struct Setting {
    const char16_t* name;
    int* value;
};
const Setting kSettings[] = {
    {u"Odometer", &g_nCurrentVehicle}, {u"Economy", &g_nEconomyUnit}, {u"Fuel", &g_nDistanceUnit},
    {u"R2", &g_nFuelUnit},             {u"R3", &g_bRemindersOn},      {u"R4", &g_nLeadDistance},
    {u"R5", &g_nLeadDays},
};

}  // namespace

bool LoadSettings() {
    platform::RegistryKey key;
    if (!key.Open(platform::RegistryRoot::CurrentUser, kSettingsKey)) return false;
    uint32_t buffers[std::size(kSettings)] = {};
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        if (!key.QueryDword(kSettings[i].name, buffers[i])) buffers[i] = 0;
    }
    key.Close();
    for (size_t i = 0; i < std::size(kSettings); ++i) *kSettings[i].value = static_cast<int32_t>(buffers[i]);
    return true;
}

bool SaveSettings() {
    platform::RegistryKey key;
    if (!key.Create(platform::RegistryRoot::CurrentUser, kSettingsKey)) return false;
    for (const Setting& s : kSettings) key.SetDword(s.name, static_cast<uint32_t>(*s.value));
    key.Close();
    return true;
}

void ResetSettings() {
    for (const Setting& s : kSettings) *s.value = 0;
}
