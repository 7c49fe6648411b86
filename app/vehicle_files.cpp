#include "app/vehicle_files.h"

#include <vector>

#include "log/log_record.h"
#include "platform/message_box.h"
#include "platform/text.h"

VehicleFilesRename RenameVehicleFiles(std::u16string_view from, std::u16string_view to) {
    using Outcome = VehicleFilesRename::Outcome;
    // The file layer finds names without regard to case, so a label that changes only
    // in case names the same files: they are renamed, not in their own way.
    const bool sameFiles = platform::EqualsNoCase(from, to);
    // Any file of the new name stops it, not only one that a rename would replace: the
    // new label's files would otherwise mix with another vehicle's.
    std::vector<std::u16string_view> present;
    for (std::u16string_view extension : kVehicleFileExtensions) {
        const std::u16string target = VehicleLogPath(to, extension);
        if (!sameFiles && platform::GetFileStatus(target)) return {Outcome::TargetExists, target, {}};
        if (platform::GetFileStatus(VehicleLogPath(from, extension))) present.push_back(extension);
    }
    for (size_t i = 0; i < present.size(); ++i) {
        platform::FileError error;
        if (platform::RenameFile(VehicleLogPath(from, present[i]), VehicleLogPath(to, present[i]), &error)) continue;
        for (size_t back = 0; back < i; ++back)
            platform::RenameFile(VehicleLogPath(to, present[back]), VehicleLogPath(from, present[back]));
        return {Outcome::Failed, VehicleLogPath(from, present[i]), error};
    }
    return {};
}

void RenameVehicleFilesTelling(std::u16string_view from, std::u16string_view to) {
    const VehicleFilesRename r = RenameVehicleFiles(from, to);
    using Outcome = VehicleFilesRename::Outcome;
    if (r.outcome == Outcome::TargetExists) {
        platform::MessageBox(platform::Format(u"The log of \"%s\" was not renamed to \"%s\": the file %s "
                                              u"already exists. Nothing was renamed or overwritten.",
                                              from, to, r.file),
                             u"Motrix", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    } else if (r.outcome == Outcome::Failed) {
        platform::MessageBox(platform::Format(u"The log of \"%s\" could not be renamed to \"%s\" (%s: %s). "
                                              u"Nothing was renamed.",
                                              from, to, r.file, r.error.Description()),
                             u"Motrix", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
}
