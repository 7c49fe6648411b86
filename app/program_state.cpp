#include "app/program_state.h"

#include "app/dashboard_painting.h"
#include "log/log_state.h"
#include "platform/ui/bitmaps.h"
#include "resources/bitmap_sizes.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

void ResetProgramState() {
    platform::SetBitmapTable(ProgramBitmapSizes());
    ResetCurrentVehicle();
    ResetSettings();
    ResetLogState();
    ResetDashboardPainting();
}
