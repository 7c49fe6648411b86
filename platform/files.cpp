#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <random>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path g_deviceFolder;
std::optional<fs::path> g_storageCard;
FileFaultHook g_faultHook;

FileError Injected(FileOperation operation, const fs::path& path) {
    return g_faultHook ? g_faultHook(operation, path) : FileError{};
}

// Temporary files of whole-file writes; a crash may leave one behind, and the
// handheld's listings must not show it.
constexpr std::string_view kTempPrefix = ".motrix-tmp-";

bool IsRefusedName(std::u16string_view name) {
    if (name == u"." || name == u"..") return true;
    for (char16_t c : name) {
        if (c < 0x20 || std::u16string_view(u":*?\"<>|").find(c) != std::u16string_view::npos) return true;
    }
    return false;
}

// Finds the entry of a desktop folder whose name equals the device name without
// regard to case, and its own status in `st`; the exact name wins when both exist.
// Without `search`, only the exact name.
// The folder is a plain string ending in a separator, as Resolve builds it, and the entry's
// path is that string with the name appended: no path object is parsed on the way.
std::optional<std::string> MatchEntry(const std::string& folder, std::u16string_view name, bool search,
                                      struct stat& st) {
    const std::string exact = ToUtf8(name);
    if (::lstat((folder + exact).c_str(), &st) == 0) return exact;
    if (!search) return std::nullopt;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(dir)) {
        if (EqualsNoCase(FromUtf8(e->d_name), name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    if (found && ::lstat((folder + *found).c_str(), &st) != 0) return std::nullopt;
    return found;
}

// True when a symbolic link's end lies outside the root folder, or cannot be found (a
// dangling link could create a file anywhere). Links that stay inside, as a user may make
// them, are followed.
bool LinkLeadsOutside(const fs::path& link, const fs::path& root) {
    std::error_code ec;
    const fs::path end = fs::canonical(link, ec);
    if (ec) return true;
    const fs::path top = fs::canonical(root, ec);
    if (ec) return true;
    const auto [a, b] = std::mismatch(top.begin(), top.end(), end.begin(), end.end());
    return a != top.end();
}

// The same for any entry: one that is not a link leads nowhere.
bool LeadsOutside(const fs::path& entry, const fs::path& root) {
    struct stat st;
    return ::lstat(entry.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && LinkLeadsOutside(entry, root);
}

// The folder a device path stays in: the storage card's for "\Storage Card\...", the
// device's file system for every other path.
fs::path RootOf(std::u16string_view devicePath) {
    while (!devicePath.empty() && (devicePath[0] == u'\\' || devicePath[0] == u'/')) devicePath.remove_prefix(1);
    const std::u16string_view first = devicePath.substr(0, devicePath.find_first_of(u"\\/"));
    if (g_storageCard && EqualsNoCase(first, kStorageCardName)) return *g_storageCard;
    return g_deviceFolder / "Files";
}

// Temporary names carry the writer's process id, so that the next write of the same
// target tells a file left by a killed writer from the file of a writer at work.
std::string TempPrefixFor(const fs::path& target) {
    return std::string(kTempPrefix) + target.filename().string().substr(0, 64) + "-";
}

std::string TempNameFor(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random()));
    return TempPrefixFor(target) + suffix;
}

bool IsHex16(std::string_view s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the temporary files that killed writes left in a folder: those of one target
// (`prefix` its TempPrefixFor), or of any target (kTempPrefix), whose writer no longer runs;
// and those of one target named before names carried their writer.
void RemoveLeftovers(const fs::path& folder, const std::string& prefix) {
    const bool anyTarget = prefix == kTempPrefix;
    std::vector<std::string> leftovers;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix)) continue;
        // "<pid>-<16 hex digits>" after one target's prefix, "<target>-<pid>-<16 hex digits>"
        // after the common one (read from the end: a target's name may hold dashes).
        const std::string_view rest = name.substr(prefix.size());
        const size_t last = rest.rfind('-');
        if (last == std::string_view::npos || (anyTarget && last == 0)) {
            if (!anyTarget && IsHex16(rest)) leftovers.emplace_back(name);
            continue;
        }
        const size_t from = anyTarget ? rest.rfind('-', last - 1) + 1 : 0;  // npos + 1 == 0
        const std::string_view pid = rest.substr(from, last - from);
        if ((anyTarget && from == 0) || pid.empty() || pid.size() > 9 ||
            pid.find_first_not_of("0123456789") != std::string_view::npos || !IsHex16(rest.substr(last + 1))) {
            continue;  // the temporary file of another target
        }
        const pid_t writer = static_cast<pid_t>(std::stol(std::string(pid)));
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno == EPERM) continue;  // still at work
        leftovers.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) ::unlink((folder / name).c_str());
}

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

