#include "history/log_rewrite.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>
#include <span>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "log/entry_types.h"
#include "log/field_number.h"
#include "log/fuel_economy.h"
#include "log/log_file.h"
#include "platform/date_picture.h"
#include "platform/text.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace history_column;

double Rounded2(double figure) { return platform::ReadNumber(platform::Format(u"%-2.2f", figure)); }

// The log's records as read: their code units one after another, and which of them the
// list would show.
struct OldLog {
    std::u16string units;
    std::vector<bool> listed;
    std::vector<bool> used;
    int64_t count = 0;

    void Add(std::u16string_view text) {
        units.append(text);
        listed.push_back(IsListedRecord(text));
    }

    std::u16string_view Record(int64_t position) const {
        return std::u16string_view(units).substr(static_cast<size_t>(position) * LOG_RECORD_CHARS, LOG_RECORD_CHARS);
    }
};

char16_t Folded(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c < 0x80 ? c : platform::FoldCase(c);
}

void AppendFolded(std::u16string& to, std::u16string_view text) {
    for (char16_t c : text) to.push_back(Folded(c));
}

// Asks the processor for the cache lines of `units` code units, so that a pass over
// records far apart in memory does not wait for each one in turn.
void FetchUnits(const char16_t* at, size_t units) {
    const char* bytes = reinterpret_cast<const char*>(at);
    for (size_t b = 0; b < units * 2; b += 64) __builtin_prefetch(bytes + b);
    __builtin_prefetch(bytes + units * 2 - 1);
}

// How many rows ahead a pass over the rows asks for the records it will read.
constexpr size_t kAhead = 16;

// The code units that hold a record's date, odometer and type.
constexpr size_t kKeyFieldUnits = kLogFieldLayout[static_cast<size_t>(LogField::EntryType)].start +
                                  kLogFieldLayout[static_cast<size_t>(LogField::EntryType)].width;

