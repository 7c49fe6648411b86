// The identity of a file as the system keeps it, to tell whether a file is still the one
// that was read. Every whole-file write here makes a new file and renames it into place,
// which gives the name a new inode; a write in place changes the size or the times.
//
//   const auto before = platform::GetFileIdentity(u"My Documents\\Motrix.dat");
//   ... read and parse the file ...
//   if (before && before == platform::GetFileIdentity(u"My Documents\\Motrix.dat")) keep = before;
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;  // last change of the bytes
    int64_t changedNs = 0;   // last change of the bytes or the inode
    bool operator==(const FileIdentity&) const = default;
};

// None when the device path names no file that can be looked at.
std::optional<FileIdentity> GetFileIdentity(std::u16string_view devicePath);

}  // namespace platform