std::time_t ModifiedOf(const struct stat& st) { return st.st_mtim.tv_sec; }
std::time_t AccessedOf(const struct stat& st) { return st.st_atim.tv_sec; }

}  // namespace

void SetDeviceFolder(const fs::path& folder) { g_deviceFolder = folder; }
const fs::path& DeviceFolder() { return g_deviceFolder; }

fs::path DefaultDeviceFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "motrix";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local/share/motrix";
}

bool PrepareDeviceFolder() {
    std::error_code ec;
    fs::create_directories(g_deviceFolder / "Files" / "My Documents", ec);
    fs::create_directories(g_deviceFolder / "Registry", ec);
    return !ec;
}

void SetStorageCard(const std::optional<fs::path>& folder) { g_storageCard = folder; }
const std::optional<fs::path>& StorageCard() { return g_storageCard; }

std::optional<fs::path> FindRemovableMedium() {
    const char* user = std::getenv("USER");
    if (!user || !*user) return std::nullopt;
    for (const fs::path& base : {fs::path("/media") / user, fs::path("/run/media") / user}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            if (entry.is_directory(ec)) return entry.path();
        }
    }
    return std::nullopt;
}

std::u16string FileError::Description() const {
    switch (code) {
    case FileErrorCode::None: return u"The operation completed successfully.";
    case FileErrorCode::NotFound: return u"The system cannot find the file specified.";
    case FileErrorCode::PathNotFound: return u"The system cannot find the path specified.";
    case FileErrorCode::InvalidName: return u"The filename, directory name, or volume label syntax is incorrect.";
    case FileErrorCode::AccessDenied: return u"Access is denied.";
    case FileErrorCode::AlreadyExists: return u"Cannot create a file when that file already exists.";
    case FileErrorCode::DiskFull: return u"There is not enough space on the disk.";
    case FileErrorCode::TooManyOpen: return u"The system cannot open the file.";
    case FileErrorCode::NotOpen: return u"The handle is invalid.";
    case FileErrorCode::Io: return u"The request could not be performed because of an I/O device error.";
    }
    return u"Unknown error.";
}

FileError FileError::FromErrno(int err) {
    switch (err) {
    case 0: return {FileErrorCode::None};
    case ENOENT: return {FileErrorCode::NotFound};
    case ENOTDIR: return {FileErrorCode::PathNotFound};
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR: return {FileErrorCode::InvalidName};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return {FileErrorCode::AccessDenied};
    case EEXIST:
    case ENOTEMPTY: return {FileErrorCode::AlreadyExists};
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {FileErrorCode::DiskFull};
    case EMFILE:
    case ENFILE: return {FileErrorCode::TooManyOpen};
    case EBADF: return {FileErrorCode::NotOpen};
    default: return {FileErrorCode::Io};
    }
}

