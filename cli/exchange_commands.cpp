// The data exchange on the command line: the CSV export, the text report and the import
// of a Tripwell file, with the same files, rules and messages as the History commands.
#include <cstdio>
#include <iostream>

#include "cli/cli_database.h"
#include "cli/commands.h"
#include "history/csv_export.h"
#include "history/csv_import.h"
#include "history/history_rows.h"
#include "history/log_rewrite.h"
#include "history/text_report.h"
#include "log/entry_types.h"
#include "platform/text.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

void Tell(std::u16string_view text) { std::fprintf(stderr, "motrix-cli: %s\n", platform::ToUtf8(text).c_str()); }

// Prints where the file went on the desktop, or tells the failure.
int Finish(const ExportResult& result, const std::string& label) {
    if (!result) {
        Tell(ExportMessage(result, platform::FromUtf8(label)));
        return kFailure;
    }
    std::cout << platform::ResolveDevicePath(result.path).path.string() << "\n";
    return kOk;
}

int Export(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DeviceDatabaseFile(), document) || !FindVehicle(document, args[0])) return kFailure;
    return Finish(ExportLogToCsv(platform::FromUtf8(args[0])), args[0]);
}

int Report(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsageError;
    COdometerDocument document;
    if (!ReadDatabase(DeviceDatabaseFile(), document)) return kFailure;
    const COdometerItem* vehicle = FindVehicle(document, args[0]);
    if (!vehicle) return kFailure;
    return Finish(WriteTextReport(platform::FromUtf8(args[0]), vehicle->Odometer, vehicle->AverageEconomy), args[0]);
}

// The import as the History command runs it, then the rewrite and the database saved as
// when History closes.
int Import(const std::vector<std::string>& args) {
    if (args.size() != 2) return kUsageError;
    COdometerDocument document;
    COdometerItem* vehicle = VehicleToChange(document, args[0]);
    if (!vehicle) return kFailure;

    // The new log is left ready and put in place only after the database is saved.
    const ImportTarget target{
        *vehicle, document.AddedRepairTypes, {g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit}, false};
    ImportResult imported = ImportCsvDesktopFile(platform::FromUtf8(args[0]), args[1], target);
    for (const std::u16string& text : ImportMessages(imported)) Tell(text);
    if (!imported || !SaveWithNewLog(document, *vehicle, args[0], imported.rewrite)) return kFailure;
    std::cout << imported.added << " records added\n" << imported.skipped << " lines skipped\n";
    return kOk;
}

}  // namespace

extern const std::vector<Command> kExchangeCommands = {
    {"export", "export LABEL", "export a vehicle's log to its .csv file; print the file's path", Export},
    {"report", "report LABEL", "write a vehicle's text report to its .txt file; print the file's path", Report},
    {"import", "import LABEL FILE", "add the entries of a Tripwell .csv file to a vehicle's log, in odometer order",
     Import},
};

}  // namespace cli
