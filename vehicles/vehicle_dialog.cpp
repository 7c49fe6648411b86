#include "vehicles/vehicle_dialog.h"

#include <algorithm>
#include <string_view>

#include "platform/message_box.h"
#include "platform/ui/exchange.h"
#include "resources/vehicle_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/custom_reminders_dialog.h"
#include "vehicles/reminders_dialog.h"

namespace {

// Year, make and plate form the vehicle's label, which is also the name of its log file;
// a make or plate with a character that no file name may hold would leave the vehicle
// without a usable log, so such a character is refused here.
bool FitsAFileName(std::u16string_view text) {
    constexpr std::u16string_view kRefused = u"\\/:*?\"<>|";
    return std::none_of(text.begin(), text.end(),
                        [&](char16_t c) { return c < 0x20 || kRefused.find(c) != std::u16string_view::npos; });
}

}  // namespace

CVehicleDlg::CVehicleDlg() : Dialog(vehicle::Template()) {}

CVehicleDlg::~CVehicleDlg() {
    // A new record that nobody took goes with the dialog; the shared reference must not
    // outlive it.
    if (m_newRecord && g_pCurrentItem == m_newRecord.get()) g_pCurrentItem = nullptr;
}

std::unique_ptr<COdometerItem> CVehicleDlg::TakeNewRecord() { return std::move(m_newRecord); }

void CVehicleDlg::OnInitDialog() {
    if (!g_pCurrentItem) {
        m_adding = true;
        m_newRecord = std::make_unique<COdometerItem>();
        g_pCurrentItem = m_newRecord.get();
        // The working copy of a new vehicle starts empty: every text empty and every
        // number 0, the last spare value included.
        m_copy = COdometerItem{};
        m_copy.SpareValue[2] = 0;
    } else {
        m_adding = false;
        m_copy = *g_pCurrentItem;
    }
    Show();
}

void CVehicleDlg::Show() {
    using namespace vehicle;
    SetNumber(kYear, m_copy.Year);
    SetText(kMake, m_copy.Make);
    SetText(kModel, m_copy.Model);
    SetText(kVin, m_copy.Vin);
    SetText(kPlate, m_copy.Plate);
    SetNumber(kOdometer, m_copy.Odometer);
    SetText(kInsurance, m_copy.Insurance);
    SetText(kNotes, m_copy.Notes);
}

void CVehicleDlg::OnOK() {
    using namespace vehicle;
    platform::Exchange x(*this);
    const double year = x.Number(kYear, 1800, 3000);
    std::u16string make = x.Text(kMake, kMakeLength);
    std::u16string model = x.Text(kModel, kModelLength);
    std::u16string vin = x.Text(kVin, kVinLength);
    std::u16string plate = x.Text(kPlate, kPlateLength);
    std::u16string insurance = x.Text(kInsurance);
    const double odometer = x.Number(kOdometer, 0, 9999999.9);
    std::u16string notes = x.Text(kNotes);
    if (!x.Ok()) return;

    if (make.empty()) {
        platform::MessageBox(u"Need Make of vehicle");
        SetFocus(kMake);
        return;
    }
    if (plate.empty()) {
        platform::MessageBox(u"Need Plate Number");
        SetFocus(kPlate);
        return;
    }
    for (const int id : {kMake, kPlate}) {
        if (!FitsAFileName(id == kMake ? make : plate)) {
            platform::MessageBox(u"Make and Plate cannot contain \\ / : * ? \" < > |");
            SetFocus(id);
            return;
        }
    }

    m_copy.Year = year;
    m_copy.Make = std::move(make);
    m_copy.Model = std::move(model);
    m_copy.Vin = std::move(vin);
    m_copy.Plate = std::move(plate);
    m_copy.Insurance = std::move(insurance);
    m_copy.Odometer = odometer;
    m_copy.Notes = std::move(notes);

    // Every field goes back except the custom reminders' dates, which this screen
    // neither reads nor writes.
    COdometerItem& record = *g_pCurrentItem;
    double customDates[5];
    std::copy(std::begin(record.CustomDate), std::end(record.CustomDate), customDates);
    record = m_copy;
    std::copy(std::begin(customDates), std::end(customDates), record.CustomDate);
    EndDialog(platform::IDOK);
}

void CVehicleDlg::OnCommand(int id) {
    // The reminder screens write the record themselves when saved; whatever they return,
    // the working copy takes their fields from the record again, so that a later Save
    // here does not put the old intervals back.
    if (id == vehicle::kStandardReminders) {
        CRemindersDlg().DoModal();
        const COdometerItem& r = *g_pCurrentItem;
        m_copy.OilChangeDistance = r.OilChangeDistance;
        m_copy.OilChangeDays = r.OilChangeDays;
        m_copy.TuneUpDistance = r.TuneUpDistance;
        m_copy.TireRotateDistance = r.TireRotateDistance;
        m_copy.TransServiceDistance = r.TransServiceDistance;
        m_copy.TransServiceDays = r.TransServiceDays;
    } else if (id == vehicle::kCustomReminders) {
        CCustomRemindersDlg().DoModal();
        const COdometerItem& r = *g_pCurrentItem;
        for (int i = 0; i < 5; ++i) {
            m_copy.CustomName[i] = r.CustomName[i];
            m_copy.CustomDistance[i] = r.CustomDistance[i];
            m_copy.CustomDays[i] = r.CustomDays[i];
        }
        m_copy.CustomSpare1 = r.CustomSpare1;
        m_copy.CustomSpare2 = r.CustomSpare2;
        m_copy.CustomSpare3 = r.CustomSpare3;
        m_copy.CustomSpare4 = r.CustomSpare4;
        m_copy.CustomSpare5 = r.CustomSpare5;
    }
}
