/*
 * Puts the log screens' shared values, fuel economy included, back to their program-start state.
 */
#include "log/log_state.h"

#include "log/edit_record_dialog.h"
#include "log/entry_types.h"
#include "log/fuel_economy.h"

void ResetLogState() {
    ResetFuelEconomy();
    g_nCurrentIcon = entry_types::kDefaultIcon;
    g_strEditType.clear();
    g_strEditOdometer.clear();
    g_nEditPosition = -1;
    g_nEditMeasure = -1;
}
