#include "log/fuel_dialog.h"

#include "log/entry_dates.h"
#include "log/entry_types.h"
#include "log/fuel_economy.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/ui/exchange.h"
#include "resources/fuel_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

namespace {

constexpr std::u16string_view kSaveError = u"Error 998 Save Error!";

// The completion rules, all in single precision. Leaving the quantity or the price with
// both positive always recomputes the total; leaving the total only fills in a price or a
// quantity that is exactly 0.
bool CompleteLeavingQuantity(float& quantity, float& price, float& total) {
    if (quantity > 0 && price > 0) {
        total = price * quantity;
        return true;
    }
    if (total > 0 && quantity > 0) {
        price = total / quantity;
        return true;
    }
    return false;
}

bool CompleteLeavingPrice(float& quantity, float& price, float& total) {
    if (quantity > 0 && price > 0) {
        total = price * quantity;
        return true;
    }
    if (total > 0 && price > 0) {
        quantity = total / price;
        return true;
    }
    return false;
}

bool CompleteLeavingTotal(float& quantity, float& price, float& total) {
    if (quantity > 0 && total > 0 && price == 0) {
        price = total / quantity;
        return true;
    }
    if (total > 0 && price > 0 && quantity == 0) {
        quantity = total / price;
        return true;
    }
    return false;
}

bool HasCompletionRule(int id) { return id == fuel::kQuantity || id == fuel::kPrice || id == fuel::kTotal; }

}  // namespace

CFuelDlg::CFuelDlg() : Dialog(fuel::Template()) {}

void CFuelDlg::OnInitDialog() {
    m_date = g_timeStart;
    m_odometer = g_dLastOdometer;
    m_quantity = m_price = m_total = 0;
    m_notes.clear();
    m_invoice.clear();
    // A fuel unit setting outside the three measures selects no button.
    m_measure = g_nFuelUnit >= 0 && g_nFuelUnit <= 2 ? g_nFuelUnit : -1;
    m_reading = false;
    m_leftForSave = platform::kNoId;

    LimitToStorableLogDates(Date(fuel::kDate));
    ShowFields();
    m_date = Date(fuel::kDate).Get();

    // The economy texts belong to this screen: left over from an earlier screen (perhaps
    // of another vehicle), they would be saved as this fill-up's economy.
    g_strEconomy.clear();
    g_strAverageEconomy = economy::kNoAverage;
    // Filling the fields is no change by the user, so the label keeps its first text
    // until the user types; the scan then finds this vehicle's previous fill-up.
    ScanFuelHistory();
}

void CFuelDlg::ShowFields() {
    using namespace fuel;
    Date(kDate).Set(m_date);
    SetNumber(kOdometer, m_odometer);
    SetSingle(kQuantity, m_quantity);
    SetSingle(kPrice, m_price);
    SetSingle(kTotal, m_total);
    SetText(kNotes, m_notes);
    SetText(kInvoice, m_invoice);
    SetRadio(kGallons, m_measure);
}

bool CFuelDlg::ReadFields() {
    using namespace fuel;
    // The focus that a failed read moves is no leaving of a field by the user.
    m_reading = true;
    platform::Exchange x(*this);
    m_date = Date(kDate).Get();
    x.Float(kQuantity, m_quantity);
    x.Float(kPrice, m_price);
    x.Text(kNotes, m_notes, kNotesLength);
    x.Radio(kGallons, m_measure);
    x.Text(kInvoice, m_invoice, kInvoiceLength);
    x.Number(kOdometer, m_odometer);
    x.Float(kTotal, m_total);
    m_reading = false;
    return x.Ok();
}

void CFuelDlg::UpdateEconomy() {
    if (const auto text = ComputeEconomy(m_odometer, m_quantity, m_measure)) SetText(fuel::kEconomy, *text);
}

void CFuelDlg::OnEditChange(int id) {
    if (id != fuel::kOdometer && id != fuel::kQuantity) return;
    // A field that fails its rule has shown its message; the economy still follows the
    // working values as they are.
    ReadFields();
    UpdateEconomy();
}

void CFuelDlg::OnCommand(int id) {
    if (id != fuel::kGallons && id != fuel::kImpGallons && id != fuel::kLitres) return;
    ReadFields();
    UpdateEconomy();
}

void CFuelDlg::OnKillFocus(int id) {
    if (m_reading) return;
    if (id == platform::IDOK && m_leftForSave != platform::kNoId) {
        // The focus went on from Save without a Save: the field is left now.
        const int left = m_leftForSave;
        m_leftForSave = platform::kNoId;
        if (Focus() == platform::IDCANCEL) return;
        ReadFields();
        Complete(left);
        return;
    }
    if (!HasCompletionRule(id)) return;
    // Cancel writes nothing, so leaving a field for it checks nothing. Leaving a field for
    // Save completes it as part of the Save, so that a field that fails its rule brings
    // its message once, not twice.
    if (Focus() == platform::IDCANCEL) return;
    if (Focus() == platform::IDOK) {
        m_leftForSave = id;
        return;
    }
    ReadFields();
    Complete(id);
}

void CFuelDlg::Complete(int leftField) {
    const float quantity = m_quantity;
    bool changed = false;
    if (leftField == fuel::kQuantity) changed = CompleteLeavingQuantity(m_quantity, m_price, m_total);
    else if (leftField == fuel::kPrice) changed = CompleteLeavingPrice(m_quantity, m_price, m_total);
    else if (leftField == fuel::kTotal) changed = CompleteLeavingTotal(m_quantity, m_price, m_total);
    if (!changed) return;
    ShowFields();
    // A quantity filled in is a new quantity: the economy follows it as it follows typing.
    if (m_quantity != quantity) UpdateEconomy();
}

void CFuelDlg::OnOK() {
    // The field the user was in when Save was given is left as any field is left.
    const int left = m_leftForSave != platform::kNoId ? m_leftForSave : Focus();
    m_leftForSave = platform::kNoId;
    if (!ReadFields()) return;
    if (HasCompletionRule(left)) Complete(left);

    CLogRecord record;
    record.Date = m_date;
    record.Odometer = m_odometer;
    record.EntryType = std::u16string(entry_types::kFuel);
    record.Qty = m_quantity;
    record.Price = m_price;
    record.Invoice = m_invoice;
    record.Comments = m_notes;
    record.Measure = m_measure;
    {
        platform::File log;
        if (!OpenVehicleLog(g_strCurrentVehicle, log) || !AppendLogRecord(log, FormatLogRecord(record, true))) {
            // Nothing was written, so the record keeps the economy it had: this fill-up's
            // economy goes into the record only with the fill-up itself.
            platform::MessageBox(kSaveError);
            return;
        }
    }
    SaveCurrentEconomy(*g_pCurrentItem);
    g_dLastOdometer = m_odometer;
    ScanFuelHistory();
    SaveAverageEconomy(*g_pCurrentItem);
    // The screen's own result for a saved fill-up is 0, deliberately; callers ignore it.
    EndDialog(0);
}
