#include "vehicles/reminders_dialog.h"

#include "platform/ui/exchange.h"
#include "resources/reminders_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {
constexpr double kMaxDistance = 9999999.9;
constexpr int kMaxDays = 999;
}  // namespace

CRemindersDlg::CRemindersDlg() : Dialog(reminders::Template()) {}

void CRemindersDlg::OnInitDialog() {
    // Opened only from the vehicle screen, which always names a record; without one there
    // is nothing to show or to write.
    if (!g_pCurrentItem) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    using namespace reminders;
    const COdometerItem& r = *g_pCurrentItem;
    SetNumber(kOilDistance, r.OilChangeDistance);
    SetInteger(kOilDays, r.OilChangeDays);
    SetNumber(kTuneUpDistance, r.TuneUpDistance);
    SetNumber(kTireRotateDistance, r.TireRotateDistance);
    SetNumber(kTransDistance, r.TransServiceDistance);
    SetInteger(kTransDays, r.TransServiceDays);
}

void CRemindersDlg::OnOK() {
    using namespace reminders;
    platform::Exchange x(*this);
    // The fields are checked in this order on purpose; it decides which message comes first.
    const int oilDays = x.Integer(kOilDays, 0, kMaxDays);
    const double oilDistance = x.Number(kOilDistance, 0, kMaxDistance);
    const double tireDistance = x.Number(kTireRotateDistance, 0, kMaxDistance);
    const int transDays = x.Integer(kTransDays, 0, kMaxDays);
    const double transDistance = x.Number(kTransDistance, 0, kMaxDistance);
    const double tuneUpDistance = x.Number(kTuneUpDistance, 0, kMaxDistance);
    if (!x.Ok()) return;

    COdometerItem& r = *g_pCurrentItem;
    r.OilChangeDays = oilDays;
    r.OilChangeDistance = oilDistance;
    r.TireRotateDistance = tireDistance;
    r.TransServiceDays = transDays;
    r.TransServiceDistance = transDistance;
    r.TuneUpDistance = tuneUpDistance;
    EndDialog(platform::IDOK);
}
