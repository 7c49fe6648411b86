/*
 * Wraps the platform's file calls as steps, and routes each write, copy, keep, rename, replace and
 * delete through one optional hook first. A hook that refuses the path makes the step fail with an
 * Io error before the file is touched. Reads and status checks skip the hook. SetFileStepHook
 * swaps in a new hook and returns the previous one, so a caller can put it back.
 */
#include "vehicles/file_steps.h"

#include "platform/text.h"

using namespace platform;

namespace {

// A function-local static, so the hook exists at its first use and every step shares it.
FileStepHook& Hook() {
    static FileStepHook hook;
    return hook;
}

// An empty hook allows everything. The path checked is the destination, so a Keep or Rename is
// judged by where it writes, not by what it reads.
bool Allowed(std::u16string_view path, FileError& error) {
    if (!Hook() || Hook()(path)) return true;
    error = {FileErrorCode::Io};
    return false;
}

}  // namespace

FileStepHook SetFileStepHook(FileStepHook hook) {
    FileStepHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

namespace steps {

std::u16string Join(std::u16string_view a, std::u16string_view b) { return std::u16string(a) + std::u16string(b); }
std::u16string InFolder(std::u16string_view folder, std::u16string_view name) {
    return Join(folder, Join(u"\\", name));
}

bool IsFile(std::u16string_view devicePath) {
    const auto status = GetFileStatus(devicePath);
    return status && !status->isFolder;
}

bool IsFolder(std::u16string_view devicePath) {
    const auto status = GetFileStatus(devicePath);
    return status && status->isFolder;
}

bool Read(std::u16string_view devicePath, std::vector<uint8_t>& bytes, FileError& error) {
    const Resolved r = ResolveDevicePath(devicePath);
    if (r.error) {
        error = r.error;
        return false;
    }
    return ReadWholeFile(r.path, bytes, &error);
}

bool Write(std::u16string_view to, const std::vector<uint8_t>& bytes, FileError& error) {
    return Allowed(to, error) && WriteWholeDeviceFile(to, bytes.data(), bytes.size(), &error);
}

bool CopyInto(std::u16string_view from, std::u16string_view to, FolderUse use, CopyReport& report) {
    // Cleared first, so a refused copy leaves no size or sourceFailed from an earlier report.
    report = {};
    return Allowed(to, report.error) && CopyByKernel(from, to, use, report);
}

bool Keep(std::u16string_view from, std::u16string_view to, FileError& error) {
    return Allowed(to, error) && LinkOrCopyFile(from, to, &error, FolderUse::OwnBatch);
}

bool Rename(std::u16string_view from, std::u16string_view to, FileError& error) {
    return Allowed(to, error) && RenameFile(from, to, &error);
}

bool Replace(std::u16string_view from, std::u16string_view to, FileError& error) {
    return Allowed(to, error) && ReplaceFile(from, to, &error);
}

bool Delete(std::u16string_view devicePath, FileError& error) {
    return Allowed(devicePath, error) && DeleteFile(devicePath, &error);
}

bool RemoveTree(std::u16string_view devicePath, FileError& error) {
    return Allowed(devicePath, error) && RemoveFolderTree(devicePath, &error);
}

// Needs more than four characters, so a name that is only ".tmp" does not count; "log.TMP"
// matches, since case is ignored.
bool IsWriterTemporary(std::u16string_view name) {
    return name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4), u".tmp");
}

}  // namespace steps
