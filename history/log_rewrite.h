// The log rewrite ("Filter Old Data"), without a window: puts the records of the log in
// ascending order of their sort keys (odometer, date, type), drops the emptied and undated
// ones, and derives the vehicle's figures and the added repair types from the new order.
//
//   LogRewriteResult r = RewriteVehicleLog(label, listedRows, vehicle, g_addedRepairTypes, units);
//   if (!r.Ok()) MessageBox(RewriteFailureMessage(r));   // the log is as it was
//   else { ApplyRewriteFigures(r.figures, vehicle); g_addedRepairTypes = r.addedTypes; ... }
//
// The rows of the History list give the order; a record of the log that no row names (the
// list was read in part, or an entry was added since) is carried over all the same, sorted
// in by its own key, so that no entry is lost. The log is read once; the new log is written
// beside it and put in its place whole (LogReplacement), the old one kept as .bak. The
// function changes nothing but files: the caller applies the figures, the added types and
// the rows after a success. A caller with other files to write (the database) can have the
// new log left ready and commit it after them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_rows.h"
#include "log/log_replacement.h"
#include "platform/files.h"

class COdometerItem;

// The units the economy figures are computed in (the settings' codes).
struct RewriteUnits {
    int distance = 0;  // g_nDistanceUnit
    int economy = 0;   // g_nEconomyUnit
    int fuel = 0;      // g_nFuelUnit, for a fill-up stored without a known measure
};

// What the new order says about the vehicle. Each "has" flag tells whether the log gave
// the value; a value the log did not give leaves the record's field as it is.
struct RewriteFigures {
    double currentEconomy = 0;  // always written: 0 without two fill-ups
    bool hasAverageEconomy = false;
    double averageEconomy = 0;
    bool hasOilChange = false;
    double oilChangeOdometer = 0, oilChangeDate = 0;
    bool hasTransService = false;
    double transServiceOdometer = 0, transServiceDate = 0;
    std::array<bool, 5> hasCustom{};
    std::array<double, 5> customOdometer{}, customDate{};
};

enum class RewriteFailure {
    None,
    OpenLog,          // the log cannot be opened or read
    CreateTemporary,  // the .tmp file cannot be created
    WriteTemporary,   // the .tmp file cannot be written or flushed (a full disk)
    KeepPrevious,     // the old log cannot be kept as .bak
    ReplaceLog,       // the new log cannot be put in the log's place
    AddedRecords,     // the records to add could not be had (the caller tells why)
};

struct LogRewriteResult {
    RewriteFailure failure = RewriteFailure::None;
    platform::FileError error;  // the platform's reason for a failure
    HistoryTable rows;          // the list in the new order: the new log's records
    RewriteFigures figures;
    std::vector<std::u16string> addedTypes;  // the working list with the log's new names
    int64_t recordsRead = 0;                 // whole records of the old log, deleted ones included
    int64_t recordsCarried = 0;              // records no row named, carried over all the same
    LogReplacement replacement;              // the new log, when it was left for the caller to commit
    bool Ok() const { return failure == RewriteFailure::None; }
};

// The key a row is ordered by: its Mileage, Date and Entry Type texts joined by single
// spaces ("%s %s %s").
std::u16string HistorySortKey(const HistoryRow& row);
// Ascending text order ignoring letter case; the rewrite sorts stably by it, so rows with
// keys that compare equal keep their order.
bool SortKeyLess(std::u16string_view a, std::u16string_view b);

// Reports progress: done of total keys.
using RewriteProgress = std::function<void(int64_t done, int64_t total)>;
// Hands records over one at a time, each the 149 code units of a record; false when they
// could not all be had.
using RecordSink = std::function<void(std::u16string_view record)>;
using RecordSource = std::function<bool(const RecordSink& put)>;

struct RewriteOptions {
    RewriteProgress progress;
    // Records to take in after the log's own (an import's): the rewrite sorts them in.
    RecordSource added;
    // About how many `added` gives: room for them is made once, where a buffer grown as they
    // come would be copied over and over.
    int64_t addedExpected = 0;
    // False: the new log is left whole beside the old one in the result's replacement, for
    // the caller to commit once its other files are written.
    bool commit = true;
};

// Rewrites the vehicle's log from the rows that the History list shows. Each row names its
// own record by position; a row whose record no longer agrees with it (the log changed
// after the list was filled) takes the first unused record, in log order, whose odometer,
// date and type are the row's, so identical entries keep their old order either way.
// The list's own table gives the same result as its rows made whole, without their texts.
LogRewriteResult RewriteVehicleLog(std::u16string_view label, const HistoryTable& listed, const COdometerItem& vehicle,
                                   const std::vector<std::u16string>& addedTypes, const RewriteUnits& units,
                                   const RewriteOptions& options = {});
LogRewriteResult RewriteVehicleLog(std::u16string_view label, const std::vector<HistoryRow>& listed,
                                   const COdometerItem& vehicle, const std::vector<std::u16string>& addedTypes,
                                   const RewriteUnits& units, const RewriteProgress& progress = {});
LogRewriteResult RewriteVehicleLog(std::u16string_view label, const std::vector<HistoryRow>& listed,
                                   const COdometerItem& vehicle, const std::vector<std::u16string>& addedTypes,
                                   const RewriteUnits& units, const RewriteOptions& options);

// Puts the new log that a rewrite with commit false left in the result in the log's place.
// On a failure the result says why (KeepPrevious or ReplaceLog), and the log is the old one.
bool CommitRewrittenLog(LogRewriteResult& result);

// "ERROR 300!, %s" for failures of the log itself, "ERROR 301!, %s" for those of the
// temporary log, with the platform's description for %s.
std::u16string RewriteFailureMessage(const LogRewriteResult& result);

// Writes the figures the log gave into the vehicle record.
void ApplyRewriteFigures(const RewriteFigures& figures, COdometerItem& vehicle);
