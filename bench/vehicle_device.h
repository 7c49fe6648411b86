// A device folder of its own holding a vehicle database of many vehicles, for the start-up
// and database benchmarks; removed when the benchmark ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/registry.h"
#include "vehicles/database.h"

namespace bench {

// A document of many vehicles, each with the fields a real one fills.
inline COdometerDocument ManyVehicles(int vehicles) {
    COdometerDocument document;
    for (int i = 0; i < vehicles; ++i) {
        auto item = std::make_unique<COdometerItem>();
        item->Year = 1990 + i % 30;
        item->Make = u"Make" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        item->Model = u"Model";
        item->Plate = u"P" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"-" +
                      std::u16string(1, static_cast<char16_t>(u'A' + i / 26 % 26));
        item->Insurance = u"Policy 1234-5678\r\nAgent: somebody";
        item->Notes = u"Notes of the vehicle, a line or two long.";
        item->Odometer = 12345.6 + i;
        item->OilChangeDistance = 3000;
        item->CustomName[0] = u"Wipers";
        item->CustomDistance[0] = 10000;
        document.Vehicles.push_back(std::move(item));
    }
    return document;
}

struct VehicleDevice {
    explicit VehicleDevice(int vehicles) : VehicleDevice(ManyVehicles(vehicles)) {}
    explicit VehicleDevice(const COdometerDocument& document) {
        char pattern[] = "/tmp/motrix-bench-XXXXXX";
        folder = mkdtemp(pattern);
        platform::SetDeviceFolder(folder);
        platform::PrepareDeviceFolder();
        platform::ResetRegistryCache();
        SaveDatabase(document);
    }
    ~VehicleDevice() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    VehicleDevice(const VehicleDevice&) = delete;
    VehicleDevice& operator=(const VehicleDevice&) = delete;

    std::filesystem::path folder;
};

}  // namespace bench