// Equality of two texts compared as bytes: a long log compares many fields.
bool Same(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// What the rewrite reads of the rows it orders: each row's position and the texts of its
// sort key, from rows made whole or from records.
class ListedKeys {
public:
    virtual ~ListedKeys() = default;
    virtual size_t Count() const = 0;
    virtual int64_t Position(size_t row) const = 0;
    virtual std::u16string_view Type(size_t row) const = 0;
    // The Mileage text; `room` holds it where the row does not.
    virtual std::u16string_view Mileage(size_t row, std::u16string& room) const = 0;
    virtual std::u16string Date(size_t row) const = 0;
    // Fetches what Agrees and the key read of a row ahead of their use, where it can.
    virtual void Prefetch(size_t) const {}
    // Whether a record of the log is still the row's entry: its type and its odometer as
    // shown. The date is not compared; a record's date changes only through the record
    // editor, after which the list is filled afresh.
    virtual bool Agrees(size_t row, std::u16string_view record) const {
        std::u16string room;
        return LogFieldOf(record, LogField::EntryType) == Type(row) &&
               IsHistoryOdometerText(LogFieldOf(record, LogField::Odometer), Mileage(row, room));
    }
};

// Rows made whole: the texts are the rows' own.
class RowKeys : public ListedKeys {
public:
    explicit RowKeys(const std::vector<HistoryRow>& rows) : m_rows(rows) {}
    size_t Count() const override { return m_rows.size(); }
    int64_t Position(size_t row) const override { return m_rows[row].position; }
    std::u16string_view Type(size_t row) const override { return m_rows[row].Text(kEntryType); }
    std::u16string_view Mileage(size_t row, std::u16string&) const override { return m_rows[row].Text(kMileage); }
    std::u16string Date(size_t row) const override { return std::u16string(m_rows[row].Text(kDate)); }

private:
    const std::vector<HistoryRow>& m_rows;
};

// Rows kept as their records: the texts are made from the record as the list makes them.
class RecordKeys : public ListedKeys {
public:
    virtual std::u16string_view Record(size_t row) const = 0;
    void Prefetch(size_t row) const override { FetchUnits(Record(row).data(), kKeyFieldUnits); }
    std::u16string_view Type(size_t row) const override { return LogFieldOf(Record(row), LogField::EntryType); }
    std::u16string_view Mileage(size_t row, std::u16string& room) const override {
        const std::u16string_view field = LogFieldOf(Record(row), LogField::Odometer);
        ShownOdometer shown;
        const std::u16string_view view = ShownOdometerView(field, shown);
        if (view.data() == field.data()) return view;
        if (view.empty()) room = HistoryOdometerText(field);
        else room.assign(view);
        return room;
    }
    std::u16string Date(size_t row) const override {
        return std::u16string(m_dates.Of(LogSeconds(LogFieldNumber(Record(row), LogField::Date))));
    }
    // Equal fields show alike, so most records agree without their texts made.
    bool Agrees(size_t row, std::u16string_view record) const override {
        const std::u16string_view own = Record(row);
        const std::u16string_view odometer = LogFieldOf(record, LogField::Odometer);
        return Same(LogFieldOf(record, LogField::EntryType), LogFieldOf(own, LogField::EntryType)) &&
               (Same(odometer, LogFieldOf(own, LogField::Odometer)) ||
                IsHistoryOdometerText(odometer, HistoryOdometerText(LogFieldOf(own, LogField::Odometer))));
    }

private:
    // The list's date text of each local day, made once: rows whose mileages tie are
    // ordered by their dates, and a long log has many on one day.
    mutable platform::ShortDateTexts m_dates;
};

class TableKeys : public RecordKeys {
public:
    explicit TableKeys(const HistoryTable& table) : m_table(table) {}
    size_t Count() const override { return static_cast<size_t>(m_table.Count()); }
    int64_t Position(size_t row) const override { return m_table.Position(static_cast<int>(row)); }
    std::u16string_view Record(size_t row) const override { return m_table.Record(static_cast<int>(row)); }

private:
    const HistoryTable& m_table;
};

// Records of the old log by their positions.
class LogKeys : public RecordKeys {
public:
    LogKeys(const OldLog& log, std::vector<int64_t> positions) : m_log(log), m_positions(std::move(positions)) {}
    size_t Count() const override { return m_positions.size(); }
    int64_t Position(size_t row) const override { return m_positions[row]; }
    std::u16string_view Record(size_t row) const override { return m_log.Record(m_positions[row]); }

private:
    const OldLog& m_log;
    std::vector<int64_t> m_positions;
};

// The rows of one source followed by those of another, as one.
class JoinedKeys : public ListedKeys {
public:
    JoinedKeys(const ListedKeys& first, const ListedKeys& second) : m_first(first), m_second(second) {}
    size_t Count() const override { return m_first.Count() + m_second.Count(); }
    int64_t Position(size_t row) const override { return Call(row, &ListedKeys::Position); }
    std::u16string_view Type(size_t row) const override { return Call(row, &ListedKeys::Type); }
    std::u16string_view Mileage(size_t row, std::u16string& room) const override {
        return row < m_first.Count() ? m_first.Mileage(row, room) : m_second.Mileage(row - m_first.Count(), room);
    }
    std::u16string Date(size_t row) const override { return Call(row, &ListedKeys::Date); }
    void Prefetch(size_t row) const override {
        if (row < m_first.Count()) m_first.Prefetch(row);
        else m_second.Prefetch(row - m_first.Count());
    }

private:
    template <class Result>
    Result Call(size_t row, Result (ListedKeys::*read)(size_t) const) const {
        return row < m_first.Count() ? (m_first.*read)(row) : (m_second.*read)(row - m_first.Count());
    }
    const ListedKeys& m_first;
    const ListedKeys& m_second;
};

// The row numbers of a source in the order of their sort keys, folded to one letter case
// ("%s %s %s" of Mileage, Date and Entry Type); equal keys keep the source's order. A key
// is compared by its mileage and the blank after it, packed into numbers, and the date is
// made only for rows whose mileages do not decide: a long log has few of those. Units are
// packed a byte each where every one fits, so that a zero-filled mileage of nine units and
// its blank are decided by the first two numbers.
class KeyOrder {
public:
    explicit KeyOrder(const ListedKeys& keys) : KeyOrder(keys, [](size_t) {}) {}
    // Calls `visit` with each row in the source's order as its key is read, so that a look
    // at the row's record costs no second pass over the rows.
    template <class Visit>
    KeyOrder(const ListedKeys& keys, Visit&& visit) : m_keys(keys) {
        std::vector<Packed> packed(keys.Count());
        std::u16string room;
        bool fits = true;
        for (size_t row = 0; row < packed.size(); ++row) {
            if (row + kAhead < packed.size()) keys.Prefetch(row + kAhead);
            visit(row);
            fits = Pack(keys.Mileage(row, room), row, packed[row]) && fits;
        }
        if (!fits) {
            m_unitBits = 16;
            for (size_t row = 0; row < packed.size(); ++row) {
                packed[row] = {};
                Pack(keys.Mileage(row, room), row, packed[row]);
            }
        }
        // Where every mileage has the same length, as zero-filled ones do, the packed units
        // order the keys by themselves: the rows are sorted by their first number, which
        // keeps equal ones in row order, and only rows that tie on it are compared further.
        const bool uniform = std::all_of(packed.begin(), packed.end(), [&](const Packed& p) {
            return p.length == packed.front().length && p.length <= PackedUnits();
        });
        if (!uniform) {
            std::stable_sort(packed.begin(), packed.end(),
                             [this](const Packed& a, const Packed& b) { return Less(a, b); });
            m_order.reserve(packed.size());
            for (const Packed& p : packed) m_order.push_back(p.row);
            return;
        }
        std::vector<Lead> leads(packed.size());
        for (size_t row = 0; row < packed.size(); ++row) leads[row] = {packed[row].words[0], packed[row].row};
        SortByWord(leads);
        const auto later = [&](const Lead& a, const Lead& b) {
            const Packed& x = packed[a.row];
            const Packed& y = packed[b.row];
            for (size_t w = 1; w < x.words.size(); ++w)
                if (x.words[w] != y.words[w]) return x.words[w] < y.words[w];
            const int tails = Tail(a.row).compare(Tail(b.row));
            return tails != 0 ? tails < 0 : a.row < b.row;
        };
        for (auto run = leads.begin(); run != leads.end();) {
            const auto end = std::find_if(run, leads.end(), [&](const Lead& l) { return l.word != run->word; });
            if (end - run > 1) std::sort(run, end, later);
            run = end;
        }
        m_order.reserve(leads.size());
        for (const Lead& l : leads) m_order.push_back(l.row);
    }

    const std::vector<uint32_t>& Order() const { return m_order; }

private:
    // The first code units of a row's folded mileage and the blank after it, as many to a
    // number as fit with the first in the high bits, and their count.
    struct Packed {
        std::array<uint64_t, 3> words{};
        uint32_t length = 0;
        uint32_t row = 0;
    };

    // A row's first packed number.
    struct Lead {
        uint64_t word;
        uint32_t row;
    };

    // Sorts by the numbers a byte at a time from the lowest, each pass keeping the order of
    // the one before, so equal numbers stay in row order; a byte every number shares costs
    // no pass. Twice as fast as a sort by comparisons of a long log's keys.
    static void SortByWord(std::vector<Lead>& leads) {
        std::vector<Lead> moved(leads.size());
        for (int shift = 0; shift < 64; shift += 8) {
            std::array<size_t, 256> starts{};
            for (const Lead& l : leads) ++starts[(l.word >> shift) & 0xFF];
            if (std::ranges::find(starts, leads.size()) != starts.end()) continue;
            std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), size_t{0});
            for (const Lead& l : leads) moved[starts[(l.word >> shift) & 0xFF]++] = l;
            leads.swap(moved);
        }
    }

    size_t UnitsPerWord() const { return m_unitBits == 8 ? 8 : 4; }
    size_t PackedUnits() const { return 3 * UnitsPerWord(); }

    // False when a unit is wider than the packing's.
    bool Pack(std::u16string_view mileage, size_t row, Packed& p) const {
        p.row = static_cast<uint32_t>(row);
        p.length = static_cast<uint32_t>(mileage.size() + 1);
        if (m_unitBits == 8 && PackAscii(mileage, p)) return true;
        bool fits = true;
        size_t word = 0;
        int shift = 64;
        for (size_t i = 0; i < std::min<size_t>(p.length, PackedUnits()); ++i) {
            const uint64_t unit = i < mileage.size() ? Folded(mileage[i]) : u' ';
            fits = fits && unit >> m_unitBits == 0;
            shift -= m_unitBits;
            p.words[word] |= unit << shift;
            if (shift == 0) {
                shift = 64;
                ++word;
            }
        }
        return fits;
    }

    // The byte packing of a mileage of ASCII units, eight at a time: what the loop above
    // makes of it, at less than half its cost. False, with nothing packed, for any other unit.
    static bool PackAscii(std::u16string_view mileage, Packed& p) {
#if defined(__SSE2__)
        constexpr size_t kUnits = 24;  // three words of eight
        char16_t units[kUnits] = {};
        const size_t n = std::min(mileage.size(), kUnits);
        std::copy_n(mileage.begin(), n, units);
        if (n < kUnits) units[n] = u' ';
        const __m128i zero = _mm_setzero_si128();
        std::array<uint64_t, 3> words;
        for (size_t w = 0; w < words.size(); ++w) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8 * w));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(-0x80)), zero)) != 0xFFFF)
                return false;
            const __m128i lower =
                _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16('a' - 1)), _mm_cmplt_epi16(v, _mm_set1_epi16('z' + 1)));
            v = _mm_sub_epi16(v, _mm_and_si128(lower, _mm_set1_epi16(32)));
            // The first unit is the low byte; it goes to the top of the number.
            words[w] = __builtin_bswap64(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(v, zero))));
        }
        p.words = words;
        return true;
