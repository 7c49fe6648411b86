/*
 * Writes and reads the vehicle list and the added repair types as one archive: the record count,
 * then each record behind its class name and schema header, then the type count and the texts.
 * Reading appends to Vehicles and replaces AddedRepairTypes.
 */
#include "vehicles/odometer_document.h"

#include "platform/archive.h"

void COdometerDocument::Serialize(platform::ArchiveWriter& archive) const {
    archive.WriteCount(static_cast<uint32_t>(Vehicles.size()));
    for (const auto& item : Vehicles) {
        archive.WriteObjectHeader(COdometerItem::kClassName, COdometerItem::kSchema);
        item->Serialize(archive);
    }
    archive.WriteCount(static_cast<uint32_t>(AddedRepairTypes.size()));
    for (const auto& type : AddedRepairTypes) archive.WriteString(type);
}

bool COdometerDocument::Serialize(platform::ArchiveReader& archive) {
    uint32_t count = 0;
    if (!archive.ReadCount(count)) return false;
    // A failed header or record ends the read at once, and the records already pushed stay in
    // Vehicles.
    for (uint32_t i = 0; i < count; ++i) {
        if (!archive.ReadObjectHeader(COdometerItem::kClassName, COdometerItem::kSchema)) return false;
        auto item = std::make_unique<COdometerItem>();
        if (!item->Serialize(archive)) return false;
        Vehicles.push_back(std::move(item));
    }
    uint32_t types = 0;
    if (!archive.ReadCount(types)) return false;
    // Each text takes at least one byte, so a count beyond the bytes left is damage,
    // found before anything is allocated for it.
    if (types > archive.Remaining()) return archive.Fail("the list of added repair types is longer than the archive");
    // The texts go into a local list that is moved in only when every read succeeds, so a failure
    // leaves AddedRepairTypes as it was.
    std::vector<std::u16string> read(types);
    for (auto& type : read) {
        if (!archive.ReadString(type)) return false;
    }
    AddedRepairTypes = std::move(read);
    return true;
}

COdometerItem* COdometerDocument::VehicleAt(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= Vehicles.size()) return nullptr;
    return Vehicles[static_cast<size_t>(position)].get();
}

// The reference stays valid as Vehicles grows, because the vector moves only the unique_ptr and
// never the record.
COdometerItem& COdometerDocument::AddVehicle(std::unique_ptr<COdometerItem> item) {
    Vehicles.push_back(std::move(item));
    return *Vehicles.back();
}
