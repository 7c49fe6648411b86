/*
 * Defines the program-wide current-vehicle values; ResetCurrentVehicle sets each back to the value
 * it starts with, so a reset matches a fresh start.
 */
#include "vehicles/current_vehicle.h"

int g_nCurrentVehicle = 0;
std::u16string g_strCurrentVehicle;
COdometerItem* g_pCurrentItem = nullptr;
double g_dLastOdometer = 0;
std::time_t g_timeStart = 0;
std::vector<std::u16string> g_addedRepairTypes;

void ResetCurrentVehicle() {
    g_nCurrentVehicle = 0;
    g_strCurrentVehicle.clear();
    g_pCurrentItem = nullptr;
    g_dLastOdometer = 0;
    g_timeStart = 0;
    g_addedRepairTypes.clear();
}
