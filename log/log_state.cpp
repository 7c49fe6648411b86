#include "log/log_state.h"

#include "log/entry_types.h"
#include "log/fuel_economy.h"

void ResetLogState() {
    ResetFuelEconomy();
    g_nCurrentIcon = entry_types::kDefaultIcon;
}
