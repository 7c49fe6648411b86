#include "history/csv_import.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "history/history_rows.h"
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
        size_t from = start;
        while (from < at && line[from] == '"') ++from;  // the field's leading double quotes
        fields[k++] = std::string_view(line.data() + from, at - from);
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

ImportHeaderProblem ImportHeaderProblemOf(std::span<const uint8_t> head) {
    if (head.empty()) return ImportHeaderProblem::Empty;
    if (HasVehicleIdHeader(head)) return ImportHeaderProblem::None;
    head = head.first(std::min(head.size(), kImportHeaderBytes));
    const bool byteOrderMark =
        head.size() >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
    size_t zeros = 0, controls = 0;
    for (uint8_t b : head) {
        zeros += b == 0;
        controls += b < 0x20 && b != '\t' && b != '\r' && b != '\n';
    }
    // Text of two bytes a character has a zero in every other byte where it is Latin.
    if (byteOrderMark || (head.size() >= 4 && zeros * 3 >= head.size())) return ImportHeaderProblem::Utf16;
    if (controls > 0) return ImportHeaderProblem::NotText;
    return ImportHeaderProblem::NoVehicleId;
}

void ImportLineSplitter::Clear() {
    for (size_t k = 0; k <= m_count && k < kImportFields; ++k) m_kept[k].clear();
    m_fields = {};
    m_cut = {};
    m_count = 0;
    m_fed = 0;
    m_quotes = 0;
    m_leading = true;
    m_state = 0;
}

void ImportLineSplitter::Feed(std::string_view bytes) {
    // The separator is looked for as a search from the end of the previous one would find
    // it: the states count how much of `","` the last bytes were.
    for (char c : bytes) {
        if (m_count == kImportFields) return;  // the text after the last field used is no field
        std::string& kept = m_kept[m_count];
        ++m_fed;
        if (m_leading && c == '"') {
            ++m_quotes;
        } else {
            m_leading = false;
            if (kept.size() < kImportFieldBytes) kept.push_back(c);
        }
        if (m_state == 2 && c == '"') {
            // The field is what came before its separator's three bytes, without its
            // leading double quotes (which may have run into the separator).
            const uint64_t length = m_fed - 3;
            const uint64_t text = length > m_quotes ? length - m_quotes : 0;
            m_cut[m_count] = text > kept.size();
            if (text < kept.size()) kept.resize(static_cast<size_t>(text));
            m_fields[m_count++] = kept;
            m_fed = m_quotes = 0;
            m_leading = true;
            m_state = 0;
            continue;
        }
        m_state = c == '"' ? 1 : (m_state == 1 && c == ',') ? 2 : 0;
    }
}

std::optional<std::time_t> ReadImportDate(std::string_view field, ImportDateProblem* problem) {
    ImportDateProblem found = ImportDateProblem::None;
    std::optional<std::time_t> start;
    if (const auto day = platform::ParseDateText(Widen(field), platform::UserLocale())) {
        start = platform::MomentOf(*day);
        if (!start || !IsStorableLogDate(*start)) {
            start.reset();
            found = ImportDateProblem::OutOfRange;
        }
    } else {
        found = ImportDateProblem::Unreadable;
    }
    if (problem) *problem = found;
    return start;
}

