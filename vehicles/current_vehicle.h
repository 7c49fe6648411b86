// The vehicle every screen works on, shared through program-wide values: the dashboard
// and its commands set them, the screens read them and hand a few back.
#pragma once

#include <ctime>
#include <string>
#include <vector>

class COdometerItem;

extern int g_nCurrentVehicle;               // chooser position; -1 when the chooser is empty
extern std::u16string g_strCurrentVehicle;  // the chooser's text of that vehicle
extern COdometerItem* g_pCurrentItem;       // the record of the running command, else none
extern double g_dLastOdometer;              // handed to the fuel screen and back
extern std::time_t g_timeStart;             // taken once at start; "now" for every count of days
extern std::vector<std::u16string> g_addedRepairTypes;

// Puts these values back to their initial state; ResetProgramState (app/) resets the rest.
void ResetCurrentVehicle();
