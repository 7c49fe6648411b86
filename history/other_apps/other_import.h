// The import of another program's export into a vehicle's log, without any window: the
// file is read twice as a stream (memory stays bounded whatever its size). The first
// pass finds the format, the vehicles in the file and what its values settle (decimal
// mark, day order); what the file leaves open and the options do not settle is returned
// as an open choice, never guessed. The second pass turns each row into the record the
// log's one builder makes, counts fill-ups, services, partial and missed fill-ups and
// duplicates of the log's entries, and lists the lines it skips with their reasons.
//
//   ImportOptions options;  options.distance = 1;               // what the user said
//   OtherImport r = ReadOtherExport(OpenFile(path), options, g_nDistanceUnit, &keysOfLog,
//                                   [&](std::u16string_view record) { records += record; });
//   if (!r.error.empty()) ...;  if (!r.open.empty()) ...;       // nothing was handed on
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "history/other_apps/formats.h"
#include "history/other_apps/import_values.h"

namespace other_apps {

struct ImportOptions {
    std::optional<Format> format;
    std::string vehicle;
    std::optional<int> distance;  // 0 miles, 1 kilometres
    std::optional<int> volume;    // 0 US gallons, 1 imperial gallons, 2 litres
    std::optional<DecimalMark> decimal;
    std::optional<DateOrder> dates;
    std::vector<std::pair<std::string, std::string>> map;  // FIELD=COLUMN
};

// A choice the file leaves open: the option that settles it and what it asks.
struct OpenChoice {
    std::string option;  // "--distance", "--volume", "--decimal", "--dates", "--vehicle"
    std::string question;
};

struct SkippedLine {
    int64_t line = 0;
    std::string reason;
};

inline constexpr size_t kMaxSkippedListed = 1000;

struct OtherImport {
    std::string error;  // the file cannot be imported at all; nothing was handed on
    Format format = Format::Mapped;
    std::string encoding;
    std::vector<std::string> vehicles;  // the vehicles the file names, in order
    std::string vehicle;                // the one imported
    std::vector<OpenChoice> open;
    int64_t fillUps = 0, services = 0;  // rows turned into records (duplicates included)
    int64_t partial = 0, missed = 0;    // fill-ups with those flags
    int64_t duplicates = 0;             // rows whose entry the log holds already
    int64_t added = 0;                  // records handed on
    int64_t skippedCount = 0;
    std::vector<SkippedLine> skipped;     // the first kMaxSkippedListed of them
    std::vector<std::u16string> preview;  // the first records as they will be stored
    bool Ready() const { return error.empty() && open.empty(); }
};

using StreamOpener = std::function<std::unique_ptr<std::istream>()>;
using RecordSink = std::function<void(std::u16string_view record)>;
// Bytes read of the file so far in the second pass.
using ImportProgress = std::function<void(int64_t bytes)>;

// The key by which an entry of the log and an imported one are the same: its day, its
// odometer as stored, its type and its quantity.
std::u16string DuplicateKey(std::u16string_view recordText);

// Reads the file (open() gives a fresh stream from its start, once per pass). `existing`
// holds the DuplicateKey of each live record of the log. `sink` receives each new
// record's 149 code units; `previewRows` of them are also kept in the result.
OtherImport ReadOtherExport(const StreamOpener& open, const ImportOptions& options, int distanceSetting,
                            const std::unordered_set<std::u16string>* existing, const RecordSink& sink,
                            size_t previewRows = 0, const ImportProgress& progress = {});

// The name a service or expense of another program gets in the log: the program's own
// entry type where the names mean the same ("Tire Rotation" is "Rotate Tires"),
// otherwise the name tidied as the repair screen does.
std::u16string ProgramTypeName(std::string_view name);

}  // namespace other_apps
