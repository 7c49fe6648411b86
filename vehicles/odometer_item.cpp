/*
 * Streams a vehicle record through ForEachField, so writing, reading and comparing all follow the
 * same 60-field file order. Each field's C++ type picks the archive call: int32_t, double, or
 * otherwise text.
 */
#include "vehicles/odometer_item.h"

#include <type_traits>

#include "platform/archive.h"
#include "platform/text.h"

void COdometerItem::Serialize(platform::ArchiveWriter& archive) const {
    ForEachField(*this, [&](std::string_view, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, int32_t>) archive.WriteInt32(field);
        else if constexpr (std::is_same_v<T, double>) archive.WriteDouble(field);
        else archive.WriteString(field);
    });
}

bool COdometerItem::Serialize(platform::ArchiveReader& archive) {
    ForEachField(*this, [&](std::string_view, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, int32_t>) archive.ReadInt32(field);
        else if constexpr (std::is_same_v<T, double>) archive.ReadDouble(field);
        else archive.ReadString(field);
    });
    // The reads' results are not checked field by field; the outcome is the archive's state after
    // all 60 reads have been tried.
    return archive.Ok();
}

bool COdometerItem::operator==(const COdometerItem& other) const {
    // Equal when both write the same bytes: doubles compare by their bits.
    platform::ArchiveWriter mine, theirs;
    Serialize(mine);
    other.Serialize(theirs);
    return mine.Bytes() == theirs.Bytes();
}

std::u16string VehicleLabel(const COdometerItem& item) {
    // %.0f drops the fraction of the year, so a Year of 2004.0 shows as "2004" in both the chooser
    // and the log file name.
    return platform::Format(u"%.0f %s - %s", item.Year, item.Make, item.Plate);
}
