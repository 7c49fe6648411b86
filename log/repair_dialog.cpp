#include "log/repair_dialog.h"

#include "log/entry_dates.h"
#include "log/entry_types.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/repair_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {

constexpr std::u16string_view kCannotOpenLog = u"ERROR 3234! File Open Error";
constexpr std::u16string_view kTooLong = u"Please do not enter more than 14 characters.";
constexpr size_t kTypeWidth = 14;  // the width of the EntryType field
constexpr double kMaxOdometer = 9999999.9;
constexpr double kMaxCost = 999999.99;

}  // namespace

CRepairDlg::CRepairDlg() : Dialog(repair::Template()) {}

void CRepairDlg::OnInitDialog() {
    using namespace repair;
    COdometerItem& vehicle = *g_pCurrentItem;
    m_date = g_timeStart;
    m_odometer = vehicle.Odometer;
    m_invoice.clear();
    m_cost = 0;
    m_comments.clear();
    m_quantity = 0;
    LimitToStorableLogDates(Date(kDate));

    g_nCurrentIcon = entry_types::kDefaultIcon;
    if (!OpenVehicleLog(g_strCurrentVehicle, m_log)) platform::MessageBox(kCannotOpenLog);

    platform::ComboBox types = Combo(kType);
    types.Clear();
    for (const std::u16string& choice : RepairTypeChoices(vehicle, g_addedRepairTypes)) types.Add(choice);
    types.SetCurSel(0);
    m_type = GetText(kType);
    ShowFields();
    m_date = Date(kDate).Get();
}

void CRepairDlg::ShowFields() {
    using namespace repair;
    Date(kDate).Set(m_date);
    SetNumber(kOdometer, m_odometer);
    SetText(kInvoice, m_invoice);
    SetNumber(kCost, m_cost);
    SetText(kComments, m_comments);
}

bool CRepairDlg::ReadFields() {
    using namespace repair;
    platform::Exchange x(*this);
    x.Text(kComments, m_comments, kCommentsLength);
    if (x.Ok()) m_date = Date(kDate).Get();
    x.Text(kInvoice, m_invoice, kInvoiceLength);
    x.Number(kOdometer, m_odometer, 0, kMaxOdometer);
    x.Number(kCost, m_cost, 0, kMaxCost);
    x.Text(kType, m_type);
    return x.Ok();
}

void CRepairDlg::OnEditChange(int id) {
    if (id != repair::kType) return;
    // Every keystroke in the type box reads the fields; a name longer than the field
    // brings the warning once per keystroke, and the text stays as typed.
    ReadFields();
    if (GetText(repair::kType).size() > kTypeWidth) {
        platform::MessageBox(kTooLong);
        SetFocus(repair::kType);
    }
}

void CRepairDlg::OnSelChange(int id) {
    // A type picked from the list shows its icon at once, as the list closing over the
    // screen repainted it on the handheld. Typing does not repaint.
    if (id == repair::kType) Invalidate();
}

void CRepairDlg::OnPaint(platform::Painter& painter) {
    g_nCurrentIcon = RepairIconFor(GetText(repair::kType), *g_pCurrentItem, g_nCurrentIcon);
    const platform::Rect frame = ControlRect(repair::kIconFrame);
    painter.DrawBitmap(g_nCurrentIcon, frame.x, frame.y);
}

void CRepairDlg::OnOK() {
    if (!ReadFields()) return;
    const std::u16string name = NormalizeTypeName(m_type);

    CLogRecord record;
    record.Date = m_date;
    record.Odometer = m_odometer;
    record.EntryType = name;
    record.Qty = m_quantity;
    record.Price = m_cost;
    record.Invoice = m_invoice;
    record.Comments = m_comments;
    record.Measure = 0;
    if (!AppendLogRecord(m_log, FormatLogRecord(record, false))) {
        // Nothing was written: the record stays as it was and the screen stays open.
        const platform::FileError error =
            m_log.LastError() ? m_log.LastError() : platform::FileError{platform::FileErrorCode::Io};
        platform::MessageBox(platform::Format(kCannotSaveFormat, error.Description()));
        return;
    }

    COdometerItem& vehicle = *g_pCurrentItem;
    if (vehicle.Odometer <= m_odometer) vehicle.Odometer = m_odometer;
    RecordServices(name);
    EndDialog(platform::IDOK);
}

void CRepairDlg::RecordServices(const std::u16string& name) const {
    using namespace entry_types;
    COdometerItem& v = *g_pCurrentItem;
    // The whole name is tested, not the 14 characters stored, and every match counts.
    const double date = static_cast<double>(m_date);
    if (TypeAnywhere(name, kOilChange)) {
        v.OilChangeOdometer = m_odometer;
        v.OilChangeDate = date;
    }
    if (TypeAnywhere(name, kTuneUp)) v.TuneUpOdometer = m_odometer;
    if (TypeAnywhere(name, kRotateTires)) v.TireRotateOdometer = m_odometer;
    if (TypeAnywhere(name, kServiceTrans)) {
        v.TransServiceOdometer = m_odometer;
        v.TransServiceDate = date;
    }
    for (int n = 0; n < 5; ++n) {
        if (TypeAnywhere(name, v.CustomName[n])) {
            v.CustomOdometer[n] = m_odometer;
            v.CustomDate[n] = date;
        }
    }
}

void CRepairDlg::OnDestroy() { m_log.Close(); }
