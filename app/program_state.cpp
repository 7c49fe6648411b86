/*
 * Hands the platform layer the program's bitmap sizes, name and message texts, then resets the
 * shared current vehicle, settings, log-screen values and dashboard pictures.
 */
#include "app/program_state.h"

#include "app/dashboard_painting.h"
#include "log/log_state.h"
#include "platform/message_box.h"
#include "platform/ui/bitmaps.h"
#include "resources/bitmap_sizes.h"
#include "resources/platform_messages.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

void ResetProgramState() {
    platform::SetBitmapTable(ProgramBitmapSizes());
    platform::SetProgramName(kProgramName);
    platform::SetInputRuleMessage(InputRuleMessage);
    platform::SetRegistryTroubleMessage(RegistryTroubleMessage);
    ResetCurrentVehicle();
    ResetSettings();
    ResetLogState();
    ResetDashboardPainting();
}