#else
        (void)mileage;
        (void)p;
        return false;
#endif
    }

    bool Less(const Packed& a, const Packed& b) const {
        const size_t shorter = std::min(a.length, b.length);
        for (size_t w = 0; w < a.words.size(); ++w) {
            const uint64_t differ = a.words[w] ^ b.words[w];
            if (differ == 0) continue;
            // The first unit that differs decides when both keys have it in their mileage part.
            const size_t unit = w * UnitsPerWord() + static_cast<size_t>(std::countl_zero(differ)) / m_unitBits;
            if (unit < shorter) return a.words[w] < b.words[w];
            break;
        }
        if (a.length == b.length && a.length <= PackedUnits()) return Tail(a.row) < Tail(b.row);
        return FullKey(a.row) < FullKey(b.row);
    }

    // The folded date and type of a row with the blank between them, made once.
    const std::u16string& Tail(uint32_t row) const {
        if (m_tails.empty()) {
            m_tails.resize(m_keys.Count());
            m_made.resize(m_keys.Count());
        }
        if (!m_made[row]) {
            AppendFolded(m_tails[row], m_keys.Date(row));
            m_tails[row].push_back(u' ');
            AppendFolded(m_tails[row], m_keys.Type(row));
            m_made[row] = true;
        }
        return m_tails[row];
    }

    std::u16string FullKey(uint32_t row) const {
        std::u16string room, key;
        AppendFolded(key, m_keys.Mileage(row, room));
        key.push_back(u' ');
        return key + Tail(row);
    }

    const ListedKeys& m_keys;
    int m_unitBits = 8;
    std::vector<uint32_t> m_order;
    mutable std::vector<std::u16string> m_tails;
    mutable std::vector<bool> m_made;
};

