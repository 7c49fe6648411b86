/*
 * Reads a file's device, inode, size and two timestamps through stat, after mapping the device
 * path to a desktop path.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include "platform/files.h"

namespace platform {

namespace {

// Both times become one signed count of nanoseconds: 2 s and 500 ns give 2000000500.
int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

std::optional<FileIdentity> GetFileIdentity(std::u16string_view devicePath) {
    const Resolved r = ResolveDevicePath(devicePath);
    struct stat st;
    if (r.error || ::stat(r.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), st.st_size,
                        Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

}  // namespace platform
