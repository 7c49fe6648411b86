#include "log/log_record.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "log/field_number.h"
#include "platform/fixed_text.h"
#include "platform/text.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The list trims spaces only, as the handheld's list did.
std::u16string_view SpacesTrimmed(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

// The zero-filled odometer built in place: at most nine code units, so readers can
// normalise every record without touching the heap.
struct OdometerText {
    char16_t units[9];
    size_t size = 0;
    std::u16string_view View() const { return {units, size}; }
};

OdometerText NormalizeOdometer(std::u16string_view text) {
    text = Trim(text);
    // The text with ".0" appended when it has no full stop; only its first nine
    // characters can survive, so nothing longer is ever built.
    char16_t longer[11];
    size_t length = std::min<size_t>(text.size(), 9);
    std::copy_n(text.begin(), length, longer);
    size_t full = text.size();
    if (text.find(u'.') == std::u16string_view::npos) {
        if (length < 9) longer[length++] = u'.';
        if (length < 9) longer[length++] = u'0';
        full += 2;
    }
    OdometerText out;
    if (full <= 1) {
        std::u16string_view zero = u"0000000.0";
        std::copy(zero.begin(), zero.end(), out.units);
        out.size = 9;
    } else if (full <= 8) {
        const size_t zeros = 9 - full;
        std::fill_n(out.units, zeros, u'0');
        std::copy_n(longer, full, out.units + zeros);
        out.size = 9;
    } else {
        std::copy_n(longer, 9, out.units);  // nine kept, or the first nine of a longer text
        out.size = 9;
    }
    return out;
}

// Nine characters without blanks at either end and with a full stop are their own
// normal form (what the fuel screen and the rewrite write): no copy is needed.
bool IsNormalOdometer(std::u16string_view field) {
    return field.size() == 9 && !IsBlank(field.front()) && !IsBlank(field.back()) &&
           field.find(u'.') != std::u16string_view::npos;
}

// A number's text as printf writes it in a width (blanks in front), kept to its first
// kRoom code units: no number field of a record is wider.
class NumberText {
public:
    NumberText(std::string_view digits, size_t width) {
        const size_t blanks = std::min(width > digits.size() ? width - digits.size() : 0, kRoom);
        std::fill_n(m_units, blanks, u' ');
        m_size = std::min(blanks + digits.size(), kRoom);
        std::copy_n(digits.begin(), m_size - blanks, m_units + blanks);
    }
    std::u16string_view View() const { return {m_units, m_size}; }

private:
    static constexpr size_t kRoom = 16;
    char16_t m_units[kRoom];
    size_t m_size;
};

}  // namespace

bool IsStorableLogDate(std::time_t moment) { return moment >= kFirstStorableLogDate && moment <= kLastStorableLogDate; }

std::u16string VehicleLogPath(std::u16string_view label, std::u16string_view extension) {
    std::u16string path(kLogFolder);
    path += u'\\';
    path += label;
    path += u'.';
    path += extension;
    return path;
}

void AppendBuiltLogRecord(std::u16string& records, const LogFieldTexts& fields) {
    const size_t at = records.size();
    records.resize(at + LOG_RECORD_CHARS, u' ');
    char16_t* to = records.data() + at;
    for (size_t i = 0; i < fields.size(); ++i) {
        const LogFieldLayout& layout = kLogFieldLayout[i];
        const std::u16string_view text = fields[i].substr(0, layout.width);
        std::copy(text.begin(), text.end(), to + layout.start);  // the rest stays blank
        if (i + 1 < fields.size()) to[layout.start + layout.width] = u':';
    }
}

std::u16string BuildLogRecord(const LogFieldTexts& fields) {
    std::u16string text;
    text.reserve(LOG_RECORD_CHARS);
    AppendBuiltLogRecord(text, fields);
    return text;
}

LogRecordPattern::LogRecordPattern(const LogFieldTexts& fields) {
    const std::u16string built = BuildLogRecord(fields);
    std::copy(built.begin(), built.end(), m_text.begin());
}

std::u16string DeletedLogRecord() { return BuildLogRecord({}); }

