#include "history/csv_import.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "log/entry_types.h"
#include "log/log_file.h"
#include "log/log_record.h"
#include "platform/date_parser.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace {

constexpr std::string_view kSeparator = "\",\"";

std::u16string Widen(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

// The lines of the text, at most: its line feeds and one more.
size_t LineCount(std::string_view text) {
    size_t lines = 1;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++lines;
    return lines;
}

// A line that holds nothing but its line end is no entry.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of("\r\n") == std::string_view::npos; }

}  // namespace

bool IsCsvFileName(std::u16string_view fullName) {
    // Deliberately exact: ".csv" or ".CSV", not ".Csv", as the other product writes them.
    for (std::u16string_view ext : {std::u16string_view(u".csv"), std::u16string_view(u".CSV")}) {
        const size_t at = fullName.find(ext, 1);
        if (at != std::u16string_view::npos) return true;
    }
    return false;
}

bool HasVehicleIdHeader(std::span<const uint8_t> file) {
    std::string_view head(reinterpret_cast<const char*>(file.data()), std::min(file.size(), kImportHeaderBytes));
    head = head.substr(0, head.find('\0'));
    return head.find("Vehicle ID") != std::string_view::npos;
}

std::array<std::string_view, kImportFields> SplitImportLine(std::string_view line) {
    std::array<std::string_view, kImportFields> fields{};
    // One pass over the line, each separator taken where a search from the end of the
    // previous one would find it; sixteen places are looked at at once where the
    // processor allows.
    size_t start = 0, k = 0;
    auto take = [&](size_t at) {
        std::string_view field = line.substr(start, at - start);
        field.remove_prefix(std::min(field.find_first_not_of('"'), field.size()));
        fields[k++] = field;
        start = at + kSeparator.size();
    };
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), comma = _mm_set1_epi8(',');
    for (; k < kImportFields && i + 18 <= line.size(); i += 16) {
        const char* p = line.data() + i;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(a, quote), _mm_cmpeq_epi8(b, comma)), _mm_cmpeq_epi8(c, quote))));
        while (found != 0 && k < kImportFields) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(found));
            found &= found - 1;
            if (at < start) continue;  // overlaps the separator just taken
            take(at);
        }
        // A separator that began in this block may reach into the next.
        if (start > i + 16) i = start - 16;
    }
#endif
    for (i = std::max(i, start); k < kImportFields && i + kSeparator.size() <= line.size(); ++i) {
        if (line[i] == '"' && line[i + 1] == ',' && line[i + 2] == '"') {
            take(i);
            i = start - 1;
        }
    }
    return fields;  // a field whose separator is missing stays empty, and so does every later one
}

std::optional<std::time_t> ReadImportDate(std::string_view field) {
    const std::optional<platform::CalendarTime> day = platform::ParseDateText(Widen(field), platform::UserLocale());
    if (!day) return std::nullopt;
    const std::optional<std::time_t> start = platform::MomentOf(*day);
    if (!start || !IsStorableLogDate(*start)) return std::nullopt;
    return start;
}

namespace {

// What one import keeps from line to line: the moment of each day met so far (a file
// names the same days over and over, and each conversion asks the C library for the
// zone again) and a buffer for widened text. The zone cannot change within one import.
class ImportDays {
public:
    std::optional<std::time_t> Read(std::string_view field) {
        m_wide.resize(field.size());
        for (size_t i = 0; i < field.size(); ++i) m_wide[i] = static_cast<unsigned char>(field[i]);
        const std::optional<platform::CalendarTime> day = platform::ParseDateText(m_wide, m_locale);
        if (!day) return std::nullopt;
        const int key = (day->year * 100 + day->month) * 100 + day->day;
        auto known = m_moments.find(key);
        if (known == m_moments.end()) {
            std::optional<std::time_t> start = platform::MomentOf(*day);
            if (start && !IsStorableLogDate(*start)) start.reset();
            known = m_moments.emplace(key, start).first;
        }
        return known->second;
    }

private:
    const platform::LocaleInfo& m_locale = platform::UserLocale();
    std::u16string m_wide;
    std::unordered_map<int, std::optional<std::time_t>> m_moments;
};

// The text left-aligned in exactly `width` characters at `to`, cut or filled with blanks.
char16_t* PutPadded(char16_t* to, std::string_view bytes, size_t width) {
    const size_t n = std::min(bytes.size(), width);
    for (size_t i = 0; i < n; ++i) *to++ = static_cast<unsigned char>(bytes[i]);
    return std::fill_n(to, width - n, u' ');
}

char16_t* PutPadded(char16_t* to, std::u16string_view text, size_t width) {
    const std::u16string_view cut = text.substr(0, width);
    to = std::copy(cut.begin(), cut.end(), to);
    return std::fill_n(to, width - cut.size(), u' ');
}

// The Comments field of every imported record, "%-80.80s" of "Imported Data".
constexpr std::u16string_view kImportedNote =
    u"Imported Data                                                                   ";
static_assert(kImportedNote.size() == 80);

// Appends the record of a line to `records`; false, and nothing appended, when the line's
// date cannot be read.
bool AppendRecordOfLine(std::u16string& records, std::string_view line, int fuelUnit, ImportDays& days) {
    const auto f = SplitImportLine(line);
    const std::optional<std::time_t> date = days.Read(f[1]);
    if (!date) return false;
    const std::u16string type = TidyImportType(Widen(f[12]));
    char digits[24];
    // Whole seconds ("%.0f"), left-aligned in the Date field ("%-10.10s").
    const std::to_chars_result seconds =
        std::to_chars(std::begin(digits), std::end(digits), static_cast<long long>(*date));
    const size_t at = records.size();
    records.resize(at + LOG_RECORD_CHARS);
    char16_t* to = records.data() + at;
    to = PutPadded(to, std::string_view(digits, static_cast<size_t>(seconds.ptr - digits)), 10);
    *to++ = u':';
    to = PutPadded(to, f[2], 9);  // the rewrite that follows normalises it
    *to++ = u':';
    to = PutPadded(to, type, 14);
    *to++ = u':';
    to = PutPadded(to, f[5], 9);
    *to++ = u':';
    to = PutPadded(to, f[6], 9);
    *to++ = u':';
    to = PutPadded(to, f[11], 10);
    *to++ = u':';
    to = std::copy(kImportedNote.begin(), kImportedNote.end(), to);
    *to++ = u':';
    // The first character of "%-1d" of the setting.
    if (fuelUnit >= 0 && fuelUnit <= 9) *to = static_cast<char16_t>(u'0' + fuelUnit);
    else *to = platform::Format(u"%-1d", fuelUnit).front();
    return true;
}

}  // namespace

