// A storage card folder for the backup and restore tests, and snapshots of the files that
// must come through a failed or stopped restore unchanged.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/program_test.h"
#include "vehicles/database.h"

namespace testing_support {

// Every regular file under a folder, by its path relative to it, with its bytes.
using Snapshot = std::map<std::string, std::vector<uint8_t>>;

inline Snapshot TakeSnapshot(const std::filesystem::path& folder) {
    Snapshot files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (e.is_regular_file()) files[std::filesystem::relative(e.path(), folder).string()] = ReadBytes(e.path());
    }
    return files;
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline COdometerDocument Document(std::initializer_list<std::pair<double, std::u16string>> vehicles,
                                  std::vector<std::u16string> addedTypes = {}) {
    COdometerDocument document;
    for (const auto& [year, make] : vehicles) {
        auto item = std::make_unique<COdometerItem>();
        item->Year = year;
        item->Make = make;
        item->Plate = u"P" + make;
        document.AddVehicle(std::move(item));
    }
    document.AddedRepairTypes = std::move(addedTypes);
    return document;
}

// A device test (DeviceTest or one derived from it) with a storage card folder, not yet
// inserted, and helpers for the device's data and the backup on the card.
template <class Base = DeviceTest>
class WithCard : public Base {
protected:
    using Base::Device;
    using Base::DeviceFile;

    std::filesystem::path Card() const { return Device() / "card"; }
    std::filesystem::path Backup() const { return Card() / "Vehicle Backup"; }
    std::filesystem::path DataFolder() const { return DeviceFile("My Documents/Garvel Files"); }
    std::filesystem::path Database() const { return DeviceFile("My Documents/Motrix.dat"); }
    std::filesystem::path Kept() const { return DeviceFile("My Documents/Before Restore"); }

    void InsertCard() {
        std::filesystem::create_directories(Card());
        platform::SetStorageCard(Card());
    }
    void WriteDeviceData(const COdometerDocument& document, const Snapshot& files) {
        WriteBytes(Database(), StoreDocument(document));
        for (const auto& [name, bytes] : files) WriteBytes(DataFolder() / name, bytes);
    }
    void WriteCardBackup(const COdometerDocument& document, const Snapshot& files) {
        WriteBytes(Backup() / "GarvelData.bak", StoreDocument(document));
        std::filesystem::create_directories(Backup() / "DATA Files");
        for (const auto& [name, bytes] : files) WriteBytes(Backup() / "DATA Files" / name, bytes);
    }
    // The database and the data folder: what a restore that does not finish must leave.
    Snapshot DeviceData() const {
        Snapshot data = TakeSnapshot(DataFolder());
        data["Motrix.dat"] = ReadBytes(Database());
        return data;
    }
};

}  // namespace testing_support