namespace {

// The fields of one line as the stream found them.
struct LineFields {
    std::array<std::string_view, kImportFields> fields{};
    bool separator = false;  // any "," at all
    bool dateCut = false;    // the date field was longer than what is kept
};

// The fields of a line that lies whole in memory, as the splitter would keep them.
LineFields FieldsOfWholeLine(std::string_view line) {
    LineFields f{SplitImportLine(line)};
    // A line without a separator has only empty fields.
    f.separator = !f.fields[0].empty() || line.find(kSeparator) != std::string_view::npos;
    f.dateCut = f.fields[1].size() > kImportFieldBytes;
    for (std::string_view& field : f.fields) field = field.substr(0, kImportFieldBytes);
    return f;
}

// The Comments field of every imported record.
constexpr std::u16string_view kImportedNote = u"Imported Data";

// The Measure field: the fuel unit setting as "%-1d" writes it (the builder keeps its first
// character).
std::u16string MeasureText(int fuelUnit) { return platform::Format(u"%-1d", fuelUnit); }

uint64_t LoadBytes(const char* from, size_t size) {
    uint64_t value = 0;
    std::memcpy(&value, from, size);
    return value;
}

// A text's length and bytes in two words: all of the text when it has 16 bytes or fewer
// (the two loads overlap, and of a text of one to three bytes every byte is taken), else
// its first and last eight. Two texts of up to 16 bytes are equal when their keys are.
struct TextKey {
    uint64_t size = 0, head = 0, tail = 0;
    bool operator==(const TextKey&) const = default;
    bool Whole() const { return size <= 16; }
};

TextKey KeyOfText(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    if (n >= 8) return {n, LoadBytes(p, 8), LoadBytes(p + n - 8, 8)};
    if (n >= 4) return {n, LoadBytes(p, 4), LoadBytes(p + n - 4, 4)};
    if (n > 0) return {n, LoadBytes(p, 1) | LoadBytes(p + n / 2, 1) << 8, LoadBytes(p + n - 1, 1)};
    return {};
}

// The hash of a text: its key's words, and of a longer text the eight-byte words between.
uint64_t HashOfText(const TextKey& key, std::string_view text) {
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15;
    uint64_t hash = (key.size ^ key.head) * kMix;
    for (size_t at = 8; at + 8 < text.size(); at += 8) hash = (hash ^ LoadBytes(text.data() + at, 8)) * kMix;
    return (hash ^ key.tail) * kMix;
}

// What was made of each text met so far, found by the hash of its bytes in a table of a
// fixed size (a file names the same dates and entry types over and over). When half of it
// is taken it is forgotten whole, so a file of ever new texts takes no more memory.
template <class Value>
class TextMemo {
public:
    template <class Make>
    const Value& Find(std::string_view text, const Make& make) {
        const TextKey key = KeyOfText(text);
        const uint64_t hash = HashOfText(key, text);
        size_t at = hash >> (64 - kBits);
        for (; m_slots[at].used; at = (at + 1) % kSlots) {
            const Slot& slot = m_slots[at];
            if (slot.key == key && (key.Whole() || slot.text == text)) return slot.value;
        }
        if (m_used == kSlots / 2) {
            for (Slot& slot : m_slots) slot.used = false;
            m_used = 0;
            at = hash >> (64 - kBits);
        }
        ++m_used;
        Slot& slot = m_slots[at];
        slot.used = true;
        slot.key = key;
        slot.text.assign(key.Whole() ? std::string_view() : text);  // a short text is its key
        slot.value = make(text);
        return slot.value;
    }

private:
    static constexpr int kBits = 10;
    static constexpr size_t kSlots = size_t{1} << kBits;
    struct Slot {
        bool used = false;
        TextKey key;
        std::string text;
        Value value{};
    };
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
    size_t m_used = 0;
};

// The Date field a date text gives (the moment in whole seconds, "%.0f"), or why it gives none.
struct ImportDateField {
    ImportDateProblem problem = ImportDateProblem::Unreadable;
    std::array<char16_t, 10> units{};  // a storable moment has at most ten digits
    size_t size = 0;
    std::u16string_view Text() const { return {units.data(), size}; }
};

// What one import keeps from line to line, so that a line costs little more than copying
// its bytes: the Date field each date text gives, the moment of each day, the tidied name
// of each entry type (the zone and the locale cannot change within one import), and the
// record whose comments and measure, the same in every record, are written once.
class ImportRecordMaker {
public:
    explicit ImportRecordMaker(int fuelUnit)
        : m_record({u"", u"", u"", u"", u"", u"", kImportedNote, MeasureText(fuelUnit)}) {}