uint64_t HashOf(std::u16string_view mileage, std::u16string_view type) {
    uint64_t h = 1469598103934665603ull;
    for (std::u16string_view part : {mileage, std::u16string_view(u"\x1f"), type})
        for (char16_t c : part) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The listed records by their mileage and type, each group in log order with a cursor past
// the ones taken; built only when a row does not agree with the record at its own
// position. A record's date is made only when a row of its mileage and type asks for it.
class PairingIndex {
public:
    explicit PairingIndex(const OldLog& log) : m_log(log) {
        for (int64_t p = 0; p < log.count; ++p) {
            if (!log.listed[p]) continue;
            std::u16string room;
            m_entries.push_back({HashOf(m_records.MileageAt(p, room), m_records.TypeAt(p)), p});
        }
        std::sort(m_entries.begin(), m_entries.end());
    }

    // The first record of the row's mileage, date and type that no row has taken; -1 when
    // none is left.
    int64_t Take(const ListedKeys& keys, size_t row) {
        std::u16string room, ownRoom;
        const std::u16string_view mileage = keys.Mileage(row, room);
        const std::u16string_view type = keys.Type(row);
        const uint64_t hash = HashOf(mileage, type);
        auto first = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{hash, -1});
        size_t& next = m_next[hash];
        const std::u16string date = keys.Date(row);
        for (auto e = first + static_cast<ptrdiff_t>(next); e != m_entries.end() && e->hash == hash; ++e) {
            const int64_t p = e->position;
            if (m_log.used[p]) {
                if (e - first == static_cast<ptrdiff_t>(next)) ++next;
                continue;
            }
            if (m_records.TypeAt(p) == type && m_records.MileageAt(p, ownRoom) == mileage &&
                HistoryDateText(LogFieldNumber(m_log.Record(p), LogField::Date)) == date)
                return p;
        }
        return -1;
    }

private:
    struct Entry {
        uint64_t hash;
        int64_t position;
        auto operator<=>(const Entry&) const = default;
    };
    // The log's records read as rows by their positions.
    struct Records : RecordKeys {
        explicit Records(const OldLog& log) : log(log) {}
        size_t Count() const override { return static_cast<size_t>(log.count); }
        int64_t Position(size_t row) const override { return static_cast<int64_t>(row); }
        std::u16string_view Record(size_t row) const override { return log.Record(static_cast<int64_t>(row)); }
        std::u16string_view MileageAt(int64_t p, std::u16string& room) const {
            return Mileage(static_cast<size_t>(p), room);
        }
        std::u16string_view TypeAt(int64_t p) const { return Type(static_cast<size_t>(p)); }
        const OldLog& log;
    };

    const OldLog& m_log;
    Records m_records{m_log};
    std::vector<Entry> m_entries;
    std::unordered_map<uint64_t, size_t> m_next;  // per group, the entries known taken
};

