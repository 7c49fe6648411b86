// The handheld's file system, kept in a folder on the desktop (the device folder).
//
// Device paths keep the handheld's form ("\My Documents\Garvel Files\x.veh"); only this
// layer maps them onto the desktop. Names resolve without regard to letter case, and
// names the handheld refuses (\ / : * ? " < > |, control characters, "." and "..") are
// refused here too, so no device path can reach outside the device folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The device folder: <device>/Files is the root of the handheld's file system and
// <device>/Registry holds its registry.
void SetDeviceFolder(const std::filesystem::path& folder);
const std::filesystem::path& DeviceFolder();
std::filesystem::path DefaultDeviceFolder();  // $XDG_DATA_HOME/motrix or ~/.local/share/motrix
// Creates the folders every handheld has: the root, "\My Documents", and the registry's.
bool PrepareDeviceFolder();

// The first storage card, seen on the device as "\Storage Card"; none when empty.
void SetStorageCard(const std::optional<std::filesystem::path>& folder);
const std::optional<std::filesystem::path>& StorageCard();
// The first removable medium mounted under /media/$USER or /run/media/$USER, if any.
std::optional<std::filesystem::path> FindRemovableMedium();
inline constexpr std::u16string_view kStorageCardName = u"Storage Card";

enum class FileErrorCode {
    None,
    NotFound,
    PathNotFound,
    InvalidName,
    AccessDenied,
    AlreadyExists,
    DiskFull,
    TooManyOpen,
    NotOpen,
    Io,
};

struct FileError {
    FileErrorCode code = FileErrorCode::None;
    explicit operator bool() const { return code != FileErrorCode::None; }
    // The platform's description of the failure, as messages quote it.
    std::u16string Description() const;
    static FileError FromErrno(int err);
};

// Maps a device path onto the desktop. Fails with InvalidName for a refused name and
// with PathNotFound when a folder on the way does not exist (the last component may
// be missing: it is then the name to create).
struct Resolved {
    std::filesystem::path path;
    FileError error;
};
Resolved ResolveDevicePath(std::u16string_view devicePath);
// The desktop path of a device path that the caller names itself (a file the program
// keeps): where ResolveDevicePath finds it or, when a folder on the way is missing or the
// path is refused (a link leading out of the device), where it would be, so that a message
// can name a real place. Nothing is created or opened.
std::filesystem::path DesktopPathOf(std::u16string_view devicePath);

enum Access : unsigned { kRead = 1, kWrite = 2, kReadWrite = 3 };

enum class Disposition {
    OpenExisting,  // fails when missing
    OpenAlways,    // creates when missing, never truncates
    CreateAlways,  // creates, or truncates to empty
    CreateNew,     // fails when it exists
};

enum class SeekFrom { Begin, Current, End };

class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(std::u16string_view devicePath, unsigned access, Disposition disposition);
    // For files outside the device (the command-line companion's desktop paths).
    bool OpenDesktop(const std::filesystem::path& path, unsigned access, Disposition disposition);
    // Opens a new, empty file for reading and writing that has no name yet, in the folder of
    // the device path given: killed before Name, it leaves nothing behind. Where the file
    // system has no unnamed files it is created under that name at once. Whatever stands
    // under the name (a file left by a killed writer, a link) is removed, never written
    // through.
    bool OpenUnnamed(std::u16string_view devicePath);
    // Gives a file of OpenUnnamed the name it was opened for, in place of whatever stands
    // under it; true at once for a file that has its name already.
    bool Name();
    bool IsOpen() const { return m_fd >= 0; }
    bool HasName() const { return m_fd >= 0 && !m_unnamed; }
    int Descriptor() const { return m_fd; }
    void Close();

    // Reads up to size bytes; returns how many were read (0 at the end or on failure).
    size_t Read(void* buffer, size_t size);
    bool ReadExact(void* buffer, size_t size);
    bool Write(const void* data, size_t size);
    bool Seek(int64_t offset, SeekFrom from = SeekFrom::Begin);
    int64_t Position() const;
    int64_t Size() const;
    bool Truncate(int64_t size);
    bool Flush();

    const FileError& LastError() const { return m_error; }

private:
    bool Fail(int err);
    bool Fail(FileError error);
    int m_fd = -1;
    FileError m_error;
    std::filesystem::path m_path;  // for the fault hook's eyes, and the name of an unnamed file
    bool m_unnamed = false;
};