    // The record of a line's fields (valid until the next call), or the reason it makes none.
    // ImportRecordOfLine builds the same record the plain way.
    std::optional<std::u16string_view> Record(const LineFields& line, ImportSkip& skip) {
        if (!line.separator) {
            skip = ImportSkip::NoSeparators;
            return std::nullopt;
        }
        const auto& f = line.fields;
        static const ImportDateField kCut;  // a date longer than what is kept is no date
        const ImportDateField& date =
            line.dateCut ? kCut : m_dates.Find(f[1], [this](std::string_view text) { return DateField(text); });
        if (date.problem != ImportDateProblem::None) {
            skip =
                date.problem == ImportDateProblem::OutOfRange ? ImportSkip::DateOutOfRange : ImportSkip::UnreadableDate;
            return std::nullopt;
        }
        m_record.Put<LogField::Date>(date.Text());
        PutOdometer(f[2]);
        m_record.Put<LogField::EntryType>(
            m_types.Find(f[12], [](std::string_view type) { return TidyImportType(Widen(type)); }));
        m_record.PutBytes<LogField::Qty>(f[5]);
        m_record.PutBytes<LogField::Price>(f[6]);
        m_record.PutBytes<LogField::Invoice>(f[11]);
        return m_record.Text();
    }

private:
    // The odometer as the rewrite that follows writes it and the list shows it, so that
    // neither makes it again (ReadyOdometer): digits with or without a full stop, as nearly
    // every file has them, are zero-filled at once.
    void PutOdometer(std::string_view text) {
        constexpr size_t kWidth = kLogFieldLayout[static_cast<size_t>(LogField::Odometer)].width;
        const bool point = text.find('.') != std::string_view::npos;
        const size_t full = text.size() + (point ? 0 : 2);
        if (full >= 2 && full <= kWidth &&
            std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
            std::array<char16_t, kWidth> units;
            auto to = std::fill_n(units.begin(), kWidth - full, u'0');
            to = std::copy(text.begin(), text.end(), to);
            if (!point) std::copy_n(u".0", 2, to);
            m_record.Put<LogField::Odometer>({units.data(), units.size()});
            return;
        }
        m_record.PutBytes<LogField::Odometer>(text);
        const std::u16string_view field = LogFieldOf(m_record.Text(), LogField::Odometer);
        ShownOdometer room;
        if (const std::u16string_view ready = ReadyOdometer(field, room); ready.data() != field.data())
            m_record.Put<LogField::Odometer>(ready);
    }

    // The Date field of a text met for the first time. The moment of each day is kept too:
    // texts with a time of day name one day in many ways, and each conversion asks the C
    // library for the zone again.
    ImportDateField DateField(std::string_view text) {
        ImportDateField field;
        const std::optional<platform::CalendarTime> day = platform::ParseDateText(Widen(text), m_locale);
        if (!day) return field;
        const int key = (day->year * 100 + day->month) * 100 + day->day;
        auto known = m_moments.find(key);
        if (known == m_moments.end()) {
            std::optional<std::time_t> start = platform::MomentOf(*day);
            if (start && !IsStorableLogDate(*start)) start.reset();
            if (m_moments.size() >= 4096) m_moments.clear();
            known = m_moments.emplace(key, start).first;
        }
        if (!known->second) {
            field.problem = ImportDateProblem::OutOfRange;
            return field;
        }
        field.problem = ImportDateProblem::None;
        char digits[24];
        const std::to_chars_result end =
            std::to_chars(std::begin(digits), std::end(digits), static_cast<long long>(*known->second));
        field.size = std::min(static_cast<size_t>(end.ptr - digits), field.units.size());
        std::copy_n(digits, field.size, field.units.begin());
        return field;
    }

    const platform::LocaleInfo& m_locale = platform::UserLocale();
    std::unordered_map<int, std::optional<std::time_t>> m_moments;
    TextMemo<ImportDateField> m_dates;
    TextMemo<std::u16string> m_types;
    LogRecordPattern m_record;
};

// A Tripwell file read a block at a time: the header, then its lines handed to the
// splitter piece by piece.
class ImportStream {
public:
    ImportStream(const ImportRead& read, ImportResult& result) : m_read(read), m_result(result) {}

    // About how many lines a file of `fileSize` bytes holds, from how many of the bytes read
    // so far end a line that is not blank; at most a million.
    int64_t ExpectedLines(int64_t fileSize) const {
        int64_t lines = 0;
        bool content = false;
        for (size_t i = 0; i < m_end; ++i) {
            const uint8_t c = m_buffer[i];
            if (c == '\n') lines += content ? 1 : 0;
            content = c == '\n' ? false : content || c != '\r';
        }
        if (m_end == 0) return 0;
        const double expected = static_cast<double>(fileSize) * static_cast<double>(lines) / static_cast<double>(m_end);
        return static_cast<int64_t>(std::min(expected, 1e6));
    }