// What a record's Entry Type field says for the figures and the list, worked out once
// for each distinct field: a log has few.
struct TypeFacts {
    int image = history_image::kUnknown;
    bool fuel = false, transService = false, oilChange = false;
};

class TypeFactsCache {
public:
    TypeFactsCache(const COdometerItem& vehicle, std::vector<std::u16string>& addedTypes)
        : m_vehicle(vehicle), m_addedTypes(addedTypes) {}

    const TypeFacts& Of(std::u16string_view type) {
        if (m_last && Same(type, m_last->first)) return m_last->second;
        auto found = m_facts.find(type);
        if (found == m_facts.end()) found = m_facts.emplace(std::u16string(type), Work(type)).first;
        m_last = &*found;
        return found->second;
    }

private:
    TypeFacts Work(std::u16string_view type) {
        using namespace entry_types;
        TypeFacts f;
        f.image = HistoryTypeImage(type, m_vehicle);
        f.fuel = TypeAtStart(type, kFuel);
        // A transmission service is its own service, as the repair screen records it; any
        // other name with "Service" in it counts as an oil change.
        f.transService = TypeAnywhere(type, kServiceTrans);
        f.oilChange = (TypeAnywhere(type, kService) && !f.transService) || TypeAnywhere(type, kOilChange);
        // The working list only grows, so a field once taken in needs no second look.
        AddRewriteEntryType(m_addedTypes, type);
        return f;
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const { return Same(a, b); }
    };
    const COdometerItem& m_vehicle;
    std::vector<std::u16string>& m_addedTypes;
    std::unordered_map<std::u16string, TypeFacts, Hash, Equal> m_facts;
    const std::pair<const std::u16string, TypeFacts>* m_last = nullptr;
};

// The running figures of the new order.
struct Figures {
    explicit Figures(const RewriteUnits& u) : units(u) {}
    RewriteUnits units;
    double previousFill = 0, lastDistance = 0, lastQuantity = 0, totalDistance = 0;
    // Each fill-up's quantity in its own measure; one without a known measure is taken in
    // the fuel unit setting.
    int lastMeasure = 0;
    FuelSum totalQuantity;
    RewriteFigures out;

    // The record's odometer is zero-filled by now, a shape its reading takes at once.
    void Add(std::u16string_view record, const TypeFacts& type) {
        // A record is read only as far as its type counts it.
        const int k = CustomReminderOfImage(type.image);
        const bool dated = k != 0 || type.transService || type.oilChange;
        if (!dated && !type.fuel) return;
        const double x = LogOdometerNumber(record);
        const double date = dated ? LogFieldNumber(record, LogField::Date) : 0;
        if (k != 0) {
            out.hasCustom[k - 1] = true;
            out.customOdometer[k - 1] = x;
            out.customDate[k - 1] = date;
        }
        if (type.fuel) {
            if (previousFill > 0) {
                lastDistance = x - previousFill;
                const double q = LogFieldNumber(record, LogField::Qty);
                const int measure = MeasureCode(LogFieldOf(record, LogField::Measure));
                lastMeasure = measure >= 0 && measure <= 2 ? measure : units.fuel;
                totalQuantity.Add(q, lastMeasure);
                totalDistance += lastDistance;
                lastQuantity = q;
            }
            previousFill = x;
        }
        if (type.transService) {
            out.hasTransService = true;
            out.transServiceOdometer = x;
            out.transServiceDate = date;
        }
        if (type.oilChange) {
            out.hasOilChange = true;
            out.oilChangeOdometer = x;
            out.oilChangeDate = date;
        }
    }