namespace {

Resolved Resolve(std::u16string_view devicePath, FolderUse use) {
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= devicePath.size(); ++i) {
        if (i == devicePath.size() || devicePath[i] == u'\\' || devicePath[i] == u'/') {
            if (i > start) parts.push_back(devicePath.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty()) return {g_deviceFolder / "Files", {}};
    for (auto part : parts) {
        if (IsRefusedName(part)) return {{}, {FileErrorCode::InvalidName}};
    }
    size_t first = 0;
    if (EqualsNoCase(parts[0], kStorageCardName)) {
        if (!g_storageCard) return {{}, {FileErrorCode::PathNotFound}};
        first = 1;
    }
    const fs::path root = first == 1 ? *g_storageCard : g_deviceFolder / "Files";  // no link may lead out of it
    // Built as one string, each folder ending in a separator, and made a path once at the end.
    std::string at = root.native();
    for (size_t i = first; i < parts.size(); ++i) {
        if (!at.ends_with('/')) at += '/';
        const bool last = i + 1 == parts.size();
        struct stat st;
        const auto match = MatchEntry(at, parts[i], !last || use != FolderUse::OwnBatch, st);
        if (!match) {
            if (!last) return {{}, {FileErrorCode::PathNotFound}};
            at += ToUtf8(parts[i]);
            break;
        }
        at += *match;
        // One look at each entry: a link is followed only where it stays inside.
        if (S_ISLNK(st.st_mode)) {
            if (LinkLeadsOutside(at, root)) return {{}, {FileErrorCode::AccessDenied}};
            if (!last && ::stat(at.c_str(), &st) != 0) return {{}, {FileErrorCode::PathNotFound}};
        }
        if (!last && !S_ISDIR(st.st_mode)) return {{}, {FileErrorCode::PathNotFound}};
    }
    return {fs::path(std::move(at)), {}};
}

}  // namespace

Resolved ResolveDevicePath(std::u16string_view devicePath) { return Resolve(devicePath, FolderUse::Alone); }

fs::path DesktopPathOf(std::u16string_view devicePath) {
    const Resolved resolved = ResolveDevicePath(devicePath);
    if (!resolved.error) return resolved.path;
    fs::path at = g_deviceFolder / "Files";
    size_t start = 0;
    for (size_t i = 0; i <= devicePath.size(); ++i) {
        if (i == devicePath.size() || devicePath[i] == u'\\' || devicePath[i] == u'/') {
            if (i > start) at /= ToUtf8(devicePath.substr(start, i - start));
            start = i + 1;
        }
    }
    return at;
}

File::~File() { Close(); }

File::File(File&& other) noexcept
    : m_fd(other.m_fd), m_error(other.m_error), m_path(std::move(other.m_path)), m_unnamed(other.m_unnamed) {
    other.m_fd = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_error = other.m_error;
        m_path = std::move(other.m_path);
        m_unnamed = other.m_unnamed;
        other.m_fd = -1;
    }
    return *this;
}

bool File::Fail(int err) {
    m_error = FileError::FromErrno(err);
    return false;
}

bool File::Fail(FileError error) {
    m_error = error;
    return false;
}

bool File::Open(std::u16string_view devicePath, unsigned access, Disposition disposition) {
    Close();
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) {
        m_error = r.error;
        return false;
    }
    return OpenDesktop(r.path, access, disposition);
}

bool File::OpenDesktop(const fs::path& path, unsigned access, Disposition disposition) {
    Close();
    int flags = O_CLOEXEC;
    flags |= (access & kWrite) ? ((access & kRead) ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
    case Disposition::OpenExisting: break;
    case Disposition::OpenAlways: flags |= O_CREAT; break;
    case Disposition::CreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case Disposition::CreateNew: flags |= O_CREAT | O_EXCL; break;
    }
    if (const FileError injected = Injected(FileOperation::Open, path)) return Fail(injected);
    // Without waiting: a FIFO or a device named like a file must fail at once, not hang
    // the program until something writes to it.
    m_fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0644);
    if (m_fd < 0) return Fail(errno == ENXIO ? EACCES : errno);
    m_path = path;
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        const int err = errno;
        Close();
        return Fail(err);
    }
    if (!S_ISREG(st.st_mode)) {
        Close();
        return Fail(EACCES);  // only a regular file is a file, whatever its name
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_error = {};
    return true;
}

namespace {

// Removes what stands under a name that a writer is about to take: a file or a link (the
// link itself, never the file it leads to); a folder is refused.
bool ClearName(const fs::path& path, FileError& error) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) {
        error = {FileErrorCode::AccessDenied};
        return false;
    }
    if (const FileError injected = Injected(FileOperation::Delete, path)) {
        error = injected;
        return false;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = FileError::FromErrno(errno);
        return false;
    }
    return true;
}

}  // namespace

