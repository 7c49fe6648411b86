#include "platform/files.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
// regard to case; the exact name wins when both exist.
std::optional<std::string> MatchEntry(const fs::path& folder, std::u16string_view name) {
    const std::string exact = ToUtf8(name);
    struct stat st;
    if (::lstat((folder / exact).c_str(), &st) == 0) return exact;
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
    return found;
}

std::string TempNameFor(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return std::string(kTempPrefix) + target.filename().string().substr(0, 64) + "-" + suffix;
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
        case ENAMETOOLONG: case EINVAL: case EISDIR: return {FileErrorCode::InvalidName};
        case EACCES: case EPERM: case EROFS: case ETXTBSY: case EBUSY: return {FileErrorCode::AccessDenied};
        case EEXIST: case ENOTEMPTY: return {FileErrorCode::AlreadyExists};
        case ENOSPC: case EDQUOT: case EFBIG: return {FileErrorCode::DiskFull};
        case EMFILE: case ENFILE: return {FileErrorCode::TooManyOpen};
        case EBADF: return {FileErrorCode::NotOpen};
        default: return {FileErrorCode::Io};
    }
}

Resolved ResolveDevicePath(std::u16string_view devicePath) {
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
    fs::path at = g_deviceFolder / "Files";
    size_t first = 0;
    if (EqualsNoCase(parts[0], kStorageCardName)) {
        if (!g_storageCard) return {{}, {FileErrorCode::PathNotFound}};
        at = *g_storageCard;
        first = 1;
    }
    for (size_t i = first; i < parts.size(); ++i) {
        const auto match = MatchEntry(at, parts[i]);
        const bool last = i + 1 == parts.size();
        if (!match) {
            if (!last) return {{}, {FileErrorCode::PathNotFound}};
            at /= ToUtf8(parts[i]);
            break;
        }
        at /= *match;
        if (!last) {
            struct stat st;
            if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {{}, {FileErrorCode::PathNotFound}};
        }
    }
    return {at, {}};
}

File::~File() { Close(); }

File::File(File&& other) noexcept : m_fd(other.m_fd), m_error(other.m_error), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_error = other.m_error;
        m_path = std::move(other.m_path);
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
    m_fd = ::open(path.c_str(), flags, 0644);
    if (m_fd < 0) return Fail(errno);
    m_path = path;
    struct stat st;
    if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        Close();
        return Fail(EACCES);  // a folder is not a file, whatever its name
    }
    m_error = {};
    return true;
}

void File::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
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

bool LinkFile(std::u16string_view from, std::u16string_view to, FileError* error) {
    const Resolved a = ResolveDevicePath(from);
    if (a.error) return Report(error, a.error);
    const Resolved b = ResolveDevicePath(to);
    if (b.error) return Report(error, b.error);
    if (const FileError injected = Injected(FileOperation::Link, a.path)) return Report(error, injected);
    if (::link(a.path.c_str(), b.path.c_str()) != 0) return Report(error, FileError::FromErrno(errno));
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

std::vector<FoundFile> FindFiles(std::u16string_view devicePattern) {
    const size_t cut = devicePattern.find_last_of(u"\\/");
    const std::u16string_view folder = cut == std::u16string_view::npos ? std::u16string_view() : devicePattern.substr(0, cut);
    const std::u16string_view pattern = cut == std::u16string_view::npos ? devicePattern : devicePattern.substr(cut + 1);
    std::vector<FoundFile> found;
    const Resolved r = ResolveDevicePath(folder);
    if (r.error || pattern.empty()) return found;
    DIR* dir = ::opendir(r.path.c_str());
    if (!dir) return found;
    while (dirent* e = ::readdir(dir)) {
        const std::string_view raw = e->d_name;
        if (raw == "." || raw == ".." || raw.starts_with(kTempPrefix)) continue;
        const std::u16string name = FromUtf8(raw);
        if (!MatchesPattern(name, pattern)) continue;
        struct stat st;
        if (::stat((r.path / raw).c_str(), &st) != 0) continue;
        found.push_back({name, S_ISDIR(st.st_mode), st.st_size, ModifiedOf(st), AccessedOf(st)});
    }
    ::closedir(dir);
    // The storage card is a folder of the root, listed after the root's own entries, as
    // the handheld lists its card.
    const bool root = folder.find_first_not_of(u"\\/") == std::u16string_view::npos;
    struct stat card;
    if (root && g_storageCard && ::stat(g_storageCard->c_str(), &card) == 0 && S_ISDIR(card.st_mode) &&
        MatchesPattern(kStorageCardName, pattern) &&
        std::none_of(found.begin(), found.end(), [](const FoundFile& f) { return EqualsNoCase(f.name, kStorageCardName); })) {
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

bool WriteWholeFile(const fs::path& path, const void* data, size_t size, FileError* error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path temp = folder / TempNameFor(path);
    File file;
    if (!file.OpenDesktop(temp, kWrite, Disposition::CreateNew)) return Report(error, file.LastError());
    const bool ok = file.Write(data, size) && file.Flush();
    const FileError failure = file.LastError();
    file.Close();
    if (!ok) {
        ::unlink(temp.c_str());
        return Report(error, failure);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Report(error, FileError::FromErrno(err));
    }
    SyncFolder(folder);
    return Report(error, {});
}

bool WriteWholeDeviceFile(std::u16string_view devicePath, const void* data, size_t size, FileError* error) {
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) return Report(error, r.error);
    return WriteWholeFile(r.path, data, size, error);
}

}  // namespace platform