    // The figures in the last fill-up's measure, the sum converted into it as the fuel
    // screen does.
    void Finish() {
        const RewriteUnits& u = units;
        out.currentEconomy = 0;
        if (lastDistance > 0 && lastQuantity > 0) {
            if (auto f = EconomyFigure(lastDistance, lastQuantity, u.economy, u.distance, lastMeasure))
                out.currentEconomy = Rounded2(*f);
        }
        const double total = totalQuantity.In(lastMeasure);
        if (totalDistance > 0 && total > 0) {
            if (auto f = EconomyFigure(totalDistance, total, u.economy, u.distance, lastMeasure)) {
                out.hasAverageEconomy = true;
                out.averageEconomy = Rounded2(*f);
            }
        }
    }
};

bool Fail(LogRewriteResult& result, RewriteFailure failure, platform::FileError error) {
    result.failure = failure;
    result.error = error ? error : platform::FileError{platform::FileErrorCode::Io};
    result.rows = {};
    result.replacement = LogReplacement();  // an unfinished new log is thrown away
    return false;
}

// Step 1: the old log, read once, and the records to add after it; the new log is begun
// once the old one is open, so neither is read or written when the other cannot be.
bool ReadOldLog(std::u16string_view label, const RewriteOptions& options, OldLog& old, LogRewriteResult& result) {
    platform::File log;
    if (!OpenVehicleLog(label, log, platform::kReadWrite))
        return Fail(result, RewriteFailure::OpenLog, log.LastError());
    LogReplacement& next = result.replacement;
    if (!next.Begin(label)) return Fail(result, RewriteFailure::CreateTemporary, next.Error());
    const int64_t size = std::max<int64_t>(0, log.Size()) / 2 +
                         std::max<int64_t>(0, options.addedExpected) * static_cast<int64_t>(LOG_RECORD_CHARS);
    if (size > 0) old.units.reserve(static_cast<size_t>(size));
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position)) old.Add(text);
    if (reader.Error()) return Fail(result, RewriteFailure::OpenLog, reader.Error());
    log.Close();
    result.recordsRead = static_cast<int64_t>(old.listed.size());
    if (options.added && !options.added([&](std::u16string_view record) {
            if (record.size() == LOG_RECORD_CHARS) old.Add(record);
        }))
        return Fail(result, RewriteFailure::AddedRecords, {});
    old.count = static_cast<int64_t>(old.listed.size());
    old.used.assign(old.listed.size(), false);
    return true;
}

// Step 2: each row, in key order, takes its own record, or the first unused one of its key
// when its own no longer agrees with it. A row without a record is left out. Gives the
// positions of the records taken in that order, and each row's record (-1 for none) in
// `taken`.
std::vector<int64_t> PairRows(const ListedKeys& listed, OldLog& old, std::vector<int64_t>& taken,
                              const RewriteProgress& progress) {
    const int64_t total = static_cast<int64_t>(listed.Count());
    const int64_t step = std::max<int64_t>(1, total / 100);
    if (progress) progress(0, total);
    // Whether each row's own record agrees with it, looked at in the rows' order, which is
    // the log's after a fill: the records are then read one after another, each fetched a
    // few rows ahead.
    std::vector<bool> agrees(listed.Count());
    const KeyOrder order(listed, [&](size_t i) {
        if (i + kAhead < listed.Count()) {
            const int64_t ahead = listed.Position(i + kAhead);
            if (ahead >= 0 && ahead < old.count) FetchUnits(old.Record(ahead).data(), kKeyFieldUnits);
        }
        const int64_t at = listed.Position(i);
        agrees[i] = at >= 0 && at < old.count && old.listed[at] && listed.Agrees(i, old.Record(at));
    });
    std::unique_ptr<PairingIndex> index;
    std::vector<int64_t> paired;
    paired.reserve(listed.Count());
    taken.assign(listed.Count(), -1);
    int64_t n = 0;
    for (uint32_t i : order.Order()) {
        int64_t at = listed.Position(i);
        const bool own = agrees[i] && !old.used[at];
        if (!own) {
            if (!index) index = std::make_unique<PairingIndex>(old);
            at = index->Take(listed, i);
        }
        if (++n % step == 0 && progress) progress(n, total);
        if (at < 0) continue;
        old.used[at] = true;
        taken[i] = at;
        paired.push_back(at);
    }
    return paired;
}

