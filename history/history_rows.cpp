/*
 * Turns log records into History rows, either one by one into HistoryRow or compactly into
 * HistoryTable. HistoryRow packs the texts of columns 1 to 8 into one string, with end offsets
 * that SetText keeps in step. HistoryTable holds each record's raw text beside its position and
 * picture, and builds a HistoryRow only when Row is called. Both readers open the log, keep only
 * records with a positive Date, and pick each record's picture from its EntryType and the
 * vehicle's custom names.
 */
#include "history/history_rows.h"

#include <algorithm>
#include <iterator>

#include "log/entry_types.h"
#include "log/field_number.h"
#include "log/log_file.h"
#include "platform/date_picture.h"
#include "vehicles/odometer_item.h"

namespace {

HistoryRow RowOf(std::u16string_view text, int64_t position, int image, std::u16string_view dateText) {
    using namespace history_column;
    HistoryRow row;
    row.position = position;
    row.image = image;
    const std::u16string_view type = LogFieldOf(text, LogField::EntryType);
    ShownOdometer mileage;
    std::u16string longMileage;
    // When BuildShownOdometer fails, HistoryOdometerText's text is made instead, and the Mileage
    // column takes it whenever it is not empty.
    if (!BuildShownOdometer(LogFieldOf(text, LogField::Odometer), mileage)) {
        longMileage = HistoryOdometerText(LogFieldOf(text, LogField::Odometer));
    }
    const std::u16string measure = HistoryMeasureText(type, LogFieldOf(text, LogField::Measure));
    // The order here must match columns 1 to 8, because SetTexts stores its entries in that order.
    row.SetTexts({type, longMileage.empty() ? mileage.View() : longMileage, dateText,
                  LogFieldOf(text, LogField::Invoice), LogFieldOf(text, LogField::Qty), measure,
                  LogFieldOf(text, LogField::Price), LogFieldOf(text, LogField::Comments)});
    return row;
}

}  // namespace

// Rows 1, 3 and 5 get the green colour; rows 0, 2 and 4 are white, so row 0 is always white.
platform::Color HistoryRowBackground(int row) { return row % 2 == 1 ? kHistoryOddRowColor : platform::kWhite; }

std::u16string HistoryDateText(double dateNumber) { return platform::ShortDateText(LogSeconds(dateNumber)); }

int HistoryTypeImage(std::u16string_view type, const COdometerItem& vehicle) {
    namespace names = entry_types;
    namespace image = history_image;
    // The first match wins, so a type that matches both Fuel and a custom name shows Fuel. Parking
    // and Expense match anywhere in the name, the others only at its start.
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
    // Maps an image back to its custom reminder: image 13 gives 3, while image 5 or 16 gives 0.
    return image >= history_image::kFirstCustom && image < history_image::kFirstCustom + 5
               ? image - history_image::kFirstCustom + 1
               : 0;
}

