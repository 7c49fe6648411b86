// The rows of the History list, computed without a window: which records a log shows,
// the texts of their columns, their type pictures and their colours. The History screen
// puts these rows into its list; motrix-cli prints them; the log rewrite builds its keys
// from them.
//
//   std::vector<HistoryRow> rows;
//   platform::FileError error;
//   if (!ReadHistoryRows(g_strCurrentVehicle, *g_pCurrentItem, rows, &error)) ...;
//   rows[0].Text(history_column::kMileage)   // "0012345.6"
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_record.h"
#include "platform/files.h"
#include "platform/ui/geometry.h"

class COdometerItem;

// The columns of the History list, in order. Column 0 shows only the type picture and
// column 9 nothing; the texts of a row are those of columns 1 to 8.
namespace history_column {
inline constexpr int kPicture = 0;
inline constexpr int kEntryType = 1;
inline constexpr int kMileage = 2;
inline constexpr int kDate = 3;
inline constexpr int kInvoice = 4;
inline constexpr int kQty = 5;
inline constexpr int kMeasure = 6;
inline constexpr int kPrice = 7;
inline constexpr int kNote = 8;
inline constexpr int kEnd = 9;
inline constexpr int kCount = 10;
}  // namespace history_column

// The type pictures by image number (the list's small images); image 7 is never chosen.
namespace history_image {
inline constexpr int kFuel = 0;
inline constexpr int kOilChange = 1;
inline constexpr int kTuneUp = 2;
inline constexpr int kParking = 3;
inline constexpr int kExpense = 4;
inline constexpr int kUnknown = 5;
inline constexpr int kAdjust = 6;
inline constexpr int kInspect = 8;
inline constexpr int kTires = 9;
inline constexpr int kServiceTrans = 10;
inline constexpr int kFirstCustom = 11;  // custom reminders 1 to 5: 11 to 15
inline constexpr int kCount = 16;
}  // namespace history_image

// The background of rows with an odd row number; even rows are white, all text is black.
inline constexpr platform::Color kHistoryOddRowColor{179, 242, 179};
platform::Color HistoryRowBackground(int row);

struct HistoryRow {
    int64_t position = 0;  // the record's index in the log, which Delete and Edit act on
    int image = history_image::kUnknown;

    // The text of a column: columns 1 to 8 have one, the others are empty.
    std::u16string_view Text(int column) const {
        if (column < 1 || column >= history_column::kEnd) return {};
        return std::u16string_view(m_texts).substr(m_ends[column - 1], m_ends[column] - m_ends[column - 1]);
    }
    // Replaces the text of column 1 to 8.
    void SetText(int column, std::u16string_view text);
    // Sets the texts of columns 1 to 8 at once, in column order.
    void SetTexts(const std::array<std::u16string_view, history_column::kEnd - 1>& texts);

private:
    // The texts of columns 1 to 8 one after another, each ending at m_ends[column]: one
    // block of memory per row, since a long log has a hundred thousand rows.
    std::u16string m_texts;
    std::array<uint32_t, history_column::kEnd> m_ends{};
};

// The local calendar date of a Date field's number in the user's short date format.
std::u16string HistoryDateText(double dateNumber);

// The type picture of an EntryType field: the first rule that matches, in the order
// Fuel, Tune-Up, Oil Change, Parking, Expense, Service Trans, Adjust, Inspect, tyres, the
// non-empty custom reminder names 1 to 5, then the question mark.
int HistoryTypeImage(std::u16string_view entryTypeField, const COdometerItem& vehicle);
// The number of the custom reminder (1 to 5) whose rule chose the image, 0 for none.
int CustomReminderOfImage(int image);

// "Gallons", "Imp Gal.", "Litres" or "Unknown" for fuel rows with measure 0, 1, 2 or 5;
// a single space for every other row.
std::u16string HistoryMeasureText(std::u16string_view entryTypeField, std::u16string_view measureField);

// Whether the list shows a record: its Date reads as a number greater than 0.
bool IsListedRecord(std::u16string_view recordText);

// The row of a listed record, with its position and the texts as the list shows them.
HistoryRow HistoryRowOf(std::u16string_view recordText, int64_t position, const COdometerItem& vehicle);
// The same with the Date column already known (the rewrite has it from the row it pairs).
HistoryRow HistoryRowOf(std::u16string_view recordText, int64_t position, const COdometerItem& vehicle,
                        std::u16string_view dateText);

// The same with the type picture already known (a table keeps it beside the record).
HistoryRow HistoryRowWithImage(std::u16string_view recordText, int64_t position, int image);

// The listed records of a log held compactly, for a list of a million rows: each record's
// 149 code units as the log holds them, its position and its picture. A row's texts are
// made when asked for, and equal HistoryRowOf's for the same record.
class HistoryTable {
public:
    // The rows of a whole log whose records are all listed: `records` one after another,
    // at positions 0, 1, ..., with their pictures.
    static HistoryTable OfWholeLog(std::u16string records, std::vector<uint8_t> images);

    void Reserve(size_t records);
    void Add(std::u16string_view recordText, int64_t position, int image);
    // Takes a row out; the rows after it move up.
    void Erase(int row);
    int Count() const { return static_cast<int>(m_positions.size()); }
    std::u16string_view Record(int row) const {
        return std::u16string_view(m_records).substr(static_cast<size_t>(row) * LOG_RECORD_CHARS, LOG_RECORD_CHARS);
    }
    int64_t Position(int row) const { return m_positions[static_cast<size_t>(row)]; }
    int Image(int row) const { return m_images[static_cast<size_t>(row)]; }
    HistoryRow Row(int row) const { return HistoryRowWithImage(Record(row), Position(row), Image(row)); }

private:
    std::u16string m_records;
    std::vector<int64_t> m_positions;
    std::vector<uint8_t> m_images;
};

// The fill: opens the vehicle's log (creating it when missing, never truncating it) and
// collects the rows of its listed records in file order. False with the file's error when
// the log cannot be opened; a read error part way keeps the rows read so far.
bool ReadHistoryRows(std::u16string_view label, const COdometerItem& vehicle, std::vector<HistoryRow>& rows,
                     platform::FileError* error = nullptr);
// The same fill into a table, whose rows equal ReadHistoryRows' one for one.
bool ReadHistoryTable(std::u16string_view label, const COdometerItem& vehicle, HistoryTable& table,
                      platform::FileError* error = nullptr);
