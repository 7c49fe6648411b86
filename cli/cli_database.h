// The vehicle database for the command line: read, looked up and saved without any message box, so a
// missing or damaged file is told on standard error and the command can fail cleanly.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "history/log_rewrite.h"
#include "platform/files.h"
#include "platform/text.h"
#include "vehicles/database.h"
#include "vehicles/odometer_item.h"

namespace cli {

// The desktop path of the device's "My Documents\Motrix.dat", or where it would be (see
// DesktopPathOf), so that messages name a real path; writes go through
// WriteDeviceDatabase, which refuses a link leading out of the device.
inline std::filesystem::path DeviceDatabaseFile() { return platform::DesktopPathOf(kDatabasePath); }

// Writes the device's database whole, through the device's own path: a "Motrix.dat" (or
// "My Documents") link that leads out of the device is refused, never written through. A
// device without "My Documents" gets the folder first.
inline bool WriteDeviceDatabase(const std::vector<uint8_t>& bytes, platform::FileError* error) {
    if (platform::ResolveDevicePath(kDatabasePath).error.code == platform::FileErrorCode::PathNotFound)
        platform::PrepareDeviceFolder();
    return platform::WriteWholeDeviceFile(kDatabasePath, bytes.data(), bytes.size(), error);
}

inline bool ReadDatabase(const std::filesystem::path& file, COdometerDocument& document) {
    std::vector<uint8_t> bytes;
    platform::FileError error;
    if (!platform::ReadWholeFile(file, bytes, &error)) {
        std::fprintf(stderr, "motrix-cli: cannot read %s: %s\n", file.c_str(),
                     platform::ToUtf8(error.Description()).c_str());
        return false;
    }
    std::string why;
    if (!LoadDocument(bytes, document, why)) {
        std::fprintf(stderr, "motrix-cli: %s is damaged: %s\n", file.c_str(), why.c_str());
        return false;
    }
    return true;
}

// The record of the vehicle with this label; none (and a message) when no vehicle has it.
inline COdometerItem* FindVehicle(COdometerDocument& document, const std::string& label) {
    for (const auto& record : document.Vehicles)
        if (platform::ToUtf8(VehicleLabel(*record)) == label) return record.get();
    std::fprintf(stderr, "motrix-cli: no vehicle is labelled '%s'\n", label.c_str());
    return nullptr;
}

// For a command that changes a vehicle's log: the database read, the vehicle with this label
// found and the program state and settings made ready as History starts; none (and a
// message) when the database cannot be read or no vehicle has the label.
COdometerItem* VehicleToChange(COdometerDocument& document, const std::string& label);

// What closing History does after a rewrite: the figures and the added types (with the
// Eraseall rule, its message on standard error) into the database, which is saved, and
// then the new log, left ready by the rewrite, put in the old one's place. The database
// goes first: when it cannot be written the log was never replaced, and a stop between
// the two leaves the old log with figures that the next rewrite gives again, so running
// the command once more does no harm. A log that cannot be put in place then puts the
// database back as it was. A failure is told on standard error.
bool SaveWithNewLog(COdometerDocument& document, COdometerItem& vehicle, const std::string& label,
                    LogRewriteResult& rewritten);

// Filter Old Data and closing History: the rewrite of the log as the list would show it,
// with the records of `added` sorted in (an import's), then SaveWithNewLog.
bool RewriteLogAndSave(COdometerDocument& document, COdometerItem& vehicle, const std::string& label,
                       const RecordSource& added = {});

}  // namespace cli