// Step 3: the records no row took that the list would show are carried over, sorted in by
// their own keys after the listed rows of equal key: the rows followed by those records,
// sorted stably, without the rows that took no record. Gives the number carried.
int64_t CarryUnnamedRecords(const ListedKeys& listed, const std::vector<int64_t>& taken, const OldLog& old,
                            std::vector<int64_t>& paired) {
    std::vector<int64_t> unnamed;
    for (int64_t p = 0; p < old.count; ++p)
        if (old.listed[p] && !old.used[p]) unnamed.push_back(p);
    if (unnamed.empty()) return 0;
    const LogKeys left(old, std::move(unnamed));
    const JoinedKeys all(listed, left);
    const KeyOrder order(all);
    paired.clear();
    for (uint32_t i : order.Order()) {
        const int64_t at = i < taken.size() ? taken[i] : left.Position(i - taken.size());
        if (at >= 0) paired.push_back(at);
    }
    return static_cast<int64_t>(left.Count());
}

// Step 4: the records put in the new order where they stand, so the log is not held
// twice, and the ones not taken cut off: they become the list's rows.
void PutInOrder(const std::vector<int64_t>& paired, OldLog& old) {
    // source[d]: the record that goes to place d; the records not taken fill the places after.
    std::vector<int64_t> source(paired);
    source.reserve(static_cast<size_t>(old.count));
    for (int64_t p : paired) old.used[p] = true;
    for (int64_t p = 0; p < old.count; ++p)
        if (!old.used[p]) source.push_back(p);
    std::vector<bool> placed(source.size());
    std::array<char16_t, LOG_RECORD_CHARS> held;
    const auto record = [&](size_t at) { return old.units.data() + at * LOG_RECORD_CHARS; };
    for (size_t start = 0; start < source.size(); ++start) {
        if (placed[start] || source[start] == static_cast<int64_t>(start)) continue;
        std::copy_n(record(start), LOG_RECORD_CHARS, held.data());
        for (size_t d = start;;) {
            placed[d] = true;
            const size_t s = static_cast<size_t>(source[d]);
            // The record a few steps further along the cycle is fetched while this one moves.
            size_t ahead = s;
            for (int step = 0; step < 4 && ahead != start; ++step) ahead = static_cast<size_t>(source[ahead]);
            FetchUnits(record(ahead), LOG_RECORD_CHARS);
            if (s == start) {
                std::copy(held.begin(), held.end(), record(d));
                break;
            }
            std::copy_n(record(s), LOG_RECORD_CHARS, record(d));
            d = s;
        }
    }
    old.units.resize(paired.size() * LOG_RECORD_CHARS);  // kept in place: a copy would hold the log twice
}

// Step 5: the new log from those records, each with its odometer zero-filled, written in
// blocks, and the figures, pictures and added types they give.
bool WriteNewLog(std::u16string& records, TypeFactsCache& types, const RewriteUnits& units,
                 std::vector<uint8_t>& images, LogRewriteResult& result) {
    constexpr size_t kBlock = 4096 * LOG_RECORD_CHARS;
    LogReplacement& next = result.replacement;
    Figures figures(units);
    const size_t count = records.size() / LOG_RECORD_CHARS;
    images.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char16_t* at = records.data() + i * LOG_RECORD_CHARS;
        ZeroFillLogOdometer(std::span<char16_t, LOG_RECORD_CHARS>(at, LOG_RECORD_CHARS));
        const std::u16string_view record(at, LOG_RECORD_CHARS);
        const TypeFacts& facts = types.Of(LogFieldOf(record, LogField::EntryType));
        figures.Add(record, facts);
        images.push_back(static_cast<uint8_t>(facts.image));
    }
    for (size_t from = 0; from < records.size(); from += kBlock) {
        if (!next.WriteRecords(std::u16string_view(records).substr(from, kBlock)))
            return Fail(result, RewriteFailure::WriteTemporary, next.Error());
    }
    if (!next.Finish()) return Fail(result, RewriteFailure::WriteTemporary, next.Error());
    figures.Finish();
    result.figures = figures.out;
    return true;
}

