/*
 * Imports another program's export into log records by reading the stream three times, so `open`
 * must return a fresh stream positioned at the start on each call. The first read detects the
 * format from up to 60 lines, unless options name it. The second read runs a Walker over every row
 * to gather vehicles, decimal-mark and date-order evidence, and whether units are missing; it also
 * fills Declared with what the file states. If a vehicle, unit, mark or order is left open, the
 * result lists the questions and stops. Otherwise the third read converts each row with
 * ConvertRow, counts it, drops duplicates of `existing`, and passes the record to the sink and
 * preview.
 */
#include "history/other_apps/other_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <unordered_map>

#include "history/other_apps/csv_row.h"
#include "history/other_apps/text_lines.h"
#include "log/entry_types.h"
#include "log/fill_flags.h"
#include "log/fuel_economy.h"
#include "log/log_record.h"
#include "platform/fixed_text.h"
#include "platform/text.h"

namespace other_apps {

namespace {

// A quoted field may hold line ends; a row is not joined over more lines than this, so a
// stray quote cannot make the rest of the file one row.
constexpr int kMaxRowLines = 50;

// What the file itself declares, beside its rows.
struct Declared {
    // Set from a date picture in a Metadata or Vehicle row, or forced to Dmy for Spritmonitor; a
    // declared order outweighs the DateEvidence of the rows.
    std::optional<DateOrder> dates;
    std::optional<int> distance;  // 0 miles, 1 kilometres
    std::optional<int> volume;    // 0 gallons, 1 imperial gallons, 2 litres
    // Set only for Motrix; when present it replaces NumberEvidence::Decide.
    std::optional<DecimalMark> decimal;
    std::string vehicle;                            // a file of one vehicle that names it
    // Filled from Categories rows and read by CostTypeName when a row has a category number but no
    // type text.
    std::map<std::string, std::string> categories;  // Fuelio: cost category number to name
};

// A view of the current row: `columns` and `fields` point into the Walker's members, so a Row is
// valid only inside the row() callback, and the next row's split overwrites it.
struct Row {
    SectionKind kind = SectionKind::Ignored;
    const Columns* columns = nullptr;
    const CsvRow* fields = nullptr;
    int64_t line = 0;
    std::optional<int> headerDistance, headerVolume;  // the units the header's names carry
    // A field with no column, or whose column lies past the end of a short row, reads as an empty
    // text, so callers treat missing and blank alike.
    std::string_view Get(Field f) const {
        const int at = (*columns)[f];
        return at >= 0 && static_cast<size_t>(at) < fields->size() ? (*fields)[static_cast<size_t>(at)]
                                                                   : std::string_view();
    }
};

// Walks the sections, headers and rows of a file of one format.
class Walker {
public:
    // A single-section format starts inside its one section and takes its first non-blank line as
    // the header; a sectioned format ignores everything until a title line.
    Walker(Format format, const ImportOptions& options) : m_format(format), m_options(options) {
        if (!HasSections(format)) m_kind = SingleSection(format), m_expectHeader = true;
    }

