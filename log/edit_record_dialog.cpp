#include "log/edit_record_dialog.h"

#include "log/entry_dates.h"
#include "log/field_number.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/exchange.h"
#include "resources/edit_record_dialog.h"
#include "vehicles/current_vehicle.h"

std::u16string g_strEditType;
std::u16string g_strEditOdometer;
int64_t g_nEditPosition = -1;
int g_nEditMeasure = -1;

using namespace edit_record;

namespace {

constexpr std::u16string_view kCannotOpenLog = u"oooopps";
constexpr double kMaxOdometer = 9999999.9;
constexpr double kMaxAmount = 999999.99;

std::u16string TrailingBlanksTrimmed(std::u16string_view field) {
    return std::u16string(field.substr(0, field.find_last_not_of(u' ') + 1));
}

}  // namespace

CEditRecordDlg::CEditRecordDlg() : Dialog(edit_record::Template()) {}

int64_t CEditRecordDlg::FindEditedRecord(platform::File& log) {
    // The selected row's own record, when it still is that row's entry. Both odometer
    // texts are compared in the zero-filled form, so a row that shows "." or a reading
    // of ten characters still finds its record.
    // A record also matches in the form the list shows it, which keeps white space other
    // than blanks (a tab or a carriage return in a field written elsewhere).
    const std::u16string wanted = NormalizeOdometerText(g_strEditOdometer);
    const auto matches = [&](const StoredLogRecord& r) {
        return r.EntryType() == g_strEditType && (NormalizeOdometerText(r.Odometer()) == wanted ||
                                                  IsHistoryOdometerText(r.Odometer(), g_strEditOdometer));
    };
    StoredLogRecord record;
    if (g_nEditPosition >= 0 && ReadLogRecordAt(log, g_nEditPosition, record) && matches(record))
        return g_nEditPosition;
    // Otherwise the first record in file order with that type and odometer.
    LogReader reader(log);
    while (reader.Next(record)) {
        if (matches(record)) return record.position;
    }
    return -1;
}

void CEditRecordDlg::OnInitDialog() {
    m_position = -1;
    if (!OpenVehicleLog(g_strCurrentVehicle, m_log, platform::kReadWrite)) {
        platform::MessageBox(kCannotOpenLog);
        EndDialog(platform::IDCANCEL);
        return;
    }
    StoredLogRecord record;
    m_position = FindEditedRecord(m_log);
    // No such entry (the log changed under the list): there is nothing to edit, and
    // nothing may be overwritten, so the editor says so and closes.
    if (m_position < 0 || !ReadLogRecordAt(m_log, m_position, record)) {
        m_position = -1;
        platform::MessageBox(kNoSuchEntry);
        EndDialog(platform::IDCANCEL);
        return;
    }

    m_date = record.seconds;
    m_storedDate = record.seconds;
    m_odometer = ReadFieldNumber(NormalizeOdometerText(record.Odometer()));
    m_quantity = record.qty;
    m_price = record.price;
    // The fields are shown without the blanks that pad them to their widths, so that
    // typing at their end is not refused; Save pads them again.
    m_type = TrailingBlanksTrimmed(record.EntryType());
    m_invoice = TrailingBlanksTrimmed(record.Invoice());
    m_comments = TrailingBlanksTrimmed(record.Comments());
    // A measure is shown only for a quantity; a character that is not a digit reads as 0.
    g_nEditMeasure = m_quantity > 0 ? (record.measure >= 0 ? record.measure : 0) : -1;

    LimitToStorableLogDates(Date(kDate));
    Date(kDate).Set(m_date);
    // A stored date the picker cannot show (before 2 January 1970) is moved to its
    // first day; it is kept unless the user picks another.
    m_shownDate = Date(kDate).Get();
    SetText(kType, m_type);
    SetNumber(kMileage, m_odometer);
    SetText(kInvoice, m_invoice);
    SetNumber(kPrice, m_price);
    SetNumber(kQuantity, m_quantity);
    SetText(kComments, m_comments);
    SetRadio(kGallon, g_nEditMeasure >= 0 && g_nEditMeasure <= 2 ? g_nEditMeasure : -1);
}

bool CEditRecordDlg::ReadFields() {
    platform::Exchange x(*this);
    if (x.Ok()) {
        const std::time_t picked = Date(kDate).Get();
        m_date = picked == m_shownDate ? m_storedDate : picked;
    }
    x.Text(kComments, m_comments, kCommentsLength);
    x.Text(kInvoice, m_invoice, kInvoiceLength);
    x.Number(kMileage, m_odometer, 0, kMaxOdometer);
    x.Number(kPrice, m_price, 0, kMaxAmount);
    x.Number(kQuantity, m_quantity, 0, kMaxAmount);
    x.Text(kType, m_type, kTypeLength);
    x.Radio(kGallon, g_nEditMeasure);
    return x.Ok();
}

void CEditRecordDlg::OnCommand(int id) {
    if (id == kSave) Save();
}

void CEditRecordDlg::Save() {
    if (!ReadFields() || m_position < 0) return;
    CLogRecord record;
    record.Date = m_date;
    record.Odometer = m_odometer;
    record.EntryType = m_type;
    record.Qty = m_quantity;
    record.Price = m_price;
    record.Invoice = m_invoice;
    record.Comments = m_comments;
    record.Measure = g_nEditMeasure;
    if (!WriteLogRecordAt(m_log, m_position, FormatLogRecord(record, true))) {
        const platform::FileError error =
            m_log.LastError() ? m_log.LastError() : platform::FileError{platform::FileErrorCode::Io};
        platform::MessageBox(platform::Format(kCannotSaveFormat, error.Description()));
        return;
    }
    EndDialog(0);
}

void CEditRecordDlg::OnOK() {
    // The platform's generic OK checks the fields and closes without writing.
    if (ReadFields()) EndDialog(platform::IDOK);
}

void CEditRecordDlg::OnDestroy() { m_log.Close(); }