bool File::OpenUnnamed(std::u16string_view devicePath) {
    Close();
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) return Fail(r.error);
    if (const FileError injected = Injected(FileOperation::Open, r.path)) return Fail(injected);
    m_fd = ::open(r.path.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    m_unnamed = m_fd >= 0;
    if (m_fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(errno);
        FileError error;
        if (!ClearName(r.path, error)) return Fail(error);
        // O_EXCL: should a link take the name in the meantime, it is refused, not followed.
        m_fd = ::open(r.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (m_fd < 0) return Fail(errno);
    }
    m_path = r.path;
    m_error = {};
    return true;
}

bool File::Name() {
    if (m_fd < 0) return Fail(EBADF);
    if (!m_unnamed) return true;
    if (const FileError injected = Injected(FileOperation::Rename, m_path)) return Fail(injected);
    FileError error;
    if (!ClearName(m_path, error)) return Fail(error);
    if (::linkat(m_fd, "", AT_FDCWD, m_path.c_str(), AT_EMPTY_PATH) != 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_path.c_str(), AT_SYMLINK_FOLLOW) != 0) return Fail(errno);
    }
    m_unnamed = false;
    return true;
}

void File::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_unnamed = false;
}

size_t File::Read(void* buffer, size_t size) {
    if (m_fd < 0) return Fail(EBADF), 0;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

bool File::ReadExact(void* buffer, size_t size) { return Read(buffer, size) == size; }

bool File::Write(const void* data, size_t size) {
    if (m_fd < 0) return Fail(EBADF);
    if (const FileError injected = Injected(FileOperation::Write, m_path)) return Fail(injected);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, static_cast<const char*>(data) + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool File::Seek(int64_t offset, SeekFrom from) {
    if (m_fd < 0) return Fail(EBADF);
    const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    if (::lseek(m_fd, offset, whence) < 0) return Fail(errno);
    return true;
}

int64_t File::Position() const { return m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR); }

int64_t File::Size() const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return st.st_size;
}

bool File::Truncate(int64_t size) {
    if (m_fd < 0) return Fail(EBADF);
    if (::ftruncate(m_fd, size) != 0) return Fail(errno);
    return true;
}

bool File::Flush() {
    if (m_fd < 0) return Fail(EBADF);
    if (const FileError injected = Injected(FileOperation::Flush, m_path)) return Fail(injected);
    if (::fsync(m_fd) != 0 && errno != EINVAL) return Fail(errno);
    return true;
}

std::optional<FileStatus> GetFileStatus(std::u16string_view devicePath) {
    const Resolved r = ResolveDevicePath(devicePath);
    struct stat st;
    if (r.error || ::stat(r.path.c_str(), &st) != 0) return std::nullopt;
    return FileStatus{S_ISDIR(st.st_mode), st.st_size, ModifiedOf(st)};
}

namespace {

bool Report(FileError* error, FileError value) {
    if (error) *error = value;
    return !value;
}

}  // namespace

bool CreateFolder(std::u16string_view devicePath, FileError* error) {
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) return Report(error, r.error);
    if (::mkdir(r.path.c_str(), 0755) != 0) return Report(error, FileError::FromErrno(errno));
    return Report(error, {});
}

bool RenameFile(std::u16string_view from, std::u16string_view to, FileError* error) {
    const Resolved a = ResolveDevicePath(from);
    if (a.error) return Report(error, a.error);
    const Resolved b = ResolveDevicePath(to);
    if (b.error) return Report(error, b.error);
    struct stat st;
    if (::lstat(a.path.c_str(), &st) != 0) return Report(error, FileError::FromErrno(errno));
    // The handheld's rename never replaces an existing file; only a change of case
    // of the same file goes through.
    if (a.path != b.path && ::lstat(b.path.c_str(), &st) == 0) return Report(error, {FileErrorCode::AlreadyExists});
    if (const FileError injected = Injected(FileOperation::Rename, a.path)) return Report(error, injected);
    if (::rename(a.path.c_str(), b.path.c_str()) != 0) return Report(error, FileError::FromErrno(errno));
    return Report(error, {});
}

