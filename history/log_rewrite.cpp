#include "history/log_rewrite.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <unordered_map>

#include "log/entry_types.h"
#include "log/field_number.h"
#include "log/fuel_economy.h"
#include "log/log_file.h"
#include "platform/text.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace history_column;

double Rounded2(double figure) { return platform::ReadNumber(platform::Format(u"%-2.2f", figure)); }

// The log's records as read: their code units one after another, and what the list
// would show of each.
struct OldLog {
    std::vector<char16_t> units;
    std::vector<bool> listed;
    std::vector<bool> used;
    int64_t count = 0;

    void Add(std::u16string_view text) {
        units.insert(units.end(), text.begin(), text.end());
        listed.push_back(IsListedRecord(text));
    }

    std::u16string_view Record(int64_t position) const {
        return {units.data() + position * LOG_RECORD_CHARS, LOG_RECORD_CHARS};
    }
    std::span<char16_t, LOG_RECORD_CHARS> MutableRecord(int64_t position) {
        return std::span<char16_t, LOG_RECORD_CHARS>(units.data() + position * LOG_RECORD_CHARS, LOG_RECORD_CHARS);
    }
};

// The parts of a row that pair it with a record, joined so that no two differ only in
// where one part ends.
std::u16string PairingKey(std::u16string_view mileage, std::u16string_view date, std::u16string_view type) {
    std::u16string key(mileage);
    key += u'\x1f';
    key += date;
    key += u'\x1f';
    key += type;
    return key;
}

// Whether the record at a row's position is still that row's entry: its type and its
// odometer as shown. The date is not formatted again for the check; a record's date
// changes only through the record editor, after which the list is filled afresh.
bool Agrees(std::u16string_view record, const HistoryRow& row) {
    return LogFieldOf(record, LogField::EntryType) == row.Text(kEntryType) &&
           IsHistoryOdometerText(LogFieldOf(record, LogField::Odometer), row.Text(kMileage));
}

// The records by their pairing key, each list in log order with a cursor past the ones
// taken; built only when a row does not agree with the record at its own position.
class PairingIndex {
public:
    explicit PairingIndex(const OldLog& log) {
        for (int64_t p = 0; p < log.count; ++p) {
            if (!log.listed[p]) continue;
            const std::u16string_view r = log.Record(p);
            m_buckets[PairingKey(HistoryOdometerText(LogFieldOf(r, LogField::Odometer)),
                                 HistoryDateText(LogFieldNumber(r, LogField::Date)),
                                 LogFieldOf(r, LogField::EntryType))]
                .positions.push_back(p);
        }
    }

    // The first record of the row's key that no row has taken; -1 when none is left.
    int64_t Take(const HistoryRow& row, const OldLog& log) {
        auto found = m_buckets.find(PairingKey(row.Text(kMileage), row.Text(kDate), row.Text(kEntryType)));
        if (found == m_buckets.end()) return -1;
        Bucket& b = found->second;
        while (b.next < b.positions.size() && log.used[b.positions[b.next]]) ++b.next;
        return b.next < b.positions.size() ? b.positions[b.next] : -1;
    }

private:
    struct Bucket {
        std::vector<int64_t> positions;
        size_t next = 0;
    };
    std::unordered_map<std::u16string, Bucket> m_buckets;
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

