#include "history/history_rows.h"

#include "log/entry_types.h"
#include "log/field_number.h"
#include "log/log_file.h"
#include "platform/ui/date_picker.h"
#include "vehicles/odometer_item.h"

namespace {

std::u16string_view Trimmed(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

platform::Color HistoryRowBackground(int row) { return row % 2 == 1 ? kHistoryOddRowColor : platform::kWhite; }

std::u16string HistoryOdometerText(std::u16string_view odometerField) {
    std::u16string text(Trimmed(odometerField));
    if (text.find(u'.') == std::u16string::npos) text += u".0";
    if (text.size() >= 2 && text.size() <= 8) text.insert(0, 9 - text.size(), u'0');
    return text;
}

std::u16string HistoryDateText(double dateNumber) { return platform::ShortDateText(LogSeconds(dateNumber)); }

int HistoryTypeImage(std::u16string_view type, const COdometerItem& vehicle) {
    namespace names = entry_types;
    namespace image = history_image;
    if (TypeAtStart(type, names::kFuel)) return image::kFuel;
    if (TypeAtStart(type, names::kTuneUp)) return image::kTuneUp;
    if (TypeAtStart(type, names::kOilChange)) return image::kOilChange;
    if (TypeAnywhere(type, names::kParking)) return image::kParking;
    if (TypeAnywhere(type, names::kExpense)) return image::kExpense;
    if (TypeAtStart(type, names::kServiceTrans)) return image::kServiceTrans;
    if (TypeAtStart(type, names::kAdjust)) return image::kAdjust;
    if (TypeAtStart(type, names::kInspect)) return image::kInspect;
    if (TypeAtStart(type, names::kRotateTires) || TypeAtStart(type, names::kTyre) || TypeAtStart(type, names::kTire))
        return image::kTires;
    // TypeAtStart is false for an empty name, so an unnamed reminder never matches.
    for (int k = 0; k < 5; ++k)
        if (TypeAtStart(type, vehicle.CustomName[k])) return image::kFirstCustom + k;
    return image::kUnknown;
}

int CustomReminderOfImage(int image) {
    return image >= history_image::kFirstCustom && image < history_image::kFirstCustom + 5
               ? image - history_image::kFirstCustom + 1
               : 0;
}

std::u16string HistoryMeasureText(std::u16string_view type, std::u16string_view measure) {
    if (TypeAtStart(type, entry_types::kFuel) && measure.size() == 1) {
        switch (measure[0]) {
        case u'0': return u"Gallons";
        case u'1': return u"Imp Gal.";
        case u'2': return u"Litres";
        case u'5': return u"Unknown";
        default: break;
        }
    }
    return u" ";
}

bool IsListedRecord(std::u16string_view recordText) {
    return ReadFieldNumber(LogFieldOf(recordText, LogField::Date)) > 0;
}

HistoryRow HistoryRowOf(std::u16string_view text, int64_t position, const COdometerItem& vehicle) {
    return HistoryRowOf(text, position, vehicle, HistoryDateText(ReadFieldNumber(LogFieldOf(text, LogField::Date))));
}

HistoryRow HistoryRowOf(std::u16string_view text, int64_t position, const COdometerItem& vehicle,
                        std::u16string dateText) {
    using namespace history_column;
    HistoryRow row;
    row.position = position;
    const std::u16string_view type = LogFieldOf(text, LogField::EntryType);
    row.image = HistoryTypeImage(type, vehicle);
    row.columns[kEntryType] = type;
    row.columns[kMileage] = HistoryOdometerText(LogFieldOf(text, LogField::Odometer));
    row.columns[kDate] = std::move(dateText);
    row.columns[kInvoice] = LogFieldOf(text, LogField::Invoice);
    row.columns[kQty] = LogFieldOf(text, LogField::Qty);
    row.columns[kMeasure] = HistoryMeasureText(type, LogFieldOf(text, LogField::Measure));
    row.columns[kPrice] = LogFieldOf(text, LogField::Price);
    row.columns[kNote] = LogFieldOf(text, LogField::Comments);
    return row;
}

bool ReadHistoryRows(std::u16string_view label, const COdometerItem& vehicle, std::vector<HistoryRow>& rows,
                     platform::FileError* error) {
    rows.clear();
    platform::File log;
    if (!OpenVehicleLog(label, log, platform::kReadWrite)) {
        if (error) *error = log.LastError();
        return false;
    }
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position))
        if (IsListedRecord(text)) rows.push_back(HistoryRowOf(text, position, vehicle));
    if (error) *error = reader.Error();
    return true;
}
