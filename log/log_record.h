// One record of a vehicle log: 149 UTF-16 code units (298 bytes, little-endian), eight
// fixed-width fields joined by ":", no header, no record separator. A record is known by
// its position; it sits at byte offset position * 298. This file is the one place where
// a record is built and taken apart.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vehicles/log_folder.h"

inline constexpr size_t LOG_RECORD_CHARS = 149;
inline constexpr size_t LOG_RECORD_BYTES = 2 * LOG_RECORD_CHARS;

// The moments a Date field can hold. "%10.0f" has room for ten digits, and a Date that
// reads as 0 or less marks a deleted record, so a moment outside this range cannot be
// stored as it is (the entry screens keep such dates out).
inline constexpr std::time_t kFirstStorableLogDate = 1;
inline constexpr std::time_t kLastStorableLogDate = 9999999999;  // 2286-11-20 UTC
bool IsStorableLogDate(std::time_t moment);

// The values of a record as a writer has them.
struct CLogRecord {
    std::time_t Date = 0;
    double Odometer = 0;
    std::u16string EntryType;
    double Qty = 0;
    double Price = 0;
    std::u16string Invoice;
    std::u16string Comments;
    int Measure = 0;  // 0 gallons, 1 imperial gallons, 2 litres, -1 none chosen
};

enum class LogField { Date, Odometer, EntryType, Qty, Price, Invoice, Comments, Measure };

struct LogFieldLayout {
    size_t start;
    size_t width;
    const char* name;  // as motrix-cli and the tests call it
};
inline constexpr std::array<LogFieldLayout, 8> kLogFieldLayout = {{
    {0, 10, "Date"},
    {11, 9, "Odometer"},
    {21, 14, "EntryType"},
    {36, 9, "Qty"},
    {46, 9, "Price"},
    {56, 10, "Invoice"},
    {67, 80, "Comments"},
    {148, 1, "Measure"},
}};

// A record as read from a log: the 149 code units exactly as stored, and the numbers
// that readers use. Holds no heap memory, so a scan over a long log allocates nothing
// per record.
struct StoredLogRecord {
    std::array<char16_t, LOG_RECORD_CHARS> text{};
    int64_t position = 0;     // counted from 0 in the file; set by the readers
    double dateNumber = 0;    // what the Date field reads as; 0 or less marks a deleted record
    std::time_t seconds = 0;  // the moment, a whole number of seconds; 0 when deleted
    double odometer = 0;      // from the normalised odometer text
    double qty = 0;
    double price = 0;
    int measure = -1;  // the digit of the Measure field, -1 when it holds no digit

    bool IsLive() const { return dateNumber > 0; }
    std::u16string_view Text() const { return {text.data(), text.size()}; }
    std::u16string_view Field(LogField field) const;
    std::u16string_view Date() const { return Field(LogField::Date); }
    std::u16string_view Odometer() const { return Field(LogField::Odometer); }
    std::u16string_view EntryType() const { return Field(LogField::EntryType); }
    std::u16string_view Qty() const { return Field(LogField::Qty); }
    std::u16string_view Price() const { return Field(LogField::Price); }
    std::u16string_view Invoice() const { return Field(LogField::Invoice); }
    std::u16string_view Comments() const { return Field(LogField::Comments); }
    std::u16string_view Measure() const { return Field(LogField::Measure); }
};

// "\My Documents\Garvel Files\" + label + "." + extension (veh, tmp, bak, csv or txt).
// The label is used unchanged; OpenVehicleFile (log_file.h) refuses a label that would
// name a file in another folder.
std::u16string VehicleLogPath(std::u16string_view label, std::u16string_view extension);

// The texts of a record's eight fields in the order of kLogFieldLayout.
using LogFieldTexts = std::array<std::u16string_view, 8>;

// The one builder of a record: each field's text left-aligned in its width from
// kLogFieldLayout, cut or filled with blanks ("%-Ws"), and the eight joined by ":".
// Every writer of records (the entry screens through FormatLogRecord, the importers)
// hands its field texts here and never pads a field itself.
//
//   std::u16string text = BuildLogRecord({date, odometer, u"Fuel", qty, price, u"", notes, u"2"});
std::u16string BuildLogRecord(const LogFieldTexts& fields);
// The same, appended to `records` (for a writer that gathers many records in one text).
void AppendBuiltLogRecord(std::u16string& records, const LogFieldTexts& fields);

