// The file steps of backup, restore and undo: each write, rename and removal asks the test
// hook first, so that tests can fail or stop the work at every step. The program installs
// no hook.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// Called before each file or folder that the backup, the restore or an undo writes,
// renames or removes, with its device path; false makes that step fail as a full or pulled
// card would. Returns the previous hook.
using FileStepHook = std::function<bool(std::u16string_view devicePath)>;
FileStepHook SetFileStepHook(FileStepHook hook);

namespace steps {

std::u16string Join(std::u16string_view a, std::u16string_view b);
std::u16string InFolder(std::u16string_view folder, std::u16string_view name);
bool IsFile(std::u16string_view devicePath);
bool IsFolder(std::u16string_view devicePath);

// A device file's bytes, or the reason they cannot be had.
bool Read(std::u16string_view devicePath, std::vector<uint8_t>& bytes, platform::FileError& error);

// The steps, each written whole or not at all.
bool Write(std::u16string_view to, const std::vector<uint8_t>& bytes, platform::FileError& error);
// One of many copies into a folder (platform::CopyByKernel), whose caller flushes it once
// after the last; a failure names the side that failed.
bool CopyInto(std::u16string_view from, std::u16string_view to, platform::FolderUse use, platform::CopyReport& report);
// A second name, in a folder the caller emptied and flushes once after the last, for a file
// that keeps its present bytes (a link where the file system has them, else a copy).
bool Keep(std::u16string_view from, std::u16string_view to, platform::FileError& error);
bool Rename(std::u16string_view from, std::u16string_view to, platform::FileError& error);
bool Replace(std::u16string_view from, std::u16string_view to, platform::FileError& error);
bool Delete(std::u16string_view devicePath, platform::FileError& error);
bool RemoveTree(std::u16string_view devicePath, platform::FileError& error);

// Temporary files of the program's writers (a log rewrite's LABEL.tmp) are no data: backup
// and restore leave them out, so that a killed writer's leftover never travels.
bool IsWriterTemporary(std::u16string_view name);

}  // namespace steps