bool ReplaceFile(std::u16string_view from, std::u16string_view to, FileError* error) {
    const Resolved a = ResolveDevicePath(from);
    if (a.error) return Report(error, a.error);
    const Resolved b = ResolveDevicePath(to);
    if (b.error) return Report(error, b.error);
    struct stat st;
    if (::lstat(b.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Report(error, {FileErrorCode::AccessDenied});
    if (const FileError injected = Injected(FileOperation::Replace, a.path)) return Report(error, injected);
    if (::rename(a.path.c_str(), b.path.c_str()) != 0) return Report(error, FileError::FromErrno(errno));
    SyncFolder(b.path.parent_path());
    return Report(error, {});
}

FileFaultHook SetFileFaultHook(FileFaultHook hook) {
    FileFaultHook previous = std::move(g_faultHook);
    g_faultHook = std::move(hook);
    return previous;
}

bool DeleteFile(std::u16string_view devicePath, FileError* error) {
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) return Report(error, r.error);
    struct stat st;
    if (::lstat(r.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Report(error, {FileErrorCode::AccessDenied});
    if (const FileError injected = Injected(FileOperation::Delete, r.path)) return Report(error, injected);
    if (::unlink(r.path.c_str()) != 0) return Report(error, FileError::FromErrno(errno));
    return Report(error, {});
}

bool RemoveFolderTree(std::u16string_view devicePath, FileError* error) {
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) return Report(error, r.error);
    if (r.path == g_deviceFolder / "Files" || r.path == g_storageCard)
        return Report(error, {FileErrorCode::AccessDenied});
    if (const FileError injected = Injected(FileOperation::Delete, r.path)) return Report(error, injected);
    std::error_code ec;
    fs::remove_all(r.path, ec);  // removes links themselves, never what they lead to
    if (ec) return Report(error, FileError::FromErrno(ec.value()));
    return Report(error, {});
}

bool CopyFile(std::u16string_view from, std::u16string_view to, bool failIfExists, FileError* error) {
    const Resolved a = ResolveDevicePath(from);
    if (a.error) return Report(error, a.error);
    const Resolved b = ResolveDevicePath(to);
    if (b.error) return Report(error, b.error);
    struct stat st;
    if (failIfExists && ::lstat(b.path.c_str(), &st) == 0) return Report(error, {FileErrorCode::AlreadyExists});
    std::vector<uint8_t> bytes;
    FileError e;
    if (!ReadWholeFile(a.path, bytes, &e)) return Report(error, e);
    if (!WriteWholeFile(b.path, bytes.data(), bytes.size(), &e)) return Report(error, e);
    return Report(error, {});
}

bool LinkOrCopyFile(std::u16string_view from, std::u16string_view to, FileError* error, FolderUse use) {
    const Resolved a = ResolveDevicePath(from);
    if (a.error) return Report(error, a.error);
    const Resolved b = Resolve(to, use);
    if (b.error) return Report(error, b.error);
    // Only where links are not to be had (no support, another file system, too many names)
    // is a copy made; any other failure is the caller's to hear. An injected "access
    // denied" stands for a file system without links.
    if (const FileError injected = Injected(FileOperation::Link, a.path)) {
        if (injected.code != FileErrorCode::AccessDenied) return Report(error, injected);
    } else if (::link(a.path.c_str(), b.path.c_str()) == 0) {
        if (use == FolderUse::Alone) SyncFolder(b.path.parent_path());
        return Report(error, {});
    } else if (const int err = errno; err != EPERM && err != EXDEV && err != EOPNOTSUPP && err != EMLINK) {
        return Report(error, FileError::FromErrno(err));
    }
    return CopyFile(from, to, true, error);
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    // A name without a dot matches a trailing ".*" as if it were not there ("*.*" lists
    // every file), as on the handheld.
    if (pattern.size() >= 2 && pattern.ends_with(u".*") && name.find(u'.') == std::u16string_view::npos) {
        return MatchesPattern(name, pattern.substr(0, pattern.size() - 2));
    }
    // Iterative wildcard match with one back-tracking point for the last '*'.
    size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

std::vector<FoundFile> FindFiles(std::u16string_view devicePattern, std::vector<std::u16string>* skippedLinks) {
    const size_t cut = devicePattern.find_last_of(u"\\/");
    const std::u16string_view folder =
        cut == std::u16string_view::npos ? std::u16string_view() : devicePattern.substr(0, cut);
    const std::u16string_view pattern =
        cut == std::u16string_view::npos ? devicePattern : devicePattern.substr(cut + 1);
    std::vector<FoundFile> found;
    const Resolved r = ResolveDevicePath(folder);
    if (r.error || pattern.empty()) return found;
    const fs::path root = RootOf(folder);
    DIR* dir = ::opendir(r.path.c_str());
    if (!dir) return found;
    while (dirent* e = ::readdir(dir)) {
        const std::string_view raw = e->d_name;
        if (raw == "." || raw == ".." || raw.starts_with(kTempPrefix)) continue;
        const std::u16string name = FromUtf8(raw);
        if (!MatchesPattern(name, pattern)) continue;
        if (LeadsOutside(r.path / raw, root)) {  // no entry of the device
            if (skippedLinks) skippedLinks->push_back(name);
            continue;
        }
        struct stat st;
        if (::stat((r.path / raw).c_str(), &st) != 0) continue;
        found.push_back({name, S_ISDIR(st.st_mode), st.st_size, ModifiedOf(st), AccessedOf(st)});
    }
    ::closedir(dir);
    // The storage card is a folder of the root, listed after the root's own entries, as
    // the handheld lists its card.
    const bool atRoot = folder.find_first_not_of(u"\\/") == std::u16string_view::npos;
    struct stat card;
    if (atRoot && g_storageCard && ::stat(g_storageCard->c_str(), &card) == 0 && S_ISDIR(card.st_mode) &&
        MatchesPattern(kStorageCardName, pattern) && std::none_of(found.begin(), found.end(), [](const FoundFile& f) {
            return EqualsNoCase(f.name, kStorageCardName);
        })) {
        found.push_back({std::u16string(kStorageCardName), true, 0, ModifiedOf(card), AccessedOf(card)});
    }
    return found;
}

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& bytes, FileError* error) {
    File file;
    if (!file.OpenDesktop(path, kRead, Disposition::OpenExisting)) return Report(error, file.LastError());
    const int64_t size = file.Size();
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    const size_t n = file.Read(bytes.data(), bytes.size());
    if (file.LastError()) return Report(error, file.LastError());
    bytes.resize(n);
    return Report(error, {});
}

namespace {

// What a replacement must carry over from the file it replaces.
struct TargetInfo {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Checks that the target of a whole-file write may be written: a file that exists must
// be a regular file that opens for writing (a read-only file is refused, as the handheld
// refuses it), and its mode and owner are taken for the replacement.
bool InspectTarget(const fs::path& path, TargetInfo& info, FileError* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Report(error, {});
        return Report(error, FileError::FromErrno(errno));
    }
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) return Report(error, FileError::FromErrno(err));
    if (!S_ISREG(st.st_mode)) return Report(error, {FileErrorCode::AccessDenied});
    info = {true, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
    return Report(error, {});
}

// Gives a finished replacement the owner and mode of the file it replaces. The owner is
// kept where the process may set it; the mode after it, since a change of owner clears
// the set-id bits.
void CarryOver(int fd, const TargetInfo& info) {
    if (!info.exists) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && (st.st_uid != info.owner || st.st_gid != info.group)) {
        if (::fchown(fd, info.owner, info.group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), info.group);
    }
    ::fchmod(fd, info.mode);
}

// Writes all bytes; 0, or the errno of the failure.
int WriteAll(int fd, const void* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, static_cast<const char*>(data) + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Gives an unnamed temporary file the name given.
bool LinkUnnamed(int fd, const fs::path& name) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Fills an empty file from its start; 0, or the errno of the failure.
using Filler = std::function<int(int fd)>;

// Writes a file whole or not at all: into a temporary file, flushed, then renamed over the
// target; a write alone in its folder sweeps it of killed writers' leftovers of this target
// before and flushes it after.
bool WriteReplacement(const fs::path& given, const Filler& fill, FolderUse use, FileError* error) {
    // A link is written through: the file it names is replaced, and the link stays.
    fs::path path = given;
    std::error_code ec;
    if (fs::is_symlink(given, ec)) {
        if (fs::path real = fs::canonical(given, ec); !ec) path = std::move(real);
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    TargetInfo target;
    if (!InspectTarget(path, target, error)) return false;
    if (use == FolderUse::Alone) RemoveLeftovers(folder, TempPrefixFor(path));
    // A new file in a folder of the caller's own is written under its name at once: the
    // caller reads nothing of that folder until it has finished it (a backup set's list).
    const bool direct = use == FolderUse::OwnBatch && !target.exists;
    const fs::path temp = folder / TempNameFor(path);
    // Tests inject faults by the name written to, whether it is named yet or not.
    const fs::path& written = direct ? path : temp;
    if (const FileError injected = Injected(FileOperation::Open, written)) return Report(error, injected);
    if (const FileError injected = Injected(FileOperation::Write, written)) return Report(error, injected);
    // The temporary file is private until it has the target's mode; a new target gets
    // the mode every file of the device is created with.
    const mode_t mode = target.exists ? 0600 : 0644;
    const auto fillAndSync = [&](int fd) {
        int err = fill(fd);
        if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
        if (!err) CarryOver(fd, target);
        return err;
    };
    if (direct) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) return Report(error, FileError::FromErrno(errno));
        const int err = fillAndSync(fd);
        ::close(fd);
        if (err) ::unlink(path.c_str());
        return Report(error, err ? FileError::FromErrno(err) : FileError{});
    }
    // An unnamed file first: killed while writing, it leaves nothing behind. It gets a
    // name only for the moment between linking it in and the rename.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    bool unnamed = fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Report(error, FileError::FromErrno(errno));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) return Report(error, FileError::FromErrno(errno));
    }
    int err = fillAndSync(fd);
    if (!err && unnamed && !LinkUnnamed(fd, temp)) {
        // Nowhere to link it from (no /proc and no right to link by descriptor): write
        // the bytes again under a name.
        ::close(fd);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) return Report(error, FileError::FromErrno(errno));
        unnamed = false;
        err = fillAndSync(fd);
    }
    ::close(fd);
    if (err) {
        if (!unnamed) ::unlink(temp.c_str());
        return Report(error, FileError::FromErrno(err));
    }
    if (const FileError injected = Injected(FileOperation::Rename, temp)) {
        ::unlink(temp.c_str());
        return Report(error, injected);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErr = errno;
        ::unlink(temp.c_str());
        return Report(error, FileError::FromErrno(renameErr));
    }
    if (use == FolderUse::Alone) SyncFolder(folder);
    return Report(error, {});
}