// A record whose fields are written one at a time in place, for a writer of many records
// that share some fields (the import's comments and measure): each Put writes the whole
// field as the builder does, cut or filled with blanks, so nothing of the last record's
// text there remains.
//
//   LogRecordPattern record({u"", u"", u"", u"", u"", u"", u"Imported Data", u"2"});
//   record.Put<LogField::Date>(u"1110067200");
//   record.PutBytes<LogField::Invoice>("A1234");
//   records += record.Text();
class LogRecordPattern {
public:
    explicit LogRecordPattern(const LogFieldTexts& fields);
    template <LogField F>
    void Put(std::u16string_view text) {
        Fill<F>(text.data(), text.size());
    }
    // Each byte one code unit (Latin-1), as the importers read their files.
    template <LogField F>
    void PutBytes(std::string_view bytes) {
        Fill<F>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    std::u16string_view Text() const { return {m_text.data(), m_text.size()}; }

private:
    // The field is a constant, so its blanks are a few wide stores.
    template <LogField F, class Unit>
    void Fill(const Unit* units, size_t size) {
        constexpr LogFieldLayout layout = kLogFieldLayout[static_cast<size_t>(F)];
        char16_t* to = m_text.data() + layout.start;
        std::fill_n(to, layout.width, u' ');
        std::copy_n(units, std::min(size, layout.width), to);
    }

    std::array<char16_t, LOG_RECORD_CHARS> m_text{};
};

// The record Delete writes over an entry: every field blank, the separators in place. Its
// Date reads as 0, so every reader takes it for deleted and the rewrite drops it.
std::u16string DeletedLogRecord();

// The bytes of record texts as a log holds them, each code unit little-endian, appended
// to `bytes`. Every writer of a log encodes through here.
void AppendLogBytes(std::vector<uint8_t>& bytes, std::u16string_view texts);

// The 149 code units of a record. zeroFill selects the zero-filled odometer
// ("0045123.4") that the fuel screen, the record editor and the rewrite write; the
// repair screen writes the plain form ("45123.4  ").
std::u16string FormatLogRecord(const CLogRecord& record, bool zeroFill);
// The same, appended to `records` (for a writer that gathers many records in one text).
void AppendLogRecord(std::u16string& records, const CLogRecord& record, bool zeroFill);

// The zero-filled, nine-character form of an odometer text: "45123.4  " gives
// "0045123.4", "" gives "0000000.0", "12345678.9" gives "12345678.".
std::u16string NormalizeOdometerText(std::u16string_view text);

// Puts the zero-filled form of a record's odometer in its field, as the rewrite stores
// every record; returns the field.
std::u16string_view ZeroFillLogOdometer(std::span<char16_t, LOG_RECORD_CHARS> record);

// The odometer as the History list shows it (and the record editor finds it by): spaces
// trimmed, ".0" added when it has no full stop, and zeros in front up to 9 characters when
// that gives 2 to 8. Unlike NormalizeOdometerText, other white space is kept, a text of 1
// character stays (a lone "." shows as ".") and one of 10 or more is not cut.
std::u16string HistoryOdometerText(std::u16string_view odometerField);
// Whether HistoryOdometerText(odometerField) is `shown`, without building it on the heap.
bool IsHistoryOdometerText(std::u16string_view odometerField, std::u16string_view shown);

// The shown odometer built in place: a field of up to nine characters gives at most
// eleven, so the list's fill and the rewrite need no heap for it.
struct ShownOdometer {
    char16_t units[16];
    size_t size = 0;
    std::u16string_view View() const { return {units, size}; }
};
// False when the trimmed field is too long for the buffer (no log field is).
bool BuildShownOdometer(std::u16string_view odometerField, ShownOdometer& out);
// The shown odometer as a view: the field itself when it is zero-filled already (as the
// rewrite stores every record), else built in `room`; empty when it cannot be built there.
std::u16string_view ShownOdometerView(std::u16string_view odometerField, ShownOdometer& room);

// The odometer field a writer may store in place of `odometerField` for a rewrite to
// follow: its zero-filled form where the list shows that very text (so the rewrite and the
// list find it made), else the field itself. Either one is rewritten and shown alike.
std::u16string_view ReadyOdometer(std::u16string_view odometerField, ShownOdometer& room);

// Takes apart the 298 bytes of one record. Nothing is split at ":"; fields are taken by
// position, so a ":" in the comments is harmless.
StoredLogRecord ParseLogRecord(std::span<const uint8_t, LOG_RECORD_BYTES> block);
// The same for the 149 code units of a record (any other length gives a blank record).
StoredLogRecord ParseLogRecord(std::u16string_view text);
// The same into a record the caller keeps (position 0), so a reader of a long log fills
// one record over and over instead of copying each one out.
void ParseLogRecordInto(std::u16string_view text, StoredLogRecord& record);

// The pieces ParseLogRecord is made of, for readers that need only a few fields of
// each record (the fuel scan): a field of a record's text, the value of a stored
// odometer (that of its normalised text), and the moment of a Date number.
inline std::u16string_view LogFieldOf(std::u16string_view recordText, LogField field) {
    const LogFieldLayout& layout = kLogFieldLayout[static_cast<size_t>(field)];
    return recordText.substr(std::min(layout.start, recordText.size()), layout.width);
}
inline std::u16string_view StoredLogRecord::Field(LogField field) const { return LogFieldOf(Text(), field); }
double LogOdometerValue(std::u16string_view odometerField);
std::time_t LogSeconds(double dateNumber);