    // Calls row() for each data row and bad() for each line that cannot be read; false
    // (with the reason) when the header is unusable.
    template <class OnRow, class OnBad>
    bool Run(TextLines& lines, Declared& declared, std::string& error, OnRow&& row, OnBad&& bad) {
        TextLine line;
        std::string joined;
        while (lines.Next(line)) {
            // Too-long and NUL lines are reported and skipped before any other test, so they can
            // never become a title or a header.
            if (line.tooLong) {
                bad(line.number, "longer than 1 MB");
                continue;
            }
            if (line.hasNul) {
                bad(line.number, "holds a NUL byte");
                continue;
            }
            if (HasSections(m_format)) {
                // A title switches the section and arms the header, so the next non-blank line is
                // read as that section's header.
                if (const std::optional<SectionKind> title = SectionTitle(m_format, line.text)) {
                    m_kind = *title;
                    m_expectHeader = true;
                    continue;
                }
            }
            if (TrimBlanks(line.text).empty()) continue;
            // An ignored section still has its header consumed (the armed header passes here), and
            // its rows are then dropped further down.
            if (m_kind == SectionKind::Ignored && !m_expectHeader) continue;
            if (m_expectHeader) {
                m_expectHeader = false;
                // Sectioned formats always use commas; other formats take the delimiter from their
                // header line, and every row after it uses the same delimiter.
                m_delimiter = HasSections(m_format) ? ',' : FindDelimiter(line.text);
                std::vector<std::string> header;
                SplitCsvRow(line.text, m_delimiter, header);
                if (m_format == Format::Mapped) {
                    // Reset first, because MapColumns fills only the fields the user maps; when it
                    // fails, `error` holds its reason and the whole walk fails.
                    m_columns = Columns();
                    if (!MapColumns(m_options.map, header, m_columns, error)) return false;
                } else {
                    m_columns = MatchColumns(m_format, m_kind, header);
                }
                // The header's unit names are turned into codes once and then copied into each
                // Row.
                m_headerDistance = DistanceUnitCode(m_columns.distanceUnit);
                m_headerVolume = VolumeUnitCode(m_columns.volumeUnit);
                // Only sections whose rows become entries need a date and an odometer; Metadata,
                // Vehicle and Categories headers may lack them.
                if ((m_kind == SectionKind::FillUps || m_kind == SectionKind::Costs || m_kind == SectionKind::Mixed) &&
                    (m_columns[Field::Date] == -1 || m_columns[Field::Odometer] == -1)) {
                    error = "line " + std::to_string(line.number) +
                            ": the header names no date or odometer column; name them with --map";
                    return false;
                }
                continue;
            }
            if (m_kind == SectionKind::Ignored) continue;
            // A quoted field still open at the line's end goes on in the next line.
            const int64_t number = line.number;
            bool complete = m_row.Split(line.text, m_delimiter);
            if (!complete) joined = line.text;
            int extra = 0;
            while (!complete && extra < kMaxRowLines && lines.Next(line)) {
                ++extra;
                joined += '\n';
                joined += line.text;
                complete = m_row.Split(joined, m_delimiter);
            }
            // A quote still open at the end of the file or after 50 extra lines fails the row at
            // its first line; the lines already taken into the join are not read again.
            if (!complete) {
                bad(number, "a quoted field is never closed");
                continue;
            }
            Row r{m_kind, &m_columns, &m_row, number, m_headerDistance, m_headerVolume};
            switch (m_kind) {
            // A Metadata row contributes only the date order of a picture in its Date column.
            case SectionKind::Metadata: {
                if (const auto order = OrderOfPicture(r.Get(Field::Date)); order != DateOrder::Unknown)
                    declared.dates = order;
                break;
            }
            case SectionKind::Vehicle: {
                // Each Vehicle row overwrites these values, so the last such row wins.
                declared.vehicle = r.Get(Field::Vehicle);
                // Fuelio's codes: distance 0 km, 1 miles; fuel 0 litres, 1 US gallons, 2 imperial gallons.
                const std::string_view dist = TrimBlanks(r.Get(Field::DistanceUnit));
                // The code is turned into this importer's convention: 1 kilometres, 0 miles.
                if (dist == "0") declared.distance = 1;
                if (dist == "1") declared.distance = 0;
                const std::string_view fuel = TrimBlanks(r.Get(Field::VolumeUnit));
                // Fuel codes become 2 litres, 0 US gallons, 1 imperial gallons.
                if (fuel == "0") declared.volume = 2;
                if (fuel == "1") declared.volume = 0;
                if (fuel == "2") declared.volume = 1;
                if (const auto order = OrderOfPicture(r.Get(Field::Date)); order != DateOrder::Unknown)
                    declared.dates = order;
                break;
            }
            case SectionKind::Categories:
                // The key is the trimmed category number and the value is the Type column; a
                // repeated number replaces the earlier name.
                declared.categories[std::string(TrimBlanks(r.Get(Field::Category)))] = r.Get(Field::Type);
                break;
            // Rows of the FillUps, Costs and Mixed sections reach the callback; Ignored rows never
            // get this far.
            default: row(r); break;
            }
        }
        return true;
    }

private:
    Format m_format;
    const ImportOptions& m_options;
    SectionKind m_kind = SectionKind::Ignored;
    bool m_expectHeader = false;
    char m_delimiter = ',';
    Columns m_columns;
    std::optional<int> m_headerDistance, m_headerVolume;
    CsvRow m_row;
};

// A Mixed row is a fill-up when its Type column exists and is non-blank and equals "fuel" in any
// case; without a type it is a fill-up when Volume is non-blank. So type "Service" with volume 5
// is a cost, while a blank type with volume 40 is a fill-up.
bool IsFillRow(const Row& r) {
    if (r.kind == SectionKind::FillUps) return true;
    if (r.kind != SectionKind::Mixed) return false;
    const std::string_view type = TrimBlanks(r.Get(Field::Type));
    if (r.columns->at[static_cast<size_t>(Field::Type)] >= 0 && !type.empty()) return LowerAscii(type) == "fuel";
    return !TrimBlanks(r.Get(Field::Volume)).empty();
}

// The order of sources is the row's own unit cell, then the header name's unit, then the file's
// declaration, then the options; the survey passes default options to learn what the file settles
// by itself.
std::optional<int> RowDistanceUnit(const Row& r, const Declared& declared, const ImportOptions& options) {
    if (const auto code = DistanceUnitCode(r.Get(Field::DistanceUnit))) return code;
    if (r.headerDistance) return r.headerDistance;
    if (declared.distance) return declared.distance;
    return options.distance;
}

std::optional<int> RowVolumeUnit(const Row& r, const Declared& declared, const ImportOptions& options) {
    if (const auto code = VolumeUnitCode(r.Get(Field::VolumeUnit))) return code;
    if (r.headerVolume) return r.headerVolume;
    if (declared.volume) return declared.volume;
    return options.volume;
}

// Formats without a vehicle column, such as Fuelio's backup, take the name declared in their
// Vehicle section.
std::string_view RowVehicle(const Row& r, const Declared& declared) {
    if ((*r.columns)[Field::Vehicle] >= 0) return TrimBlanks(r.Get(Field::Vehicle));
    return declared.vehicle;
}

// What the first pass learns.
struct Survey {
    // Distinct names in the order they first appear, capped at 1000 names.
    std::vector<std::string> vehicles;
    NumberEvidence numbers;
    DateEvidence dates;
    // Set when a considered row has a non-zero odometer, or is a fill-up, and neither the row nor
    // the file gives its unit.
    bool needsDistance = false, needsVolume = false;
};

// Shows at most the first 40 bytes of a value in a message, in single quotes, with "..." when it
// is longer.
std::string Quote(std::string_view text) {
    std::string out = "'";
    out += text.substr(0, 40);
    if (text.size() > 40) out += "...";
    return out + "'";
}

// A day of the file: its moment, and the local day of that moment as the log's reader
// will see it.
struct Day {
    // Empty when MomentOf cannot turn the day into a time; `local` is then left unset.
    std::optional<std::time_t> moment;
    platform::CalendarTime local;
};

// Before the second read, decimal and dates are set from the options or the file's evidence; the
// other members are buffers reused from row to row.
struct Choices {
    DecimalMark decimal = DecimalMark::Dot;
    DateOrder dates = DateOrder::Unknown;
    // Each day met so far: a file names the same days over and over, and each conversion
    // asks the C library for the zone again.
    std::unordered_map<int, Day> days;
    const Day& DayOf(const platform::CalendarTime& day) {
        // The key is the day written as a number: 2024-03-10 gives 20240310. References into an
        // unordered_map survive later inserts, so an Entry's `day` pointer stays valid.
        const int key = (day.year * 100 + day.month) * 100 + day.day;
        auto known = days.find(key);
        if (known == days.end()) {
            Day d{platform::MomentOf(day), {}};
            if (d.moment) d.local = platform::LocalCalendar(*d.moment);
            known = days.emplace(key, d).first;
        }
        return known->second;
    }
    // Kept from row to row, so a row's record and key cost no allocation.
    CLogRecord record;
    // Holds the serialized record that Entry::record views, so an Entry lasts only until the next
    // ConvertRow.
    std::u16string text;
    StoredLogRecord stored;
    std::u16string key;
};

// A converted row. It borrows from Choices and is consumed inside the same callback.
struct Entry {
    std::u16string_view record;  // in Choices::text
    const platform::CalendarTime* day = nullptr;
    bool fill = false;
    FillFlags flags;
};

std::u16string Wide(std::string_view utf8) { return platform::FromUtf8(utf8); }

// The same into `out`, reusing its room: most texts are ASCII and widen as they stand.
void AssignWide(std::u16string& out, std::string_view utf8) {
    // Pure ASCII is widened one byte to one char16_t; any other text goes through FromUtf8.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        out.assign(utf8.begin(), utf8.end());
    else out = platform::FromUtf8(utf8);
}

// The duplicate key of a record whose moment falls on the local day `day`:
// "YYYYMMDD|odometer|type|quantity", the numbers as "%.1f" and "%.2f" write them.
void AssignDuplicateKey(std::u16string& key, const StoredLogRecord& r, const platform::CalendarTime& day) {
    // Built in place and assigned once: the two numbers, the type and the day fit.
    char digits[platform::kFixedTextRoom];
    char16_t units[2 * platform::kFixedTextRoom + 32];
    char16_t* to = units;
    const auto put = [&](const char* end) { to = std::copy(static_cast<const char*>(digits), end, to); };
    // A live record's day lies between 1970 and 2286: four digits of year.
    const int date = (day.year * 100 + day.month) * 100 + day.day;
    put(std::to_chars(digits, std::end(digits), date).ptr);
    *to++ = u'|';
    put(platform::FormatFixed(digits, r.odometer, 1));
    *to++ = u'|';
    std::u16string_view type = r.EntryType();
    while (!type.empty() && type.back() == u' ') type.remove_suffix(1);
    to = std::copy(type.begin(), type.end(), to);
    *to++ = u'|';
    put(platform::FormatFixed(digits, r.qty, 2));
    key.assign(units, to);
}

// There are only two codes, so any unit other than the setting is the other one: a reading in
// miles (0) under a kilometre setting is multiplied by kKilometresPerMile.
double InSettingUnit(double distance, int from, int setting) {
    if (from == setting) return distance;
    return from == 0 ? distance * economy::kKilometresPerMile : distance * economy::kMilesPerKilometre;
}

std::string CostTypeName(const Row& r, const Declared& declared, std::string& extraNote) {
    std::string_view sub = TrimBlanks(r.Get(Field::SubType));
    if (!sub.empty()) {
        // aCar joins the services of one visit with commas: the first that the program
        // knows names the entry, the others go into its comments.
        std::string_view first;
        std::string known;
        // The loop splits on every comma, including an empty part after a trailing one. The first
        // part found in ProgramTypeName's table (its name differs from plain normalizing) names
        // the entry. "Wipers, Oil change" gives "Oil change"; with no part found, the first part
        // is used.
        for (size_t start = 0; start <= sub.size();) {
            const size_t end = std::min(sub.find(',', start), sub.size());
            const std::string_view part = TrimBlanks(sub.substr(start, end - start));
            if (first.empty()) first = part;
            if (known.empty() && !part.empty() && ProgramTypeName(part) != NormalizeTypeName(Wide(part))) known = part;
            start = end + 1;
        }
        // The whole list goes into the comments only when it names more than one service.
        if (sub.find(',') != std::string_view::npos) extraNote = sub;
        return std::string(known.empty() ? first : known);
    }
    std::string_view type = TrimBlanks(r.Get(Field::Type));
    // Fuelio rows give a category number that Declared::categories turns into a name.
    if (type.empty() && (*r.columns)[Field::Category] >= 0) {
        const auto found = declared.categories.find(std::string(TrimBlanks(r.Get(Field::Category))));
        if (found != declared.categories.end()) type = found->second;
    }
    return std::string(type);
}

// One row as an entry, or the reason it cannot be one.
std::optional<Entry> ConvertRow(const Row& r, const Declared& declared, const ImportOptions& options, Choices& choices,
                                int distanceSetting, std::string& reason) {
    const std::string_view dateText = r.Get(Field::Date);
    const std::optional<platform::CalendarTime> day = ReadDay(dateText, choices.dates);
    const Day* known = day ? &choices.DayOf(*day) : nullptr;
    const std::optional<std::time_t> moment = known ? known->moment : std::nullopt;
    // Fails when ReadDay cannot read the text in the chosen order, when the day has no moment, or
    // when IsStorableLogDate rejects that moment.
    if (!moment || !IsStorableLogDate(*moment)) {
        reason = "the date " + Quote(dateText) + " cannot be read";
        return std::nullopt;
    }
    // A service may come without a reading (the repair screen stores 0 then); a fill-up
    // without one cannot be placed among the others.
    const std::string_view odometerText = TrimBlanks(r.Get(Field::Odometer));
    // A blank odometer counts as 0 only for a cost; a fill-up with a blank one fails, because
    // ReadAmount finds no number in an empty text. Negative readings fail too.
    std::optional<double> odometer =
        odometerText.empty() && !IsFillRow(r) ? std::optional<double>(0) : ReadAmount(odometerText, choices.decimal);
    if (!odometer || *odometer < 0) {
        reason = "the odometer " + Quote(odometerText) + " cannot be read";
        return std::nullopt;
    }
    // Only a non-zero reading needs a unit, the same test the survey uses to decide whether to ask
    // for --distance.
    if (*odometer > 0) {
        const std::optional<int> unit = RowDistanceUnit(r, declared, options);
        if (!unit) {
            reason = "no distance unit (give --distance)";
            return std::nullopt;
        }
        odometer = InSettingUnit(*odometer, *unit, distanceSetting);
    }
    // A blank cell reads as 0, so a missing price column gives 0, while an unreadable one gives
    // none.
    auto amount = [&](Field f) -> std::optional<double> {
        const std::string_view text = TrimBlanks(r.Get(f));
        if (text.empty()) return 0.0;
        return ReadAmount(text, choices.decimal);
    };
    const std::optional<double> total = amount(Field::Total);
    const std::optional<double> unitPrice = amount(Field::UnitPrice);
    std::string_view notes = TrimBlanks(r.Get(Field::Notes));
    std::string extraNote;  // services of one visit beyond the first

    Entry entry;
    entry.day = &known->local;
    CLogRecord& record = choices.record;
    record.Date = *moment;
    record.Odometer = *odometer;
    // A fill-up must pass every test below, in order: not electric, not marked invalid, a positive
    // volume, a volume unit, and readable prices.
    if (IsFillRow(r)) {
        if (IsElectric(r.Get(Field::FuelKind))) {
            reason = "an electric charge is no fill-up of litres or gallons";
            return std::nullopt;
        }
        const std::string_view fillType = TrimBlanks(r.Get(Field::FillType));
        // Spritmonitor's fill type 0 marks an invalid fill-up.
        if (fillType == "0") {
            reason = "the fill-up is marked invalid";
            return std::nullopt;
        }
        const std::optional<double> volume = amount(Field::Volume);
        // A positive volume also keeps the division in the price below defined.
        if (!volume || *volume <= 0) {
            reason = "the fuel quantity " + Quote(r.Get(Field::Volume)) + " is no quantity";
            return std::nullopt;
        }
        const std::optional<int> measure = RowVolumeUnit(r, declared, options);
        if (!measure) {
            reason = "no volume unit (give --volume)";
            return std::nullopt;
        }
        // A negative code is a unit no fill-up can hold, such as kWh.
        if (*measure < 0) {
            reason = "the unit " + Quote(r.Get(Field::VolumeUnit)) + " is no volume of litres or gallons";
            return std::nullopt;
        }
        if (!unitPrice || !total) {
            reason =
                "the price " + Quote(!unitPrice ? r.Get(Field::UnitPrice) : r.Get(Field::Total)) + " cannot be read";
            return std::nullopt;
        }
        entry.fill = true;
        // A fill-up is partial when Partial reads true, when Full reads false (an absent or blank
        // Full counts as full), or when Spritmonitor's fill type is 2.
        entry.flags.partial = FlagValue(r.Get(Field::Partial)).value_or(false) ||
                              !FlagValue(r.Get(Field::Full)).value_or(true) || fillType == "2";
        entry.flags.missed = FlagValue(r.Get(Field::Missed)).value_or(false);
        record.EntryType = entry_types::kFuel;
        record.Qty = *volume;
        // When no unit price is given it is derived: a total of 50 for a volume of 40 gives 1.25.
        record.Price = *unitPrice > 0 ? *unitPrice : *total / *volume;
        record.Measure = *measure;
        // The Invoice column's text is kept when there is one, otherwise the flags are encoded
        // into the invoice; the flags are then read back from the invoice, so the stored record
        // decides them.
        if ((*r.columns)[Field::Invoice] >= 0) AssignWide(record.Invoice, TrimBlanks(r.Get(Field::Invoice)));
        else record.Invoice = FillFlagsInvoice(entry.flags);
        entry.flags = FillFlagsOf(record.Invoice);
    } else {
        if (FlagValue(r.Get(Field::Income)).value_or(false)) {
            reason = "an income is no expense";
            return std::nullopt;
        }
        if (FlagValue(r.Get(Field::Template)).value_or(false)) {
            reason = "a template, not an entry";
            return std::nullopt;
        }
        // A format with a Total column takes its cost from it; otherwise the unit-price column
        // stands for the cost, and either one reads as 0 when blank.
        const std::optional<double> cost = (*r.columns)[Field::Total] >= 0 ? total : unitPrice;
        if (!cost) {
            reason = "the cost " + Quote(r.Get(Field::Total)) + " cannot be read";
            return std::nullopt;
        }
        const std::string name = CostTypeName(r, declared, extraNote);
        // The extra services come first in the comments and the row's own notes follow after "; ".
        if (!extraNote.empty()) {
            if (!notes.empty()) extraNote += "; " + std::string(notes);
            notes = extraNote;
        }
        // A cost with no type name becomes a generic expense.
        record.EntryType = name.empty() ? std::u16string(entry_types::kExpense) : ProgramTypeName(name);
        record.Qty = 0;
        record.Price = *cost;
        AssignWide(record.Invoice, TrimBlanks(r.Get(Field::Invoice)));
        record.Measure = 0;  // as the repair screen writes a service
    }
    AssignWide(record.Comments, notes);
    // The record is serialized afresh into the reused buffer for each row.
    choices.text.clear();
    AppendLogRecord(choices.text, record, true);
    entry.record = choices.text;
    return entry;
}

// Every skipped row is counted, but only the first kMaxSkippedListed are listed with their
// reasons.
void AddSkipped(OtherImport& result, int64_t line, std::string reason) {
    ++result.skippedCount;
    if (result.skipped.size() < kMaxSkippedListed) result.skipped.push_back({line, std::move(reason)});
}

}  // namespace

std::u16string ProgramTypeName(std::string_view name) {
    struct Known {
        std::string_view name;
        std::u16string_view type;
    };
    // Names other programs give the services that feed the program's reminders.
    static constexpr std::array<Known, 16> kKnown = {{
        {"oil change", entry_types::kOilChange},
        {"oil & filter change", entry_types::kOilChange},
        {"oil and filter change", entry_types::kOilChange},
        {"engine oil", entry_types::kOilChange},
        {"oil", entry_types::kOilChange},
        {"tire rotation", entry_types::kRotateTires},
        {"tyre rotation", entry_types::kRotateTires},
        {"rotate tires", entry_types::kRotateTires},
        {"rotate tyres", entry_types::kRotateTires},
        {"tires rotation", entry_types::kRotateTires},
        {"tune-up", entry_types::kTuneUp},
        {"tune up", entry_types::kTuneUp},
        {"tuneup", entry_types::kTuneUp},
        {"transmission fluid", entry_types::kServiceTransChoice},
        {"transmission service", entry_types::kServiceTransChoice},
        {"service trans.", entry_types::kServiceTransChoice},
    }};
    // Names match only whole, after trimming and folding ASCII case: " Oil Change " matches "oil
    // change", but "oil change + filter" does not.
    const std::string key = LowerAscii(TrimBlanks(name));
    for (const Known& k : kKnown)
        if (key == k.name) return std::u16string(k.type);
    return NormalizeTypeName(Wide(TrimBlanks(name)));
}

// Existing records get their key from the local calendar day of their stored moment, the same day
// ConvertRow gives an imported row, so equal entries give equal keys.
std::u16string DuplicateKey(std::u16string_view record) {
    const StoredLogRecord r = ParseLogRecord(record);
    std::u16string key;
    AssignDuplicateKey(key, r, platform::LocalCalendar(r.seconds));
    return key;
}

OtherImport ReadOtherExport(const StreamOpener& open, const ImportOptions& options, int distanceSetting,
                            const std::unordered_set<std::u16string>* existing, const RecordSink& sink,
                            size_t previewRows, const ImportProgress& progress) {
    OtherImport result;
    // First pass: the format, the vehicles, the evidence of the values.
    std::unique_ptr<std::istream> in = open();
    // This is the first of three calls to `open`.
    if (!in || !*in) {
        result.error = "the file cannot be read";
        return result;
    }
    Declared declared;
    Survey survey;
    {
        TextLines lines(*in);
        result.encoding = EncodingName(lines.Encoding());
        // A file of NUL bytes is refused before any format is looked for.
        if (lines.NotText()) {
            result.error = "the file holds NUL bytes and is no text file";
            return result;
        }
        std::vector<std::string> head;
        TextLine line;
        // Detection looks at the first lines; they are read again from the start below.
        while (head.size() < 60 && lines.Next(line)) head.emplace_back(line.text);
        std::string refusal;
        const std::optional<Format> found =
            options.format ? options.format : DetectFormat(head, !options.map.empty(), refusal);
        if (!found) {
            result.error = !refusal.empty() ? refusal : "the format of the file is not known: " + WhatWasLookedFor();
            return result;
        }
        result.format = *found;
    }
    // These declarations come before the walks so they outweigh the evidence of the rows.
    if (result.format == Format::Motrix) declared.decimal = DecimalMark::Dot;  // printed by the C library
    if (result.format == Format::SpritmonitorFuel || result.format == Format::SpritmonitorCosts)
        declared.dates = DateOrder::Dmy;  // DD.MM.YYYY
    in = open();
    {
        TextLines lines(*in);
        Walker walker(result.format, options);
        // The survey walk ignores unreadable lines, which the third read reports, but a header it
        // cannot use ends the import with that error.
        const bool ok = walker.Run(
            lines, declared, result.error,
            [&](const Row& r) {
                const std::string_view vehicle = RowVehicle(r, declared);
                // Every vehicle is listed before the filter, so the chosen name can be checked
                // against them all.
                if (!vehicle.empty() && survey.vehicles.size() < 1000 &&
                    std::find(survey.vehicles.begin(), survey.vehicles.end(), vehicle) == survey.vehicles.end())
                    survey.vehicles.emplace_back(vehicle);
                // Rows of another vehicle add no evidence and raise no question; rows that name no
                // vehicle always count.
                if (!options.vehicle.empty() && !vehicle.empty() && vehicle != options.vehicle) return;
                for (Field f : {Field::Odometer, Field::Volume, Field::UnitPrice, Field::Total})
                    survey.numbers.Look(r.Get(f));
                survey.dates.Look(r.Get(Field::Date));
                const std::string_view odometer = TrimBlanks(r.Get(Field::Odometer));
                if (!odometer.empty() && odometer != "0" && !RowDistanceUnit(r, declared, {}))
                    survey.needsDistance = true;
                if (IsFillRow(r) && !RowVolumeUnit(r, declared, {})) survey.needsVolume = true;
            },
            [](int64_t, const char*) {});
        if (!ok) return result;
    }
    // A file that names its vehicle only in a Vehicle section gets that one name.
    if (survey.vehicles.empty() && !declared.vehicle.empty()) survey.vehicles.push_back(declared.vehicle);
    result.vehicles = survey.vehicles;

    // What the file leaves open and the options do not settle.
    Choices choices;
    // A named vehicle must appear in the file; with several and none named, the user is asked; a
    // single vehicle is taken as given.
    if (!options.vehicle.empty()) {
        if (std::find(result.vehicles.begin(), result.vehicles.end(), options.vehicle) == result.vehicles.end()) {
            result.error = "the file holds no vehicle '" + options.vehicle + "'";
            return result;
        }
        result.vehicle = options.vehicle;
    } else if (result.vehicles.size() > 1) {
        std::string names;
        for (const std::string& v : result.vehicles) names += (names.empty() ? "" : ", ") + v;
        result.open.push_back({"--vehicle", "the file holds several vehicles (" + names + "): which one?"});
    } else if (!result.vehicles.empty()) {
        result.vehicle = result.vehicles.front();
    }
    if (survey.needsDistance && !options.distance)
        result.open.push_back({"--distance", "the file does not say whether its odometers are in km or mi"});
    if (survey.needsVolume && !options.volume)
        result.open.push_back({"--volume", "the file does not say whether its fuel is in l, gal or impgal"});
    // An explicit option outweighs the file's declaration, and the declaration outweighs the
    // evidence of the values.
    const DecimalMark decimal = declared.decimal ? *declared.decimal : survey.numbers.Decide();
    if (options.decimal) choices.decimal = *options.decimal;
    else if (decimal != DecimalMark::Unknown) choices.decimal = decimal;
    else
        result.open.push_back({"--decimal", survey.numbers.Contradicts()
                                                ? "the numbers use both . and , as decimal marks: which is it?"
                                                : "the numbers do not show whether . or , is the decimal mark"});
    const DateOrder order = declared.dates ? *declared.dates : survey.dates.Decide();
    if (options.dates) choices.dates = *options.dates;
    else if (order != DateOrder::Unknown) choices.dates = order;
    else
        result.open.push_back({"--dates", survey.dates.Contradicts()
                                              ? "the dates put the day first in some rows and the month in others"
                                              : "the dates do not show whether the day or the month comes first"});
    // Every open question is returned together, and nothing is converted until the caller answers
    // them all.
    if (!result.open.empty()) return result;

    // Second pass: the records.
    in = open();
    // The third read starts again from the first line, so Declared is filled again by the same
    // rows.
    TextLines lines(*in);
    Walker walker(result.format, options);
    int64_t rows = 0;
    walker.Run(
        lines, declared, result.error,
        [&](const Row& r) {
            // Progress is reported once every 1024 rows, as bytes read.
            if (progress && (++rows & 1023) == 0) progress(lines.BytesRead());
            // Only rows with a vehicle column are filtered, and against `result.vehicle`, which
            // may have been picked automatically as the file's only vehicle.
            if (!result.vehicle.empty() && (*r.columns)[Field::Vehicle] >= 0 &&
                TrimBlanks(r.Get(Field::Vehicle)) != result.vehicle)
                return;
            std::string reason;
            const std::optional<Entry> entry = ConvertRow(r, declared, options, choices, distanceSetting, reason);
            if (!entry) {
                AddSkipped(result, r.line, std::move(reason));
                return;
            }
            ++(entry->fill ? result.fillUps : result.services);
            if (entry->flags.partial) ++result.partial;
            if (entry->flags.missed) ++result.missed;
            // A row counts as a duplicate when its key equals the DuplicateKey of a record already
            // in the log.
            if (existing && !existing->empty()) {  // a new vehicle's empty log holds no duplicate
                ParseLogRecordInto(entry->record, choices.stored);
                AssignDuplicateKey(choices.key, choices.stored, *entry->day);
                if (existing->count(choices.key)) {
                    ++result.duplicates;
                    return;
                }
            }
            ++result.added;
            // The preview holds the first `previewRows` added records.
            if (result.preview.size() < previewRows) result.preview.emplace_back(entry->record);
            if (sink) sink(entry->record);
        },
        [&](int64_t line, const char* reason) { AddSkipped(result, line, reason); });
    // A last report covers all the bytes read, even when the row count is not a multiple of 1024.
    if (progress) progress(lines.BytesRead());
    return result;
}

}  // namespace other_apps