    void Add(std::u16string_view record, std::u16string_view odometer, int image) {
        using namespace entry_types;
        const std::u16string_view type = LogFieldOf(record, LogField::EntryType);
        const double x = ReadFieldNumber(odometer);
        const double date = LogFieldNumber(record, LogField::Date);
        if (const int k = CustomReminderOfImage(image)) {
            out.hasCustom[k - 1] = true;
            out.customOdometer[k - 1] = x;
            out.customDate[k - 1] = date;
        }
        if (TypeAtStart(type, kFuel)) {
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
        // A transmission service is its own service, as the repair screen records it; any
        // other name with "Service" in it counts as an oil change.
        const bool transService = TypeAnywhere(type, kServiceTrans);
        if (transService) {
            out.hasTransService = true;
            out.transServiceOdometer = x;
            out.transServiceDate = date;
        }
        if ((TypeAnywhere(type, kService) && !transService) || TypeAnywhere(type, kOilChange)) {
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

// A row and the record it took, with the row's folded key.
struct Paired {
    const HistoryRow* row;
    int64_t position;
    std::u16string_view key;
};

// Writes a row's sort key folded to one letter case at `to`; returns the end.
char16_t* PutFoldedKey(char16_t* to, const HistoryRow& row) {
    const std::u16string_view parts[] = {row.Text(kMileage), row.Text(kDate), row.Text(kEntryType)};
    for (size_t p = 0; p < std::size(parts); ++p) {
        if (p > 0) *to++ = u' ';
        for (char16_t c : parts[p])
            *to++ = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c < 0x80 ? c : platform::FoldCase(c);
    }
    return to;
}

std::u16string FoldedKey(const HistoryRow& row) {
    std::u16string folded(HistorySortKey(row).size(), u' ');
    PutFoldedKey(folded.data(), row);
    return folded;
}

bool Fail(LogRewriteResult& result, RewriteFailure failure, platform::FileError error) {
    result.failure = failure;
    result.error = error ? error : platform::FileError{platform::FileErrorCode::Io};
    result.rows.clear();
    result.replacement = LogReplacement();  // an unfinished new log is thrown away
    return false;
}

// Step 1: the old log, read once, and the records to add after it; the new log is begun
// once the old one is open, so neither is read or written when the other cannot be.
bool ReadOldLog(std::u16string_view label, const RecordSource& added, OldLog& old, LogRewriteResult& result) {
    platform::File log;
    if (!OpenVehicleLog(label, log, platform::kReadWrite))
        return Fail(result, RewriteFailure::OpenLog, log.LastError());
    LogReplacement& next = result.replacement;
    if (!next.Begin(label)) return Fail(result, RewriteFailure::CreateTemporary, next.Error());
    const int64_t size = log.Size();
    if (size > 0) old.units.reserve(static_cast<size_t>(size / 2));
    LogReader reader(log);
    std::u16string_view text;
    int64_t position;
    while (reader.NextText(text, position)) old.Add(text);
    if (reader.Error()) return Fail(result, RewriteFailure::OpenLog, reader.Error());
    log.Close();
    result.recordsRead = static_cast<int64_t>(old.listed.size());
    if (added && !added([&](std::u16string_view record) {
            if (record.size() == LOG_RECORD_CHARS) old.Add(record);
        }))
        return Fail(result, RewriteFailure::AddedRecords, {});
    old.count = static_cast<int64_t>(old.listed.size());
    old.used.assign(old.listed.size(), false);
    return true;
}

// Step 2: the rows in the order of their keys; equal keys keep the list's order. The keys
// are folded to one letter case first, so that the sort compares plain code units; they
// stand one after another in one buffer, and the sort moves row numbers, not texts.
class SortedRows {
public:
    explicit SortedRows(const std::vector<HistoryRow>& listed) {
        m_ends.reserve(listed.size());
        size_t units = 0;
        for (const HistoryRow& row : listed) {
            units += row.Text(kMileage).size() + row.Text(kDate).size() + row.Text(kEntryType).size() + 2;
            m_ends.push_back(units);
        }
        m_keys.assign(units, u' ');
        char16_t* to = m_keys.data();
        for (const HistoryRow& row : listed) to = PutFoldedKey(to, row);
        m_order.resize(listed.size());
        for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
        std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) { return Key(a) < Key(b); });
    }

    std::u16string_view Key(size_t row) const {
        const size_t from = row == 0 ? 0 : m_ends[row - 1];
        return std::u16string_view(m_keys).substr(from, m_ends[row] - from);
    }
    const std::vector<size_t>& Order() const { return m_order; }

private:
    std::u16string m_keys;
    std::vector<size_t> m_ends;  // where each row's key ends in m_keys
    std::vector<size_t> m_order;
};

// Step 3: each row, in key order, takes its own record, or the first unused one of its key
// when its own no longer agrees with it. A row without a record is left out.
std::vector<Paired> PairRows(const std::vector<HistoryRow>& listed, const SortedRows& sorted, OldLog& old,
                             const RewriteProgress& progress) {
    const int64_t total = static_cast<int64_t>(listed.size());
    const int64_t step = std::max<int64_t>(1, total / 100);
    if (progress) progress(0, total);
    std::unique_ptr<PairingIndex> index;
    std::vector<Paired> paired;
    paired.reserve(listed.size());
    int64_t n = 0;
    for (size_t i : sorted.Order()) {
        const HistoryRow& row = listed[i];
        int64_t at = row.position;
        const bool own = at >= 0 && at < old.count && old.listed[at] && !old.used[at] && Agrees(old.Record(at), row);
        if (!own) {
            if (!index) index = std::make_unique<PairingIndex>(old);
            at = index->Take(row, old);
        }
        if (++n % step == 0 && progress) progress(n, total);
        if (at < 0) continue;
        old.used[at] = true;
        paired.push_back({&row, at, sorted.Key(i)});
    }
    return paired;
}

// Step 4: the records no row took that the list would show are carried over, sorted in by
// their own keys after the listed rows of equal key. The carried rows and their keys live
// in `carried`, which the pairs point into.
struct CarriedRecords {
    std::vector<HistoryRow> rows;
    std::vector<std::u16string> keys;
};

void CarryUnnamedRecords(const OldLog& old, const COdometerItem& vehicle, CarriedRecords& carried,
                         std::vector<Paired>& paired) {
    for (int64_t p = 0; p < old.count; ++p)
        if (old.listed[p] && !old.used[p]) carried.rows.push_back(HistoryRowOf(old.Record(p), p, vehicle));
    if (carried.rows.empty()) return;
    carried.keys.reserve(carried.rows.size());
    std::vector<Paired> unnamed;
    unnamed.reserve(carried.rows.size());
    for (const HistoryRow& row : carried.rows) {
        carried.keys.push_back(FoldedKey(row));
        unnamed.push_back({&row, row.position, carried.keys.back()});
    }
    const auto byKey = [](const Paired& a, const Paired& b) { return a.key < b.key; };
    std::stable_sort(unnamed.begin(), unnamed.end(), byKey);
    std::vector<Paired> merged;
    merged.reserve(paired.size() + unnamed.size());
    std::merge(paired.begin(), paired.end(), unnamed.begin(), unnamed.end(), std::back_inserter(merged), byKey);
    paired.swap(merged);
}

// Step 5: the new log in that order, each record as read with its odometer zero-filled,
// and the rows, figures and added types it gives.
bool WriteNewLog(const std::vector<Paired>& paired, OldLog& old, const COdometerItem& vehicle,
                 const RewriteUnits& units, LogRewriteResult& result) {
    LogReplacement& next = result.replacement;
    Figures figures(units);
    result.rows.reserve(paired.size());
    for (const Paired& p : paired) {
        // In place: each record is taken once.
        const std::u16string_view odometer = ZeroFillLogOdometer(old.MutableRecord(p.position));
        const std::u16string_view record = old.Record(p.position);
        if (!next.WriteRecords(record)) return Fail(result, RewriteFailure::WriteTemporary, next.Error());
        HistoryRow out = HistoryRowOf(record, static_cast<int64_t>(result.rows.size()), vehicle, p.row->Text(kDate));
        figures.Add(record, odometer, out.image);
        AddRewriteEntryType(result.addedTypes, LogFieldOf(record, LogField::EntryType));
        result.rows.push_back(std::move(out));
    }
    if (!next.Finish()) return Fail(result, RewriteFailure::WriteTemporary, next.Error());
    figures.Finish();
    result.figures = figures.out;
    return true;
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
    LogRewriteResult result;
    result.addedTypes = addedTypes;
    OldLog old;
    if (!ReadOldLog(label, options.added, old, result)) return result;
    const SortedRows sorted(listed);
    std::vector<Paired> paired = PairRows(listed, sorted, old, options.progress);
    CarriedRecords carried;
    CarryUnnamedRecords(old, vehicle, carried, paired);
    result.recordsCarried = static_cast<int64_t>(carried.rows.size());
    if (!WriteNewLog(paired, old, vehicle, units, result)) return result;
    if (options.commit && !CommitRewrittenLog(result)) return result;
    if (options.progress) options.progress(0, static_cast<int64_t>(listed.size()));
    return result;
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
