#include "vehicles/settings.h"

#include <cstdint>
#include <vector>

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
    {u"Odometer", &g_nCurrentVehicle},
    {u"Economy", &g_nEconomyUnit},
    {u"Fuel", &g_nDistanceUnit},
    {u"R2", &g_nFuelUnit},
    {u"R3", &g_bRemindersOn},
    {u"R4", &g_nLeadDistance},
    {u"R5", &g_nLeadDays},
};

}  // namespace

bool LoadSettings() {
    platform::RegistryKey key;
    if (!key.Open(platform::RegistryRoot::CurrentUser, kSettingsKey)) return false;
    // Each value is queried into a zeroed 4-byte buffer whatever its stored type, as the
    // settings store did: a shorter value fills its first bytes, a longer one does not
    // fit and leaves the buffer at 0.
    uint32_t buffers[std::size(kSettings)] = {};
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        if (!key.QueryBytes(kSettings[i].name, bytes) || bytes.size() > sizeof(uint32_t)) continue;
        for (size_t b = 0; b < bytes.size(); ++b) buffers[i] |= static_cast<uint32_t>(bytes[b]) << (8 * b);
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
