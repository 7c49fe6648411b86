// All vehicles, in chooser order, and the repair types the user added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vehicles/odometer_item.h"

namespace platform {
class ArchiveReader;
class ArchiveWriter;
}  // namespace platform

class COdometerDocument {
public:
    static constexpr const char* kClassName = "COdometerDocument";

    // The list owns its records; a record's position is its position in the chooser.
    std::vector<std::unique_ptr<COdometerItem>> Vehicles;
    std::vector<std::u16string> AddedRepairTypes;

    void Serialize(platform::ArchiveWriter& archive) const;
    // Appends the stored records and replaces AddedRepairTypes; false when the archive
    // fails, in which case what was read so far is in the document.
    bool Serialize(platform::ArchiveReader& archive);
    // Destroys every record; AddedRepairTypes stays.
    void DeleteContents() { Vehicles.clear(); }

    // The record at a chooser position, or none.
    COdometerItem* VehicleAt(int position) const;
    COdometerItem& AddVehicle(std::unique_ptr<COdometerItem> item);
};