struct FileStatus {
    bool isFolder = false;
    int64_t size = 0;
    std::time_t modified = 0;
};
std::optional<FileStatus> GetFileStatus(std::u16string_view devicePath);

// How a write treats its folder: alone (swept of killed writers' leftovers before, flushed
// after), or as one of many files into it, whose caller sweeps it once before and flushes it
// once after the last (RemoveWriteLeftovers, FlushFolder); each file's bytes are flushed
// before its name either way. In a folder that the caller made or emptied itself and reads
// nothing of until it has finished it (OwnBatch), a name is taken as given, without a search
// of the folder for another case of it, and a new file is written under it at once.
enum class FolderUse { Alone, Batch, OwnBatch };

bool CreateFolder(std::u16string_view devicePath, FileError* error = nullptr);
bool RenameFile(std::u16string_view from, std::u16string_view to, FileError* error = nullptr);
bool DeleteFile(std::u16string_view devicePath, FileError* error = nullptr);
bool CopyFile(std::u16string_view from, std::u16string_view to, bool failIfExists, FileError* error = nullptr);
// Puts a copy of `from` in the place of `to`, whole or not at all as WriteWholeFile writes, the
// kernel copying the bytes without their passing through the program.
struct CopyReport {
    int64_t size = 0;           // the bytes copied
    bool sourceFailed = false;  // `from` could not be read, rather than `to` written
    FileError error;
};
bool CopyByKernel(std::u16string_view from, std::u16string_view to, FolderUse use, CopyReport& report);
// Flushes a folder's names to the disk, after writes that left it to the caller.
bool FlushFolder(std::u16string_view devicePath);
// Removes from a folder the temporary files that killed whole-file writers left there.
bool RemoveWriteLeftovers(std::u16string_view folderDevicePath);
// Gives a file a second name that keeps its present bytes whatever later replaces the
// first: a hard link, which needs no space, where the file system has them, a copy
// otherwise. Fails with AlreadyExists when the second name is taken.
bool LinkOrCopyFile(std::u16string_view from, std::u16string_view to, FileError* error = nullptr,
                    FolderUse use = FolderUse::Alone);
// Removes a folder and everything in it. A link inside is removed, never followed; the
// folder itself may be a link, which goes alone.
bool RemoveFolderTree(std::u16string_view devicePath, FileError* error = nullptr);
// Puts `from` in the place of `to` in one atomic rename (the one rename that replaces an
// existing file) and flushes the folder: at every instant `to` is the old or the new file.
bool ReplaceFile(std::u16string_view from, std::u16string_view to, FileError* error = nullptr);

// Fault injection for tests: the hook is asked before each open, write, flush, rename,
// replace, link and delete, with the desktop path it works on; an error it returns makes
// the operation fail with that error, the disk untouched. A hook may also throw, to stop
// the program at that point as a crash would. Returns the previous hook.
enum class FileOperation { Open, Write, Flush, Rename, Replace, Link, Delete };
using FileFaultHook = std::function<FileError(FileOperation operation, const std::filesystem::path& path)>;
FileFaultHook SetFileFaultHook(FileFaultHook hook);

// The entries of a folder whose names match the pattern's last component ('*' and '?',
// without regard to case), in the order the file system lists them.
// The root lists the storage card, when there is one, as its folder "Storage Card".
struct FoundFile {
    std::u16string name;
    bool isFolder = false;
    int64_t size = 0;
    std::time_t modified = 0;
    std::time_t accessed = 0;  // last access, as the file system keeps it
};
// Links that lead outside the device or the card are no entries of it; `skippedLinks`, when
// given, receives their names.
std::vector<FoundFile> FindFiles(std::u16string_view devicePattern,
                                 std::vector<std::u16string>* skippedLinks = nullptr);
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);

// Whole-file reads and writes. A write goes to a temporary file in the same folder
// and replaces the target by rename only after everything was written and flushed,
// so a crash or a full disk leaves the previous content in place.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes, FileError* error = nullptr);
bool WriteWholeFile(const std::filesystem::path& path, const void* data, size_t size, FileError* error = nullptr);
bool WriteWholeDeviceFile(std::u16string_view devicePath, const void* data, size_t size, FileError* error = nullptr);

}  // namespace platform