    // Reads the first bytes and judges them; false when they are not a Tripwell header.
    bool Header() {
        while (m_end < kImportHeaderBytes && !m_eof) {
            if (!Fill(m_end)) return false;
        }
        m_result.header = ImportHeaderProblemOf({m_buffer.data(), m_end});
        if (m_result.header == ImportHeaderProblem::None) return true;
        m_result.failure = ImportResult::Failure::NotTripwell;
        return false;
    }

    // The data lines, from the one after the header line to the end of the file.
    bool Records(int fuelUnit, const RecordSink& put) {
        ImportRecordMaker records(fuelUnit);
        ImportLineSplitter splitter;
        bool header = true, blank = true, any = false;
        int64_t number = 1;
        auto endLine = [&](bool blankLine, const auto& fields) {
            ++number;
            ++m_result.lines;
            if (!blankLine) Take(fields(), number, records, put);
        };
        // The end of a line that came in pieces.
        auto endSplitLine = [&]() {
            endLine(blank, [&] { return LineFields{splitter.Fields(), splitter.HasSeparator(), splitter.Cut(1)}; });
            splitter.Clear();
            blank = true;
            any = false;
        };
        for (;;) {
            while (m_at < m_end) {
                const std::string_view rest(reinterpret_cast<const char*>(m_buffer.data()) + m_at, m_end - m_at);
                const size_t feed = rest.find('\n');
                const std::string_view piece = rest.substr(0, feed == std::string_view::npos ? rest.size() : feed + 1);
                m_at += piece.size();
                // Carriage returns matter only to a file without line feeds.
                if (!m_sawFeed && !m_sawReturn) m_sawReturn = piece.find('\r') != std::string_view::npos;
                if (header) {
                    header = feed == std::string_view::npos;
                    m_sawFeed = m_sawFeed || !header;
                    continue;
                }
                if (!any && piece.size() == 1 && feed == 0) {
                    // A blank line at its start: all of its run counted at once.
                    const size_t run = std::min(rest.find_first_not_of('\n'), rest.size());
                    m_at += run - 1;
                    number += static_cast<int64_t>(run);
                    m_result.lines += static_cast<int64_t>(run);
                    m_sawFeed = true;
                    continue;
                }
                const bool blankPiece =
                    std::all_of(piece.begin(), piece.end(), [](char c) { return c == '\r' || c == '\n'; });
                if (feed != std::string_view::npos) m_sawFeed = true;
                if (!any && feed != std::string_view::npos) {
                    // A line that lies whole in the block is split where it lies.
                    endLine(blankPiece, [piece] { return FieldsOfWholeLine(piece); });
                    continue;
                }
                any = true;
                splitter.Feed(piece);
                blank = blank && blankPiece;
                if (feed != std::string_view::npos) endSplitLine();
            }
            if (m_eof) break;
            if (!Fill(0)) return false;
        }
        if (any) endSplitLine();  // a last line without its line feed
        m_result.carriageReturnLines = !m_sawFeed && m_sawReturn;
        return true;
    }

private:
    // Reads the next block into the buffer from `from` on.
    bool Fill(size_t from) {
        size_t got = 0;
        if (!m_read(m_buffer.data() + from, m_buffer.size() - from, got)) {
            m_result.failure = ImportResult::Failure::Unreadable;
            if (!m_result.error) m_result.error = {platform::FileErrorCode::Io};
            return false;
        }
        m_at = from == 0 ? 0 : m_at;
        m_end = from + got;
        m_eof = got == 0;
        return true;
    }

    void Take(const LineFields& fields, int64_t number, ImportRecordMaker& records, const RecordSink& put) {
        ImportSkip skip = ImportSkip::NoSeparators;
        if (const std::optional<std::u16string_view> record = records.Record(fields, skip)) {
            put(*record);
            ++m_result.added;
            return;
        }
        SkippedLines& lines = m_result.skips[static_cast<size_t>(skip)];
        if (lines.count++ == 0) lines.firstLine = number;
        if (m_result.skipped++ == 0) m_result.firstSkippedLine = number;
    }

