// import-from: a vehicle's history from another fuel-log program's export or any CSV,
// with the same reading and rules as History's "Import from Another Program...".
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/cli_database.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "history/other_apps/other_import.h"
#include "log/log_file.h"
#include "platform/text.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

using namespace other_apps;

void Tell(const std::string& text) { std::fprintf(stderr, "motrix-cli: %s\n", text.c_str()); }

// The options after LABEL FILE; false (a usage error) for an unknown option or value.
bool ParseOptions(const std::vector<std::string>& args, ImportOptions& options, bool& dryRun) {
    // Starts at 2 because args[0] is LABEL and args[1] is FILE. Every option except --dry-run
    // takes the next argument as its value; a repeated option overwrites, except --map, which
    // appends.
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--dry-run") {
            dryRun = true;
            continue;
        }
        // An option that needs a value but ends the list is a usage error.
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[++i];
        if (name == "--format") {
            options.format = FormatOfName(value);
            if (!options.format) {
                Tell("no format is called '" + value + "' (" + FormatNames() + ")");
                return false;
            }
        } else if (name == "--vehicle") {
            options.vehicle = value;
        } else if (name == "--distance") {
            if (value != "km" && value != "mi") return false;
            options.distance = value == "km" ? 1 : 0;
        } else if (name == "--volume") {
            if (value == "l") options.volume = 2;
            else if (value == "gal") options.volume = 0;
            else if (value == "impgal") options.volume = 1;
            else return false;
        } else if (name == "--decimal") {
            if (value != "." && value != ",") return false;
            options.decimal = value == "." ? DecimalMark::Dot : DecimalMark::Comma;
        } else if (name == "--dates") {
            if (value == "dmy") options.dates = DateOrder::Dmy;
            else if (value == "mdy") options.dates = DateOrder::Mdy;
            else if (value == "ymd") options.dates = DateOrder::Ymd;
            else return false;
        } else if (name == "--map") {
            // Splits on commas, and each piece needs a non-empty name and column around its first
            // '='. "a=1,b=2" gives (a,1) and (b,2). A trailing comma leaves an empty last piece,
            // which has no '=' and is refused, as is an empty value.
            for (size_t start = 0; start <= value.size();) {
                const size_t end = std::min(value.find(',', start), value.size());
                const std::string pair = value.substr(start, end - start);
                const size_t eq = pair.find('=');
                if (eq == std::string::npos || eq == 0 || eq + 1 == pair.size()) return false;
                options.map.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
                start = end + 1;
            }
        } else {
            return false;
        }
    }
    return true;
}

// The duplicate keys of the live records of the vehicle's log; a missing log has none
// and is not created.
bool KeysOfLog(const std::u16string& label, std::unordered_set<std::u16string>& keys) {
    platform::File log;
    if (!OpenVehicleFile(label, u"veh", log, platform::kRead, platform::Disposition::OpenExisting))
        return log.LastError().code == platform::FileErrorCode::NotFound;
    LogReader reader(log);
    StoredLogRecord record;
    while (reader.Next(record))
        if (record.IsLive()) keys.insert(DuplicateKey(record.Text()));
    return !reader.Error();
}

// skippedNotListed appears only when more lines were skipped than are listed. For example, a
// skippedCount of 120 with 100 listed gives 20.
nlohmann::ordered_json ResultJson(const OtherImport& r) {
    nlohmann::ordered_json out;
    out["format"] = std::string(FormatName(r.format));
    out["vehicle"] = r.vehicle;
    out["added"] = r.added;
    out["duplicates"] = r.duplicates;
    out["partial"] = r.partial;
    out["missed"] = r.missed;
    out["fillUps"] = r.fillUps;
    out["services"] = r.services;
    out["skipped"] = nlohmann::ordered_json::array();
    for (const SkippedLine& s : r.skipped) out["skipped"].push_back({{"line", s.line}, {"reason", s.reason}});
    if (r.skippedCount > static_cast<int64_t>(r.skipped.size()))
        out["skippedNotListed"] = r.skippedCount - r.skipped.size();
    return out;
}

int ImportFrom(const std::vector<std::string>& args) {
    if (args.size() < 2) return kUsageError;
    ImportOptions options;
    bool dryRun = false;
    if (!ParseOptions(args, options, dryRun)) return kUsageError;

    COdometerDocument document;
    COdometerItem* vehicle = nullptr;
    // A dry run reads the database and settings read-only and keeps vehicle null. vehicle is
    // dereferenced only on the other branch, which goes through VehicleToChange.
    if (dryRun) {
        if (!ReadDatabase(DeviceDatabaseFile(), document) || !FindVehicle(document, args[0]) || !LoadSettingsReadOnly())
            return kFailure;
    } else {
        vehicle = VehicleToChange(document, args[0]);
        if (!vehicle) return kFailure;
    }
    const std::u16string label = platform::FromUtf8(args[0]);
    std::unordered_set<std::u16string> keys;
    // The keys of the live entries are passed to the reader, so entries the log already holds can
    // be counted as duplicates.
    if (!KeysOfLog(label, keys)) {
        Tell("cannot read the log of '" + args[0] + "'");
        return kFailure;
    }
    const std::string file = args[1];
    {
        // The probe opens the file once only to report an unreadable file early; ReadOtherExport
        // gets a factory that makes a new stream each time it calls it.
        std::ifstream probe(file, std::ios::binary);
        if (!probe) {
            Tell("cannot read " + file);
            return kFailure;
        }
    }
    std::u16string records;
    const OtherImport result = ReadOtherExport([&] { return std::make_unique<std::ifstream>(file, std::ios::binary); },
                                               options, g_nDistanceUnit, &keys,
                                               [&](std::u16string_view record) {
                                                   // A dry run collects no records, yet the reader
                                                   // still computes all the counts printed at the end.
                                                   if (!dryRun) records += record;
                                               });
    if (!result.error.empty()) {
        Tell(file + ": " + result.error);
        return kFailure;
    }
    // Each open choice is printed with the option that settles it, and any open choice fails the
    // command before anything is written.
    for (const OpenChoice& choice : result.open) Tell(file + ": " + choice.question + " Give " + choice.option + ".");
    if (!result.open.empty()) return kFailure;

    // The records go through the rewrite into a new log, which is put in the old one's place
    // after the database is saved: a failure or a stop leaves the old log, and a retry adds
    // nothing twice.
    const RecordSource added = [&](const RecordSink& put) {
        // The records are joined at a fixed width of LOG_RECORD_CHARS, so they are cut back at
        // that width; a tail shorter than one record is not passed on.
        for (size_t at = 0; at + LOG_RECORD_CHARS <= records.size(); at += LOG_RECORD_CHARS)
            put(std::u16string_view(records).substr(at, LOG_RECORD_CHARS));
        return true;
    };
    // Nothing is written in a dry run or when no records were read; the counts are printed in
    // either case.
    if (!dryRun && !records.empty() && !RewriteLogAndSave(document, *vehicle, args[0], added)) return kFailure;
    std::cout << ResultJson(result).dump(2) << "\n";
    return kOk;
}

}  // namespace

// The usage line lists every option ParseOptions accepts.
extern const std::vector<Command> kOtherImportCommands = {
    {"import-from",
     "import-from LABEL FILE [--format NAME] [--vehicle NAME] [--distance km|mi] [--volume l|gal|impgal] "
     "[--decimal .|,] [--dates dmy|mdy|ymd] [--map FIELD=COLUMN,...] [--dry-run]",
     "bring in a vehicle's history from another fuel-log program's export or any CSV; print the counts as JSON",
     ImportFrom},
};

}  // namespace cli