void AppendLogBytes(std::vector<uint8_t>& bytes, std::u16string_view texts) {
    if constexpr (std::endian::native == std::endian::little) {
        // The code units are their own bytes: appended without first filling the room.
        const auto* from = reinterpret_cast<const uint8_t*>(texts.data());
        bytes.insert(bytes.end(), from, from + 2 * texts.size());
    } else {
        for (char16_t c : texts) {
            bytes.push_back(static_cast<uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
    }
}

std::u16string FormatLogRecord(const CLogRecord& record, bool zeroFill) {
    std::u16string text;
    text.reserve(LOG_RECORD_CHARS);
    AppendLogRecord(text, record, zeroFill);
    return text;
}

void AppendLogRecord(std::u16string& records, const CLogRecord& record, bool zeroFill) {
    // A moment before 1970 would print as a negative number and make the record read
    // as deleted, and one after 2286 would lose its last digit to the field width; the
    // entry screens keep such dates out, and the nearest storable moment is written if
    // one slips through, so a record is never silently lost.
    const std::time_t date = std::clamp(record.Date, kFirstStorableLogDate, kLastStorableLogDate);
    // The numbers are written as "%10.0f", "%7.1f", "%6.2f" and "%-1d" write them, without
    // Format's parsing and strings: the importers build hundreds of thousands of records.
    char digits[platform::kFixedTextRoom];
    const auto fixed = [&](double value, int precision, size_t width) {
        return NumberText({digits, platform::FormatFixed(digits, value, precision)}, width);
    };
    const NumberText dateText({digits, std::to_chars(digits, std::end(digits), date).ptr}, 10);
    // The odometer is cut to its width before it is zero-filled, as the entry screens do.
    const NumberText odometer = fixed(record.Odometer, 1, 7);
    std::u16string_view odometerText =
        odometer.View().substr(0, kLogFieldLayout[static_cast<size_t>(LogField::Odometer)].width);
    OdometerText zeroFilled;
    if (zeroFill) {
        zeroFilled = NormalizeOdometer(odometerText);
        odometerText = zeroFilled.View();
    }
    const NumberText qty = fixed(record.Qty, 2, 6);
    const NumberText price = fixed(record.Price, 2, 6);
    const NumberText measure({digits, std::to_chars(digits, std::end(digits), record.Measure).ptr}, 0);
    AppendBuiltLogRecord(records, {dateText.View(), odometerText, record.EntryType, qty.View(), price.View(),
                                   record.Invoice, record.Comments, measure.View()});
}

bool BuildShownOdometer(std::u16string_view odometerField, ShownOdometer& out) {
    const std::u16string_view text = SpacesTrimmed(odometerField);
    const bool addPoint = text.find(u'.') == std::u16string_view::npos;
    const size_t size = text.size() + (addPoint ? 2 : 0);
    if (size > std::size(out.units)) return false;
    const size_t zeros = size >= 2 && size <= 8 ? 9 - size : 0;
    char16_t* to = std::fill_n(out.units, zeros, u'0');
    to = std::copy(text.begin(), text.end(), to);
    if (addPoint) {
        *to++ = u'.';
        *to++ = u'0';
    }
    out.size = static_cast<size_t>(to - out.units);
    return true;
}

std::u16string_view ShownOdometerView(std::u16string_view odometerField, ShownOdometer& room) {
    if (IsNormalOdometer(odometerField)) return odometerField;
    return BuildShownOdometer(odometerField, room) ? room.View() : std::u16string_view();
}

std::u16string_view ReadyOdometer(std::u16string_view odometerField, ShownOdometer& room) {
    if (IsNormalOdometer(odometerField)) return odometerField;
    const OdometerText filled = NormalizeOdometer(odometerField);
    if (!IsNormalOdometer(filled.View()) || !BuildShownOdometer(odometerField, room) || room.View() != filled.View())
        return odometerField;
    return room.View();
}

std::u16string HistoryOdometerText(std::u16string_view odometerField) {
    ShownOdometer shown;
    if (BuildShownOdometer(odometerField, shown)) return std::u16string(shown.View());
    std::u16string text(SpacesTrimmed(odometerField));
    if (text.find(u'.') == std::u16string::npos) text += u".0";
    if (text.size() >= 2 && text.size() <= 8) text.insert(0, 9 - text.size(), u'0');
    return text;
}

bool IsHistoryOdometerText(std::u16string_view odometerField, std::u16string_view shown) {
    ShownOdometer built;
    if (BuildShownOdometer(odometerField, built)) return built.View() == shown;
    return HistoryOdometerText(odometerField) == shown;
}

std::u16string NormalizeOdometerText(std::u16string_view text) {
    return std::u16string(NormalizeOdometer(text).View());
}

std::u16string_view ZeroFillLogOdometer(std::span<char16_t, LOG_RECORD_CHARS> record) {
    const LogFieldLayout& field = kLogFieldLayout[static_cast<size_t>(LogField::Odometer)];
    const std::u16string_view stored(record.data() + field.start, field.width);
    if (IsNormalOdometer(stored)) return stored;
    const OdometerText filled = NormalizeOdometer(stored);  // always the field's nine code units
    std::copy_n(filled.units, field.width, record.begin() + field.start);
    return stored;
}

double LogOdometerValue(std::u16string_view odometerField) {
    if (IsNormalOdometer(odometerField)) return ReadFieldNumber(odometerField);
    return ReadFieldNumber(NormalizeOdometer(odometerField).View());
}

std::time_t LogSeconds(double dateNumber) {
    if (!(dateNumber > 0)) return 0;
    // The field is read as a whole number of seconds; a number beyond what the field
    // can be written with is held at the last storable moment.
    if (dateNumber >= static_cast<double>(kLastStorableLogDate)) return kLastStorableLogDate;
    return static_cast<std::time_t>(dateNumber);
}

StoredLogRecord ParseLogRecord(std::u16string_view text) {
    StoredLogRecord r;
    ParseLogRecordInto(text, r);
    return r;
}

void ParseLogRecordInto(std::u16string_view text, StoredLogRecord& r) {
    if (text.size() == LOG_RECORD_CHARS) {
        std::copy(text.begin(), text.end(), r.text.begin());
    } else {
        r.text.fill(u' ');
    }
    r.position = 0;
    const std::u16string_view stored = r.Text();
    r.dateNumber = LogFieldNumber(stored, LogField::Date);
    r.seconds = LogSeconds(r.dateNumber);
    r.odometer = LogOdometerNumber(stored);
    r.qty = LogFieldNumber(stored, LogField::Qty);
    r.price = LogFieldNumber(stored, LogField::Price);
    const char16_t m = r.text[kLogFieldLayout[static_cast<size_t>(LogField::Measure)].start];
    r.measure = m >= u'0' && m <= u'9' ? m - u'0' : -1;
}

StoredLogRecord ParseLogRecord(std::span<const uint8_t, LOG_RECORD_BYTES> block) {
    char16_t units[LOG_RECORD_CHARS];
    for (size_t i = 0; i < LOG_RECORD_CHARS; ++i) {
        units[i] = static_cast<char16_t>(block[2 * i] | (block[2 * i + 1] << 8));
    }
    return ParseLogRecord(std::u16string_view(units, LOG_RECORD_CHARS));
}
