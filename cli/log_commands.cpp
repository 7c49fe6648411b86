// The commands over vehicle logs.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/json_document.h"
#include "log/log_file.h"
#include "platform/text.h"

namespace cli {

namespace {

nlohmann::ordered_json RecordToJson(const StoredLogRecord& record) {
    nlohmann::ordered_json out;
    out["position"] = record.position;
    for (size_t k = 0; k < kLogFieldLayout.size(); ++k) {
        out[kLogFieldLayout[k].name] = platform::ToUtf8(record.Field(static_cast<LogField>(k)));
    }
    out["seconds"] = static_cast<int64_t>(record.seconds);
    // As db-to-json writes them: JSON has no infinity, and a field such as 9e999 reads as one.
    out["odometer"] = DoubleToJson(record.odometer);
    out["qty"] = DoubleToJson(record.qty);
    out["price"] = DoubleToJson(record.price);
    return out;
}

// Prints the records of a log as they are; unlike the program it does not create a
// missing log, since looking must not change the device.
int Log(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsageError;
    const std::u16string label = platform::FromUtf8(args[0]);
    platform::File file;
    if (!OpenVehicleFile(label, u"veh", file, platform::kRead, platform::Disposition::OpenExisting)) {
        std::fprintf(stderr, "motrix-cli: cannot open the log of '%s': %s\n", args[0].c_str(),
                     platform::ToUtf8(file.LastError().Description()).c_str());
        return kFailure;
    }
    LogReader reader(file);
    StoredLogRecord record;
    while (reader.Next(record)) std::cout << RecordToJson(record).dump() << "\n";
    std::cout.flush();
    if (reader.Error()) {
        std::fprintf(stderr, "motrix-cli: reading the log of '%s' failed: %s\n", args[0].c_str(),
                     platform::ToUtf8(reader.Error().Description()).c_str());
        return kFailure;
    }
    if (reader.TornBytes() > 0) {
        std::fprintf(stderr,
                     "motrix-cli: the log of '%s' ends in a partial record of %lld bytes at offset %lld "
                     "(a torn write); it is not shown and the next entry will replace it\n",
                     args[0].c_str(), static_cast<long long>(reader.TornBytes()),
                     static_cast<long long>(file.Size() - reader.TornBytes()));
    }
    return kOk;
}

}  // namespace

extern const std::vector<Command> kLogCommands = {
    {"log", "log LABEL", "print a vehicle's log records as JSON, one a line", Log},
};

}  // namespace cli
