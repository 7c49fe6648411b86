#include "vehicles/custom_reminders_dialog.h"

#include <string>

#include "platform/ui/exchange.h"
#include "resources/custom_reminders_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {
constexpr double kMaxDistance = 9999999.9;
constexpr int kMaxDays = 999;
}  // namespace

CCustomRemindersDlg::CCustomRemindersDlg() : Dialog(custom_reminders::Template()) {}

void CCustomRemindersDlg::OnInitDialog() {
    // Opened only from the vehicle screen, which always names a record; without one there
    // is nothing to show or to write.
    if (!g_pCurrentItem) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    using namespace custom_reminders;
    const COdometerItem& r = *g_pCurrentItem;
    for (int i = 0; i < kRows; ++i) {
        SetText(kEntry[i], r.CustomName[i]);
        SetNumber(kDistance[i], r.CustomDistance[i]);
        SetInteger(kDays[i], r.CustomDays[i]);
    }
}

void CCustomRemindersDlg::OnOK() {
    using namespace custom_reminders;
    platform::Exchange x(*this);
    std::u16string names[kRows];
    double distances[kRows] = {};
    int days[kRows] = {};
    for (int i = 0; i < kRows; ++i) {
        names[i] = x.Text(kEntry[i], kNameLength);
        distances[i] = x.Number(kDistance[i], 0, kMaxDistance);
        days[i] = x.Integer(kDays[i], 0, kMaxDays);
    }
    if (!x.Ok()) return;

    // The spare value of each reminder is not shown and stays as it is.
    COdometerItem& r = *g_pCurrentItem;
    for (int i = 0; i < kRows; ++i) {
        r.CustomName[i] = std::move(names[i]);
        r.CustomDistance[i] = distances[i];
        r.CustomDays[i] = days[i];
    }
    EndDialog(platform::IDOK);
}