std::u16string TidyImportType(std::u16string_view field) {
    field.remove_prefix(std::min(field.find_first_not_of(u'>'), field.size()));
    const std::u16string name = NormalizeTypeName(field);
    // A transmission service keeps its name, so it does not reset the oil-change reminder.
    const bool oilChange = TypeAnywhere(name, entry_types::kService) && !TypeAnywhere(name, entry_types::kServiceTrans);
    return oilChange ? std::u16string(entry_types::kOilChange) : name;
}

std::optional<std::u16string> ImportRecordOfLine(std::string_view line, int fuelUnit) {
    ImportDays days;
    std::u16string record;
    if (!AppendRecordOfLine(record, line, fuelUnit, days)) return std::nullopt;
    return record;
}

ImportResult ImportCsvBytes(std::u16string_view label, std::span<const uint8_t> file, int fuelUnit) {
    ImportResult result;
    if (!HasVehicleIdHeader(file)) {
        result.failure = ImportResult::Failure::NotTripwell;
        return result;
    }
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    // Data begins on the line after the header line, however long the header is.
    size_t at = text.find('\n');
    at = at == std::string_view::npos ? text.size() : at + 1;
    ImportDays days;
    std::u16string records;
    records.reserve(LineCount(text) * LOG_RECORD_CHARS);
    for (int64_t number = 2; at < text.size(); ++number) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, next - at);
        at = next;
        if (IsBlankLine(line)) continue;
        if (AppendRecordOfLine(records, line, fuelUnit, days)) {
            ++result.added;
        } else {
            if (result.skipped++ == 0) result.firstSkippedLine = number;
        }
    }

    platform::File log;
    if (!OpenVehicleLog(label, log, platform::kReadWrite)) {
        result.failure = ImportResult::Failure::LogOpen;
        result.error = log.LastError();
        result.added = 0;
        return result;
    }
    if (!records.empty() && !AppendLogRecords(log, records)) {
        result.failure = ImportResult::Failure::LogWrite;
        result.error = log.LastError();
        result.added = 0;
    }
    return result;
}

ImportResult ImportCsvDeviceFile(std::u16string_view label, std::u16string_view devicePath, int fuelUnit) {
    ImportResult result;
    result.file = devicePath;
    if (!IsCsvFileName(devicePath)) {
        result.failure = ImportResult::Failure::NotCsv;
        return result;
    }
    platform::File file;
    std::vector<uint8_t> bytes;
    bool read = file.Open(devicePath, platform::kRead, platform::Disposition::OpenExisting);
    if (read) {
        const int64_t size = file.Size();
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        read = size >= 0 && file.ReadExact(bytes.data(), bytes.size());
    }
    if (!read) {
        result.failure = ImportResult::Failure::Unreadable;
        result.error = file.LastError() ? file.LastError() : platform::FileError{platform::FileErrorCode::Io};
        return result;
    }
    ImportResult imported = ImportCsvBytes(label, bytes, fuelUnit);
    imported.file = result.file;
    return imported;
}

ImportResult ImportCsvDesktopFile(std::u16string_view label, const std::filesystem::path& path, int fuelUnit) {
    ImportResult result;
    result.file = platform::FromUtf8(path.string());
    if (!IsCsvFileName(result.file)) {
        result.failure = ImportResult::Failure::NotCsv;
        return result;
    }
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, &result.error)) {
        result.failure = ImportResult::Failure::Unreadable;
        return result;
    }
    ImportResult imported = ImportCsvBytes(label, bytes, fuelUnit);
    imported.file = result.file;
    return imported;
}

std::vector<std::u16string> ImportMessages(const ImportResult& r) {
    using platform::Format;
    switch (r.failure) {
    case ImportResult::Failure::NotCsv: return {std::u16string(kImportNotCsvMessage)};
    case ImportResult::Failure::Unreadable:
        return {Format(u"Unable to read %s.\n%s\nNothing was imported.", r.file, r.error.Description())};
    case ImportResult::Failure::NotTripwell: return {std::u16string(kImportUpgradeMessage)};
    case ImportResult::Failure::LogOpen: return {std::u16string(kImportLogMessage)};
    case ImportResult::Failure::LogWrite:
        return {Format(u"Unable to write the imported entries.\n%s\nNothing was imported.", r.error.Description())};
    case ImportResult::Failure::None: break;
    }
    if (r.skipped == 0) return {};
    if (r.skipped == 1)
        return {Format(u"Line %lld was not imported: its date could not be read.",
                       static_cast<long long>(r.firstSkippedLine))};
    return {Format(u"%lld lines were not imported: their dates could not be read. The first of them is line %lld.",
                   static_cast<long long>(r.skipped), static_cast<long long>(r.firstSkippedLine))};
}