// Copies the whole of `source` into `fd` from the start: by the kernel, where it can, else
// through a buffer. `readFailed` tells that the source, not `fd`, failed.
int CopyAll(int source, int fd, int64_t& size, bool& readFailed) {
    readFailed = false;
    loff_t in = 0, out = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(source, &in, fd, &out, size_t{1} << 30, 0);
        size = out;
        if (n == 0) return 0;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        break;
    }
    // No copy by the kernel here (another kind of file system, or a failure it does not say
    // the side of): again from the start, through the program.
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    std::vector<char> buffer(size_t{1} << 20);
    size = 0;
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(source, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            readFailed = true;
            return errno;
        }
        if (n == 0) return 0;
        if (const int err = WriteAll(fd, buffer.data(), static_cast<size_t>(n))) return err;
        at += n;
        size = at;
    }
}

}  // namespace

bool WriteWholeFile(const fs::path& path, const void* data, size_t size, FileError* error) {
    return WriteReplacement(
        path, [&](int fd) { return WriteAll(fd, data, size); }, FolderUse::Alone, error);
}

bool WriteWholeDeviceFile(std::u16string_view devicePath, const void* data, size_t size, FileError* error) {
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) return Report(error, r.error);
    return WriteWholeFile(r.path, data, size, error);
}

bool CopyByKernel(std::u16string_view from, std::u16string_view to, FolderUse use, CopyReport& report) {
    report = {};
    const Resolved a = ResolveDevicePath(from);
    const Resolved b = a.error ? Resolved{} : Resolve(to, use);
    File source;
    if (a.error || !source.OpenDesktop(a.path, kRead, Disposition::OpenExisting)) {
        report.sourceFailed = true;
        report.error = a.error ? a.error : source.LastError();
        return false;
    }
    if (b.error) return Report(&report.error, b.error);
    const auto fill = [&](int fd) { return CopyAll(source.Descriptor(), fd, report.size, report.sourceFailed); };
    return WriteReplacement(b.path, fill, use, &report.error);
}

bool FlushFolder(std::u16string_view devicePath) {
    const Resolved r = ResolveDevicePath(devicePath);
    return !r.error && SyncFolder(r.path);
}

bool RemoveWriteLeftovers(std::u16string_view folderDevicePath) {
    const Resolved r = ResolveDevicePath(folderDevicePath);
    if (r.error) return false;
    RemoveLeftovers(r.path, std::string(kTempPrefix));
    return true;
}

}  // namespace platform