std::u16string HistoryMeasureText(std::u16string_view type, std::u16string_view measure) {
    // Only a one-character measure is named, so "10" or an empty field shows a single space.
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

// A Date of 0 or less keeps the record out of the list.
bool IsListedRecord(std::u16string_view recordText) { return LogFieldNumber(recordText, LogField::Date) > 0; }

HistoryRow HistoryRowOf(std::u16string_view text, int64_t position, const COdometerItem& vehicle) {
    return HistoryRowOf(text, position, vehicle, HistoryDateText(LogFieldNumber(text, LogField::Date)));
}

void HistoryRow::SetText(int column, std::u16string_view text) {
    // Columns 0 and 9 and above have no text, so the call ignores them.
    if (column < 1 || column >= history_column::kEnd) return;
    // Example: with "Fuel" and "123", m_ends is 0, 4, 7. SetText(1, "Oil Change") replaces units 0
    // to 4, and end becomes 10. Column 2's end then shifts to 7-4+10=13. Since the ends ascend,
    // m_ends[c]-to never wraps below zero.
    const uint32_t from = m_ends[column - 1], to = m_ends[column];
    m_texts.replace(from, to - from, text);
    const uint32_t end = from + static_cast<uint32_t>(text.size());
    for (int c = column + 1; c < history_column::kEnd; ++c) m_ends[c] = m_ends[c] - to + end;
    m_ends[column] = end;
}

void HistoryRow::SetTexts(const std::array<std::u16string_view, history_column::kEnd - 1>& texts) {
    size_t total = 0;
    for (std::u16string_view t : texts) total += t.size();
    m_texts.clear();
    // The exact reserve means the row's texts take a single allocation.
    m_texts.reserve(total);
    for (size_t i = 0; i < texts.size(); ++i) {
        m_texts.append(texts[i]);
        // m_ends[0] is never written, so it stays 0 and column 1 starts at the front.
        m_ends[i + 1] = static_cast<uint32_t>(m_texts.size());
    }
}

HistoryRow HistoryRowOf(std::u16string_view text, int64_t position, const COdometerItem& vehicle,
                        std::u16string_view dateText) {
    return RowOf(text, position, HistoryTypeImage(LogFieldOf(text, LogField::EntryType), vehicle), dateText);
}

HistoryRow HistoryRowWithImage(std::u16string_view text, int64_t position, int image) {
    return RowOf(text, position, image, HistoryDateText(LogFieldNumber(text, LogField::Date)));
}

HistoryTable HistoryTable::OfWholeLog(std::u16string records, std::vector<uint8_t> images) {
    HistoryTable table;
    table.m_records = std::move(records);
    table.m_images = std::move(images);
    // The image count sets the row count: records are padded with spaces or cut to that many full
    // slots.
    table.m_records.resize(table.m_images.size() * LOG_RECORD_CHARS, u' ');
    table.m_positions.resize(table.m_images.size());
    for (size_t i = 0; i < table.m_positions.size(); ++i) table.m_positions[i] = static_cast<int64_t>(i);
    return table;
}

void HistoryTable::Erase(int row) {
    if (row < 0 || row >= Count()) return;
    const size_t at = static_cast<size_t>(row);
    // The record, position and picture go out together, so the three arrays stay aligned by row.
    m_records.erase(at * LOG_RECORD_CHARS, LOG_RECORD_CHARS);
    m_positions.erase(m_positions.begin() + row);
    m_images.erase(m_images.begin() + row);
}

void HistoryTable::Reserve(size_t records) {
    m_records.reserve(records * LOG_RECORD_CHARS);
    m_positions.reserve(records);
    m_images.reserve(records);
}

void HistoryTable::Add(std::u16string_view text, int64_t position, int image) {
    // Longer texts are cut and shorter ones padded with spaces, so row n's record always starts at
    // n times LOG_RECORD_CHARS.
    m_records.append(text.substr(0, LOG_RECORD_CHARS));
    m_records.resize((m_positions.size() + 1) * LOG_RECORD_CHARS, u' ');
    m_positions.push_back(position);
    m_images.push_back(static_cast<uint8_t>(image));
}

bool ReadHistoryRows(std::u16string_view label, const COdometerItem& vehicle, std::vector<HistoryRow>& rows,
                     platform::FileError* error) {
    rows.clear();
    platform::File log;
    // When the log cannot be opened, the caller gets false and, if asked, the file's error.
    if (!OpenVehicleLog(label, log, platform::kReadWrite)) {
        if (error) *error = log.LastError();
        return false;
    }
    // One row for each record at most: the vector never grows by copying its rows.
    const int64_t size = log.Size();
    if (size > 0) rows.reserve(static_cast<size_t>(size / static_cast<int64_t>(LOG_RECORD_BYTES)));
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position))
        if (IsListedRecord(text)) rows.push_back(HistoryRowOf(text, position, vehicle));
    // A read error partway through is only reported: the rows read so far stay, and the result is
    // still true.
    if (error) *error = reader.Error();
    return true;
}

bool ReadHistoryTable(std::u16string_view label, const COdometerItem& vehicle, HistoryTable& table,
                      platform::FileError* error) {
    // The table is reset first, so a failed open leaves it empty rather than holding an older log.
    table = {};
    platform::File log;
    if (!OpenVehicleLog(label, log, platform::kReadWrite)) {
        if (error) *error = log.LastError();
        return false;
    }
    const int64_t size = log.Size();
    // The estimate is the file size divided by the record size; unlisted records make it an upper
    // bound.
    if (size > 0) table.Reserve(static_cast<size_t>(size / static_cast<int64_t>(LOG_RECORD_BYTES)));
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position))
        if (IsListedRecord(text))
            table.Add(text, position, HistoryTypeImage(LogFieldOf(text, LogField::EntryType), vehicle));
    if (error) *error = reader.Error();
    return true;
}