    const ImportRead& m_read;
    ImportResult& m_result;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(1 << 16);
    size_t m_at = 0, m_end = 0;
    bool m_eof = false, m_sawFeed = false, m_sawReturn = false;
};

ImportRead ReadFrom(platform::File& file) {
    return [&file](void* buffer, size_t size, size_t& got) {
        got = file.Read(buffer, size);
        return !file.LastError();
    };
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
    if (line.find(kSeparator) == std::string_view::npos) return std::nullopt;
    const std::array<std::string_view, kImportFields> f = SplitImportLine(line);
    // The stream keeps no more of a field than this: a longer date is no date.
    const std::optional<std::time_t> date = f[1].size() > kImportFieldBytes ? std::nullopt : ReadImportDate(f[1]);
    if (!date) return std::nullopt;
    std::u16string record = BuildLogRecord({platform::Format(u"%.0f", static_cast<double>(*date)), Widen(f[2]),
                                            TidyImportType(Widen(f[12])), Widen(f[5]), Widen(f[6]), Widen(f[11]),
                                            kImportedNote, MeasureText(fuelUnit)});
    const LogFieldLayout& odometer = kLogFieldLayout[static_cast<size_t>(LogField::Odometer)];
    ShownOdometer room;
    const std::u16string ready(ReadyOdometer(LogFieldOf(record, LogField::Odometer), room));
    record.replace(odometer.start, odometer.width, ready);
    return record;
}

ImportResult ReadImportRecords(const ImportRead& read, int fuelUnit, const RecordSink& put) {
    ImportResult result;
    ImportStream stream(read, result);
    if (stream.Header()) stream.Records(fuelUnit, put);
    return result;
}

ImportResult ReadImportRecords(std::span<const uint8_t> file, int fuelUnit, const RecordSink& put) {
    return ReadImportRecords(
        [&file](void* buffer, size_t size, size_t& got) {
            got = std::min(size, file.size());
            std::copy_n(file.begin(), got, static_cast<uint8_t*>(buffer));
            file = file.subspan(got);
            return true;
        },
        fuelUnit, put);
}

namespace {

// The import from an open file: the header, the log's check, then the records taken in by
// the rewrite of the log as the refilled list shows it.
ImportResult ImportFrom(std::u16string_view label, platform::File& file, const ImportTarget& target) {
    ImportResult result;
    result.log = VehicleLogPath(label, u"veh");
    const ImportRead read = ReadFrom(file);
    ImportStream stream(read, result);
    if (!stream.Header()) {
        if (result.failure == ImportResult::Failure::Unreadable) result.error = file.LastError();
        return result;
    }
    platform::File log;
    HistoryTable rows;
    if (!OpenVehicleLog(label, log, platform::kReadWrite) ||
        !ReadHistoryTable(label, target.vehicle, rows, &result.error)) {
        result.failure = ImportResult::Failure::LogOpen;
        if (log.LastError()) result.error = log.LastError();
        return result;
    }
    log.Close();
    RewriteOptions options;
    options.commit = target.commit;
    options.added = [&](const RecordSink& put) { return stream.Records(target.units.fuel, put); };
    options.addedExpected = stream.ExpectedLines(file.Size());
    result.rewrite = RewriteVehicleLog(label, rows, target.vehicle, target.addedTypes, target.units, options);
    switch (result.rewrite.failure) {
    case RewriteFailure::None: break;
    case RewriteFailure::AddedRecords:
        result.failure = ImportResult::Failure::Unreadable;
        result.error = file.LastError() ? file.LastError() : platform::FileError{platform::FileErrorCode::Io};
        break;
    case RewriteFailure::OpenLog:
        result.failure = ImportResult::Failure::LogOpen;
        result.error = result.rewrite.error;
        break;
    default:
        result.failure = ImportResult::Failure::LogWrite;
        result.error = result.rewrite.error;
        break;
    }
    if (!result) result.added = 0;
    return result;
}

}  // namespace

ImportResult ImportCsvDeviceFile(std::u16string_view label, std::u16string_view devicePath,
                                 const ImportTarget& target) {
    ImportResult result;
    result.file = devicePath;
    if (!IsCsvFileName(devicePath)) {
        result.failure = ImportResult::Failure::NotCsv;
        return result;
    }
    platform::File file;
    if (!file.Open(devicePath, platform::kRead, platform::Disposition::OpenExisting)) {
        result.failure = ImportResult::Failure::Unreadable;
        result.error = file.LastError();
        return result;
    }
    ImportResult imported = ImportFrom(label, file, target);
    imported.file = result.file;
    return imported;
}

ImportResult ImportCsvDesktopFile(std::u16string_view label, const std::filesystem::path& path,
                                  const ImportTarget& target) {
    ImportResult result;
    result.file = platform::FromUtf8(path.string());
    if (!IsCsvFileName(result.file)) {
        result.failure = ImportResult::Failure::NotCsv;
        return result;
    }
    platform::File file;
    if (!file.OpenDesktop(path, platform::kRead, platform::Disposition::OpenExisting)) {
        result.failure = ImportResult::Failure::Unreadable;
        result.error = file.LastError();
        return result;
    }
    ImportResult imported = ImportFrom(label, file, target);
    imported.file = result.file;
    return imported;
}

namespace {

// "Line 7 was not imported: its ..." or "3 lines were not imported: their ... The first
// of them is line 7."
std::u16string SkippedMessage(const SkippedLines& lines, std::u16string_view one, std::u16string_view many) {
    using platform::Format;
    if (lines.count == 1)
        return Format(u"Line %lld was not imported: %s.", static_cast<long long>(lines.firstLine), one);
    return Format(u"%lld lines were not imported: %s. The first of them is line %lld.",
                  static_cast<long long>(lines.count), many, static_cast<long long>(lines.firstLine));
}

std::u16string HeaderReason(const ImportResult& r) {
    using platform::Format;
    switch (r.header) {
    case ImportHeaderProblem::Empty: return Format(u"%s is empty.", r.file);
    case ImportHeaderProblem::Utf16:
        return Format(u"%s is written with two bytes a character (UTF-16); Tripwell writes one byte a character.",
                      r.file);
    case ImportHeaderProblem::NotText: return Format(u"%s is not a text file: it is not a CSV file at all.", r.file);
    case ImportHeaderProblem::NoVehicleId:
    case ImportHeaderProblem::None: break;
    }
    return Format(
        u"%s does not name \"Vehicle ID\" in its first %d bytes, as the header of Tripwell 2.7 or later does.", r.file,
        static_cast<int>(kImportHeaderBytes));
}

}  // namespace

std::vector<std::u16string> ImportMessages(const ImportResult& r) {
    using platform::Format;
    switch (r.failure) {
    case ImportResult::Failure::NotCsv: return {std::u16string(kImportNotCsvMessage)};
    case ImportResult::Failure::Unreadable:
        return {Format(u"Unable to read %s.\n%s\nNothing was imported.", r.file, r.error.Description())};
    case ImportResult::Failure::NotTripwell: return {std::u16string(kImportUpgradeMessage) + u"\n\n" + HeaderReason(r)};
    case ImportResult::Failure::LogOpen:
        return {Format(u"%s\n%s: %s", kImportLogMessage, r.log, r.error.Description())};
    case ImportResult::Failure::LogWrite:
        return {Format(u"%s\nNothing was imported; the log is as it was.", RewriteFailureMessage(r.rewrite))};
    case ImportResult::Failure::None: break;
    }
    std::vector<std::u16string> messages;
    auto note = [&](ImportSkip skip, std::u16string_view one, std::u16string_view many) {
        const SkippedLines& lines = r.skips[static_cast<size_t>(skip)];
        if (lines.count > 0) messages.push_back(SkippedMessage(lines, one, many));
    };
    note(ImportSkip::NoSeparators, u"it has no \",\" separators", u"they have no \",\" separators");
    note(ImportSkip::UnreadableDate, u"its date could not be read", u"their dates could not be read");
    note(ImportSkip::DateOutOfRange, u"its date is before 1970 or after 2286, which a log cannot hold",
         u"their dates are before 1970 or after 2286, which a log cannot hold");
    if (r.added == 0 && r.skipped == 0) {
        if (r.carriageReturnLines)
            messages.push_back(
                Format(u"%s has no data lines: its lines end with a carriage return alone, and only a "
                       u"line feed ends a line. Nothing was imported.",
                       r.file));
        else if (r.lines > 0)
            messages.push_back(Format(u"%s has only blank lines after its header. Nothing was imported.", r.file));
        else messages.push_back(Format(u"%s has nothing after its header line. Nothing was imported.", r.file));
    }
    return messages;
}
