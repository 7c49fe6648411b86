/*
 * Holds the program-wide values the screens share: the chooser position and label, the record
 * being worked on, the last odometer and the start moment; ResetProgramState clears them all.
 */
#include "app/current_vehicle.h"

#include "app/dashboard_painting.h"
#include "log/log_state.h"
#include "vehicles/settings.h"

int g_nCurrentVehicle = 0;
std::u16string g_strCurrentVehicle;
COdometerItem* g_pCurrentItem = nullptr;
double g_dLastOdometer = 0;
std::time_t g_timeStart = 0;
std::vector<std::u16string> g_addedRepairTypes;

void ResetProgramState() {
    g_nCurrentVehicle = 0;
    g_strCurrentVehicle.clear();
    g_pCurrentItem = nullptr;
    g_dLastOdometer = 0;
    g_timeStart = 0;
    g_addedRepairTypes.clear();
    ResetSettings();
    ResetLogState();
    ResetDashboardPainting();
}