LogRewriteResult Rewrite(std::u16string_view label, const ListedKeys& listed, const COdometerItem& vehicle,
                         const std::vector<std::u16string>& addedTypes, const RewriteUnits& units,
                         const RewriteOptions& options) {
    LogRewriteResult result;
    result.addedTypes = addedTypes;
    OldLog old;
    if (!ReadOldLog(label, options, old, result)) return result;
    std::vector<int64_t> taken;
    std::vector<int64_t> paired = PairRows(listed, old, taken, options.progress);
    result.recordsCarried = CarryUnnamedRecords(listed, taken, old, paired);
    taken = {};
    PutInOrder(paired, old);
    paired = {};
    TypeFactsCache types(vehicle, result.addedTypes);
    std::vector<uint8_t> images;
    if (!WriteNewLog(old.units, types, units, images, result)) return result;
    result.rows = HistoryTable::OfWholeLog(std::move(old.units), std::move(images));
    if (options.commit && !CommitRewrittenLog(result)) return result;
    if (options.progress) options.progress(0, static_cast<int64_t>(listed.Count()));
    return result;
}

}  // namespace

std::u16string HistorySortKey(const HistoryRow& row) {
    // "%s %s %s" of the three texts, joined by hand: a long log has many keys to build.
    const std::u16string_view mileage = row.Text(kMileage);
    const std::u16string_view date = row.Text(kDate);
    const std::u16string_view type = row.Text(kEntryType);
    std::u16string key;
    key.reserve(mileage.size() + date.size() + type.size() + 2);
    key.append(mileage).append(1, u' ').append(date).append(1, u' ').append(type);
    return key;
}

bool SortKeyLess(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const char16_t x = platform::FoldCase(a[i]), y = platform::FoldCase(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

LogRewriteResult RewriteVehicleLog(std::u16string_view label, const std::vector<HistoryRow>& listed,
                                   const COdometerItem& vehicle, const std::vector<std::u16string>& addedTypes,
                                   const RewriteUnits& units, const RewriteProgress& progress) {
    RewriteOptions options;
    options.progress = progress;
    return RewriteVehicleLog(label, listed, vehicle, addedTypes, units, options);
}

LogRewriteResult RewriteVehicleLog(std::u16string_view label, const std::vector<HistoryRow>& listed,
                                   const COdometerItem& vehicle, const std::vector<std::u16string>& addedTypes,
                                   const RewriteUnits& units, const RewriteOptions& options) {
    return Rewrite(label, RowKeys(listed), vehicle, addedTypes, units, options);
}

LogRewriteResult RewriteVehicleLog(std::u16string_view label, const HistoryTable& listed, const COdometerItem& vehicle,
                                   const std::vector<std::u16string>& addedTypes, const RewriteUnits& units,
                                   const RewriteOptions& options) {
    return Rewrite(label, TableKeys(listed), vehicle, addedTypes, units, options);
}

bool CommitRewrittenLog(LogRewriteResult& result) {
    LogReplacement& next = result.replacement;
    if (next.Commit()) return true;
    const bool keep = next.Failed() == LogReplacement::Step::KeepPrevious;
    return Fail(result, keep ? RewriteFailure::KeepPrevious : RewriteFailure::ReplaceLog, next.Error());
}

std::u16string RewriteFailureMessage(const LogRewriteResult& result) {
    switch (result.failure) {
    case RewriteFailure::None:
    case RewriteFailure::AddedRecords: return {};
    case RewriteFailure::OpenLog:
    case RewriteFailure::KeepPrevious: return platform::Format(u"ERROR 300!, %s", result.error.Description());
    case RewriteFailure::CreateTemporary:
    case RewriteFailure::WriteTemporary:
    case RewriteFailure::ReplaceLog: return platform::Format(u"ERROR 301!, %s", result.error.Description());
    }
    return {};
}

void ApplyRewriteFigures(const RewriteFigures& f, COdometerItem& v) {
    v.CurrentEconomy = f.currentEconomy;
    if (f.hasAverageEconomy) v.AverageEconomy = f.averageEconomy;
    if (f.hasOilChange) {
        v.OilChangeOdometer = f.oilChangeOdometer;
        v.OilChangeDate = f.oilChangeDate;
    }
    if (f.hasTransService) {
        v.TransServiceOdometer = f.transServiceOdometer;
        v.TransServiceDate = f.transServiceDate;
    }
    for (size_t k = 0; k < 5; ++k) {
        if (!f.hasCustom[k]) continue;
        v.CustomOdometer[k] = f.customOdometer[k];
        v.CustomDate[k] = f.customDate[k];
    }
}
