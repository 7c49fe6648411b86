/*
 * Tests how handheld-style device paths map onto a desktop folder, and the file operations built
 * on that mapping. Device paths use backslashes or slashes, may have a leading separator, and
 * match names without regard to case. Each test writes desktop files through DeviceFile or
 * Device() and then checks what Open, GetFileStatus, ResolveDevicePath, WriteWholeDeviceFile,
 * CopyByKernel, FindFiles and the folder calls report or leave on disk. The device's files live
 * under Device() / "Files", as the permission checks on "Files/My Documents" show. Checks that
 * need a resource limit, fewer privileges or protection from a hang run the code in a child
 * process and compare a returned string.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/files.h"
#include "support/child_process.h"
#include "support/device_test.h"

using namespace platform;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Each test gets the device folder fixture: Device() is the desktop root and DeviceFile gives a
// desktop path inside the device's files.
class Files : public testing_support::DeviceFolderTest {};

// Four spellings must reach the same 3-byte file: a leading backslash, no leading separator, mixed
// upper and lower case, and forward slashes with a doubled separator.
TEST_F(Files, ResolvesDevicePathsWithoutRegardToCase) {
    WriteBytes(DeviceFile("My Documents/Garvel Files/2004 Honda - ABC123.veh"), {1, 2, 3});
    for (const char16_t* path : {u"\\My Documents\\Garvel Files\\2004 Honda - ABC123.veh",
                                 u"My Documents\\Garvel Files\\2004 Honda - ABC123.veh",
                                 u"\\MY DOCUMENTS\\garvel files\\2004 HONDA - abc123.VEH",
                                 u"/My Documents//Garvel Files/2004 Honda - ABC123.veh"}) {
        const auto status = GetFileStatus(path);
        ASSERT_TRUE(status) << ToUtf8(path);
        // A size of 3 shows the lookup found the file written above and did not make a new one.
        EXPECT_EQ(status->size, 3);
    }
    // A name to be created keeps the case it was given.
    File f;
    // The existing folder is matched without regard to case, but the new leaf name keeps the case
    // given ("New.TXT").
    ASSERT_TRUE(f.Open(u"\\my documents\\New.TXT", kWrite, Disposition::CreateNew));
    EXPECT_TRUE(std::filesystem::exists(DeviceFile("My Documents/New.TXT")));
}

// DesktopPathOf answers even when nothing exists yet. Once a file exists, it returns the file's
// real spelling instead of the case typed.
TEST_F(Files, DesktopPathOfNamesWhereADeviceFileIsOrWouldBe) {
    // No "My Documents" yet: the place the file would be.
    EXPECT_EQ(DesktopPathOf(u"My Documents\\Motrix.dat"), DeviceFile("My Documents/Motrix.dat"));
    // Found without regard to case: the name it has on the desktop.
    WriteBytes(DeviceFile("My Documents/Motrix.dat"), {1});
    EXPECT_EQ(DesktopPathOf(u"\\MY DOCUMENTS\\motrix.DAT"), DeviceFile("My Documents/Motrix.dat"));
    // A link leading out of the device is named where it stands, not followed.
    std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(), DeviceFile("My Documents/Out"));
    EXPECT_EQ(DesktopPathOf(u"My Documents\\Out\\x.txt"), DeviceFile("My Documents/Out/x.txt"));
}

// Each label is placed into a log file name. A name that resolves must stay under the device's
// files, and every open must fail and leave an error that has a description.
TEST_F(Files, RefusedNamesNeverReachOutsideTheDevice) {
    // Vehicle labels a user could type, placed into a log name.
    const char16_t* labels[] = {u"2004 ..",
                                u"..",
                                u"2004 a - ../../../../etc/passwd",
                                u"2004 a - x\\..\\..\\y",
                                u"2004 a - c:d",
                                u"2004 a - *",
                                u"2004 a - \"q\"",
                                u"2004 a - <x>",
                                u"2004 a - |",
                                u"2004 a - \x01"};
    // The "outside" folder sits beside the device's files. It is checked empty at the end, to show
    // no label created anything there.
    std::filesystem::create_directories(Device() / "outside");
    for (const char16_t* label : labels) {
        const std::u16string path = Format(u"\\My Documents\\Garvel Files\\%s.veh", label);
        const Resolved r = ResolveDevicePath(path);
        // A label may be refused when the path is resolved, or it may resolve. Only a resolved
        // path that leaves the root would fail the test.
        if (!r.error) {
            // Whatever it resolves to stays inside the device's file system.
            const auto root = std::filesystem::weakly_canonical(Device() / "Files").string();
            EXPECT_TRUE(std::filesystem::weakly_canonical(r.path).string().starts_with(root)) << ToUtf8(label);
        }
        File f;
        EXPECT_FALSE(f.Open(path, kReadWrite, Disposition::OpenAlways)) << ToUtf8(label);
        EXPECT_TRUE(f.LastError());
        EXPECT_FALSE(f.LastError().Description().empty());
    }
    // Two ".." steps taken from one folder below the root climb above it. This is refused as an
    // invalid name, not clamped to the root.
    EXPECT_EQ(ResolveDevicePath(u"\\a\\..\\..\\x").error.code, FileErrorCode::InvalidName);
    EXPECT_TRUE(std::filesystem::is_empty(Device() / "outside"));
}

// Covers each disposition. OpenExisting on a missing file gives NotFound. OpenAlways creates a
// file or keeps its bytes. CreateNew on an existing file gives AlreadyExists. CreateAlways empties
// the file. A missing parent gives PathNotFound, and a folder does not open as a file.
TEST_F(Files, OpenModesFollowTheHandheld) {
    const std::u16string path = u"\\My Documents\\log.veh";
    File f;
    EXPECT_FALSE(f.Open(path, kRead, Disposition::OpenExisting));
    EXPECT_EQ(f.LastError().code, FileErrorCode::NotFound);
    ASSERT_TRUE(f.Open(path, kReadWrite, Disposition::OpenAlways));  // creates
    ASSERT_TRUE(f.Write("abcdef", 6));
    f.Close();
    ASSERT_TRUE(f.Open(path, kReadWrite, Disposition::OpenAlways));  // never truncates
    EXPECT_EQ(f.Size(), 6);
    // Seek(2) and then reading 3 bytes of "abcdef" gives "cde".
    ASSERT_TRUE(f.Seek(2));
    char buf[3] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "cde");
    // Seeking -1 from the end of the 6-byte file lands on position 5.
    ASSERT_TRUE(f.Seek(-1, SeekFrom::End));
    EXPECT_EQ(f.Position(), 5);
    f.Close();
    EXPECT_FALSE(f.Open(path, kWrite, Disposition::CreateNew));
    EXPECT_EQ(f.LastError().code, FileErrorCode::AlreadyExists);
    ASSERT_TRUE(f.Open(path, kWrite, Disposition::CreateAlways));  // empties
    EXPECT_EQ(f.Size(), 0);
    EXPECT_FALSE(f.Open(u"\\No Such Folder\\x", kReadWrite, Disposition::OpenAlways));
    EXPECT_EQ(f.LastError().code, FileErrorCode::PathNotFound);
    EXPECT_FALSE(f.Open(u"\\My Documents", kRead, Disposition::OpenExisting));  // a folder
}

// The write replaces the file whole: 10000 bytes written over 3 leave exactly the new bytes.
TEST_F(Files, WholeFileWritesReplaceAtomically) {
    const auto target = DeviceFile("My Documents/Motrix.dat");
    WriteBytes(target, {9, 9, 9});
    const std::vector<uint8_t> bytes(10000, 7);
    ASSERT_TRUE(WriteWholeDeviceFile(u"My Documents\\Motrix.dat", bytes.data(), bytes.size()));
    EXPECT_EQ(ReadBytes(target), bytes);
    // A write that cannot happen leaves the previous content and no temporary file.
    chmod((Device() / "Files/My Documents").c_str(), 0555);
    FileError error;
    const bool wrote = WriteWholeDeviceFile(u"My Documents\\Motrix.dat", "x", 1, &error);
    // Permissions are restored straight after the call, so the folder can be listed and cleaned up
    // whatever the write did.
    chmod((Device() / "Files/My Documents").c_str(), 0755);
    if (geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(wrote);
        EXPECT_EQ(error.code, FileErrorCode::AccessDenied);
        EXPECT_EQ(ReadBytes(target), bytes);
    }
    // Exactly one entry, the target, shows no temporary file survived either write.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Device() / "Files/My Documents"))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

// Each mode is set on the target, and then an unprivileged child replaces the file. The mode must
// be unchanged afterwards. The write succeeds only when the owner may write, so 0444 and 0400 are
// refused with the access-denied description.
TEST_F(Files, WholeFileWritesKeepTheModeAndRefuseReadOnlyTargets) {
    // Checked as a user meets permissions: root would write a read-only file anyway.
    struct Case {
        mode_t mode;
        bool writable;
    };
    // Group and other bits (0640, 0604, 0666) must survive the replacement too, not only the
    // owner's bits.
    const Case cases[] = {{0600, true}, {0640, true}, {0604, true}, {0666, true}, {0444, false}, {0400, false}};
    for (const Case& c : cases) {
        const auto target = DeviceFile("My Documents/Motrix.dat");
        WriteBytes(target, {1, 2, 3});
        ::chmod(target.c_str(), c.mode);
        // The lambda's string carries both the outcome and the error description back from the
        // unprivileged run.
        const std::string answer = testing_support::RunUnprivileged(Device(), [] {
            FileError error;
            const bool wrote = WriteWholeDeviceFile(u"My Documents\\Motrix.dat", "new", 3, &error);
            return std::string(wrote ? "wrote" : "refused") + " " + ToUtf8(error.Description());
        });
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // Masking with 07777 compares only the permission, setuid, setgid and sticky bits, not the
        // file type.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << c.mode;
        if (c.writable) {
            EXPECT_EQ(answer, "wrote The operation completed successfully.") << std::oct << c.mode;
            EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{'n', 'e', 'w'}));
        } else {
            EXPECT_EQ(answer, "refused Access is denied.") << std::oct << c.mode;
            EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 3}));
        }
        // A single entry in the folder means no temporary file is left after either outcome.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Device() / "Files/My Documents"), {}), 1);
        // The file is removed so that the next case writes a fresh target before setting its mode.
        std::filesystem::remove(target);
    }
}

// A write through a symlink must replace the file the link points to and leave the link as a link.
// Run as root, a file given to another user must keep that uid and gid after it is replaced.
TEST_F(Files, WholeFileWritesKeepTheOwnerAndWriteThroughLinks) {
    const auto target = DeviceFile("My Documents/Motrix.dat");
    WriteBytes(target, {1});
    std::filesystem::create_symlink("Motrix.dat", DeviceFile("My Documents/Link.dat"));
    ASSERT_TRUE(WriteWholeDeviceFile(u"My Documents\\Link.dat", "ab", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(DeviceFile("My Documents/Link.dat")));
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{'a', 'b'}));
    // The skip comes after the link checks, so runs that are not root still test the link part.
    if (!testing_support::RunsAsRoot()) GTEST_SKIP() << "only root may give a file to another user";
    const auto [uid, gid] = testing_support::Nobody();
    ASSERT_EQ(::chown(target.c_str(), uid, gid), 0);
    ASSERT_TRUE(WriteWholeDeviceFile(u"My Documents\\Motrix.dat", "cd", 2));
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{'c', 'd'}));
}

// Leftover temporary names hold a target name, sometimes a writer's pid, and a suffix. A write of
// the target removes that target's leftovers whose writer has died or which hold no pid. The
// folder sweep removes any target's leftovers whose writer has died, but not names without a pid.
// Leftovers of a live writer stay.
TEST_F(Files, AWholeFileWriteRemovesWhatKilledWritesOfItsTargetLeft) {
    // The child exits at once and is reaped, which gives a pid that no running process holds
    // unless the system reuses it.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The test's parent process is alive while the test runs, so its pid stands for a writer still
    // at work.
    const std::string live = std::to_string(::getppid());
    const std::string gone = std::to_string(dead);
    const auto folder = Device() / "Files/My Documents";
    // Removed by a write of Motrix.dat, and by a sweep of the folder before many writes.
    struct Case {
        std::string name;
        bool removed;
        bool swept;
    };
    const Case cases[] = {
        {".motrix-tmp-Motrix.dat-" + gone + "-0123456789abcdef", true, true},     // its writer was killed
        {".motrix-tmp-Motrix.dat-0123456789abcdef", true, false},                 // named before names held a writer
        {".motrix-tmp-Motrix.dat-" + live + "-0123456789abcdef", false, false},   // its writer is at work
        {".motrix-tmp-Other.dat-" + gone + "-0123456789abcdef", false, true},     // another target's
        {".motrix-tmp-Motrix.dat-1-" + gone + "-0123456789abcdef", false, true},  // target "Motrix.dat-1"
        {".motrix-tmp--0123456789abcdef", false, false},                          // no writer, no target
    };
    // Each round writes every leftover again, so the sweep round also sees the names that the
    // write round removed.
    for (const bool sweep : {false, true}) {
        for (const Case& c : cases) WriteBytes(folder / c.name, {1});
        if (sweep) ASSERT_TRUE(RemoveWriteLeftovers(u"My Documents"));
        else ASSERT_TRUE(WriteWholeDeviceFile(u"My Documents\\Motrix.dat", "x", 1));
        for (const Case& c : cases)
            EXPECT_EQ(std::filesystem::exists(folder / c.name), !(sweep ? c.swept : c.removed)) << c.name;
    }
}

// With Alone or Batch use, a target matched without regard to case ("TO.veh" over the existing
// "to.veh") is written under the existing name. With OwnBatch, the name is used as given unless a
// file of exactly that name exists. sourceFailed is set only for problems with the source.
TEST_F(Files, AKernelCopyReplacesWholeAndTellsWhichSideFailed) {
    const auto folder = Device() / "Files/My Documents";
    const std::vector<uint8_t> bytes(300000, 'b');
    WriteBytes(folder / "from.veh", bytes);
    // A FIFO as the source must be refused rather than opened for reading, which would block until
    // a writer appears.
    ASSERT_EQ(::mkfifo((folder / "pipe.veh").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::u16string from, to;
        FolderUse use;
        bool copied, sourceFailed;
        FileErrorCode error;
        const char* written;  // the desktop file that holds the bytes afterwards
    };
    const Case cases[] = {
        {"over a file of another case", u"My Documents\\from.veh", u"My Documents\\TO.veh", FolderUse::Alone, true,
         false, FileErrorCode::None, "to.veh"},
        {"in a batch", u"My Documents\\from.veh", u"My Documents\\TO.veh", FolderUse::Batch, true, false,
         FileErrorCode::None, "to.veh"},
        {"in the caller's own folder: the name as given", u"My Documents\\from.veh", u"My Documents\\TO.veh",
         FolderUse::OwnBatch, true, false, FileErrorCode::None, "TO.veh"},
        {"in the caller's own folder over a file of that name", u"My Documents\\from.veh", u"My Documents\\to.veh",
         FolderUse::OwnBatch, true, false, FileErrorCode::None, "to.veh"},
        {"no source", u"My Documents\\none.veh", u"My Documents\\to.veh", FolderUse::Alone, false, true,
         FileErrorCode::NotFound, nullptr},
        {"a FIFO for a source", u"My Documents\\pipe.veh", u"My Documents\\to.veh", FolderUse::Alone, false, true,
         FileErrorCode::AccessDenied, nullptr},
        {"no target folder", u"My Documents\\from.veh", u"My Documents\\none\\to.veh", FolderUse::Alone, false, false,
         FileErrorCode::PathNotFound, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no "TO.veh" and a 2-byte "to.veh" of mode 0640, so the last check
        // can tell which file got the bytes.
        std::filesystem::remove(folder / "TO.veh");
        WriteBytes(folder / "to.veh", {1, 2});
        ::chmod((folder / "to.veh").c_str(), 0640);
        CopyReport report;
        EXPECT_EQ(CopyByKernel(c.from, c.to, c.use, report), c.copied);
        EXPECT_EQ(report.sourceFailed, c.sourceFailed);
        EXPECT_EQ(report.error.code, c.error);
        if (c.written) {
            EXPECT_EQ(report.size, static_cast<int64_t>(bytes.size()));
            EXPECT_EQ(ReadBytes(folder / c.written), bytes);
        }
        // When the copy did not land on "to.veh", its two bytes must be untouched. When it did
        // land there, the replacement must keep the 0640 mode of the file it replaced.
        if (!c.written || std::string(c.written) != "to.veh")
            EXPECT_EQ(ReadBytes(folder / "to.veh"), (std::vector<uint8_t>{1, 2}));
        else EXPECT_EQ(std::filesystem::status(folder / "to.veh").permissions(), std::filesystem::perms(0640));
    }
}

// For each use, a copy stopped partway by the disk must report a refusal that carries an error.
// The folder listing must then match the one taken before, so no partial target or temporary file
// remains.
TEST_F(Files, ACopyCutShortByTheDiskLeavesTheFolderAsItWas) {
    const auto folder = Device() / "Files/My Documents";
    WriteBytes(folder / "from.veh", std::vector<uint8_t>(300000, 'b'));
    WriteBytes(folder / "to.veh", {1, 2});
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    const std::pair<const char16_t*, FolderUse> cases[] = {
        {u"My Documents\\to.veh", FolderUse::Batch},
        {u"My Documents\\to.veh", FolderUse::OwnBatch},
        {u"My Documents\\new.veh", FolderUse::OwnBatch},  // written under its own name at once
    };
    for (const auto& [to, use] : cases) {
        SCOPED_TRACE(ToUtf8(to));
        // The file size limit refuses the copy's bytes past the first thousand, as a full disk would.
        const std::string answer = testing_support::RunInChild([&, to = to, use = use] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            // Returning "no limit" makes the case fail visibly instead of running an unlimited
            // copy.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
            CopyReport report;
            const bool copied = CopyByKernel(u"My Documents\\from.veh", to, use, report);
            // " without an error" is appended when the report holds no error, so a bare "refused"
            // proves an error was set.
            return std::string(copied                ? "copied"
                               : report.sourceFailed ? "source failed"
                                                     : "refused") +
                   (report.error ? "" : " without an error");
        });
        EXPECT_EQ(answer, "refused");
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(ReadBytes(folder / "to.veh"), (std::vector<uint8_t>{1, 2}));
    }
}

// Any link whose target lies outside the device's files is refused with AccessDenied, whether it
// is absolute, relative, dangling or a linked folder. Links that stay inside work: "up" to the
// device root and "alias.dat" to a sibling.
TEST_F(Files, LinksNeverLeadOutsideTheDevice) {
    const auto outside = Device() / "outside";
    std::filesystem::create_directories(outside / "folder");
    WriteBytes(outside / "file.veh", {7});
    WriteBytes(outside / "folder" / "x.veh", {7});
    const auto docs = DeviceFile("My Documents");
    WriteBytes(docs / "Motrix.dat", {1});
    struct Case {
        const char* name;          // of the link in "My Documents"
        std::filesystem::path to;  // where it leads
        const char16_t* open;      // the device path opened through it
        bool allowed;
    };
    const Case cases[] = {
        {"abs.veh", outside / "file.veh", u"\\My Documents\\abs.veh", false},
        {"rel.veh", "../../outside/file.veh", u"\\My Documents\\rel.veh", false},
        {"dangling.veh", outside / "new.veh", u"\\My Documents\\dangling.veh", false},
        {"Garvel Files", outside / "folder", u"\\My Documents\\Garvel Files\\x.veh", false},
        {"up", "..", u"\\My Documents\\up\\My Documents\\Motrix.dat", true},
        {"alias.dat", "Motrix.dat", u"\\My Documents\\alias.dat", true},
    };
    for (const Case& c : cases) std::filesystem::create_symlink(c.to, docs / c.name);
    for (const Case& c : cases) {
        File f;
        // OpenAlways on the dangling link must not create the file it points to; the check after
        // the loop confirms this.
        EXPECT_EQ(f.Open(c.open, kReadWrite, Disposition::OpenAlways), c.allowed) << c.name;
        if (c.allowed) {
            EXPECT_EQ(f.Size(), 1) << c.name;
        } else {
            EXPECT_EQ(f.LastError().code, FileErrorCode::AccessDenied) << c.name;
        }
        EXPECT_EQ(GetFileStatus(c.open).has_value(), c.allowed) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "new.veh"));
    EXPECT_EQ(ReadBytes(outside / "file.veh"), std::vector<uint8_t>{7});
    // A whole-file write through the absolute link is refused too, and the outside file keeps its
    // single byte 7.
    EXPECT_FALSE(WriteWholeDeviceFile(u"\\My Documents\\abs.veh", "x", 1));
    EXPECT_EQ(ReadBytes(outside / "file.veh"), std::vector<uint8_t>{7});
    // Listing through a linked folder that points outside gives nothing rather than the outside
    // folder's contents.
    EXPECT_TRUE(FindFiles(u"\\My Documents\\Garvel Files\\*.*").empty());
    std::vector<std::string> listed;
    for (const auto& f : FindFiles(u"\\My Documents\\*.*")) listed.push_back(ToUtf8(f.name));
    std::sort(listed.begin(), listed.end());
    // Links that lead outside are left out of the listing, while the target file and the inside
    // links "alias.dat" and "up" are listed.
    EXPECT_EQ(listed, (std::vector<std::string>{"Motrix.dat", "alias.dat", "up"}));
}

// With a FIFO where a regular file is expected, all nine access and disposition pairs are denied.
// ReadWholeFile and WriteWholeDeviceFile fail as well, and the entry is still a FIFO afterwards.
TEST_F(Files, OnlyRegularFilesOpenAndOthersFailAtOnce) {
    const auto fifo = DeviceFile("My Documents/Motrix.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // In a child, so that a hang ends in a failure rather than in a test that never ends.
    const std::string answer = testing_support::RunInChild([&] {
        std::string out;
        for (unsigned access : {kRead, kWrite, kReadWrite}) {
            for (Disposition d : {Disposition::OpenExisting, Disposition::OpenAlways, Disposition::CreateAlways}) {
                File f;
                const bool opened = f.Open(u"My Documents\\Motrix.dat", access, d);
                out += opened ? "opened " : f.LastError().code == FileErrorCode::AccessDenied ? "denied " : "other ";
            }
        }
        std::vector<uint8_t> bytes;
        out += ReadWholeFile(fifo, bytes) ? "read " : "unread ";
        out += WriteWholeDeviceFile(u"My Documents\\Motrix.dat", "x", 1) ? "replaced" : "kept";
        return out;
    });
    EXPECT_EQ(answer, "denied denied denied denied denied denied denied denied denied unread kept");
    struct stat st;
    // lstat rather than stat, so the check sees the directory entry itself.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Creating an existing folder gives AlreadyExists. A copy with the flag set and a rename both
// refuse an existing target. Deleting a missing file gives NotFound.
TEST_F(Files, FolderOperationsAndListings) {
    ASSERT_TRUE(CreateFolder(u"\\My Documents\\Garvel Files"));
    FileError error;
    EXPECT_FALSE(CreateFolder(u"\\My Documents\\Garvel Files", &error));
    EXPECT_EQ(error.code, FileErrorCode::AlreadyExists);
    for (const char* name : {"b.veh", "A.VEH", "c.csv", "noext"})
        WriteBytes(DeviceFile(std::string("My Documents/Garvel Files/") + name), {1});
    WriteBytes(DeviceFile("My Documents/Garvel Files/.motrix-tmp-a.veh-0"), {1});  // left by a crash
    std::vector<std::string> veh;
    for (const auto& f : FindFiles(u"\\My Documents\\Garvel Files\\*.veh")) veh.push_back(ToUtf8(f.name));
    std::sort(veh.begin(), veh.end());
    EXPECT_EQ(veh, (std::vector<std::string>{"A.VEH", "b.veh"}));
    // "*.*" counts 4 of the 5 files, so the temporary leftover is left out, while "noext" is
    // matched even though it has no dot.
    EXPECT_EQ(FindFiles(u"\\My Documents\\Garvel Files\\*.*").size(), 4u);
    // The only entry directly in My Documents is the folder created above, so folders are listed
    // too.
    EXPECT_EQ(FindFiles(u"\\My Documents\\*").size(), 1u);
    // A missing folder gives an empty list rather than failing.
    EXPECT_TRUE(FindFiles(u"\\Nowhere\\*.*").empty());

    EXPECT_TRUE(CopyFile(u"\\My Documents\\Garvel Files\\b.veh", u"\\My Documents\\b.bak", true));
    EXPECT_FALSE(CopyFile(u"\\My Documents\\Garvel Files\\b.veh", u"\\My Documents\\b.bak", true, &error));
    EXPECT_EQ(error.code, FileErrorCode::AlreadyExists);
    EXPECT_FALSE(RenameFile(u"\\My Documents\\Garvel Files\\b.veh", u"\\My Documents\\Garvel Files\\c.csv", &error));
    EXPECT_EQ(error.code, FileErrorCode::AlreadyExists);
    EXPECT_TRUE(RenameFile(u"\\My Documents\\Garvel Files\\b.veh", u"\\My Documents\\Garvel Files\\d.veh"));
    EXPECT_TRUE(DeleteFile(u"\\My Documents\\Garvel Files\\d.veh"));
    EXPECT_FALSE(DeleteFile(u"\\My Documents\\Garvel Files\\d.veh", &error));
    EXPECT_EQ(error.code, FileErrorCode::NotFound);
}

// The cases fix the wildcard rules. "*" may match across a dot, and "?" matches exactly one
// character. "*.*" matches a name with no dot, "a*bc" must retry to match "abcbc", and an empty
// name matches "*".
TEST(Pattern, WildcardsMatchWithoutCase) {
    struct Case {
        const char16_t* name;
        const char16_t* pattern;
        bool match;
    };
    const Case cases[] = {
        {u"a.veh", u"*.veh", true}, {u"A.VEH", u"*.veh", true}, {u"a.veh.bak", u"*.veh", false},
        {u"noext", u"*.*", true},   {u"x.csv", u"?.csv", true}, {u"xy.csv", u"?.csv", false},
        {u"abc", u"a*c", true},     {u"abcbc", u"a*bc", true},  {u"ab", u"a*c", false},
        {u"", u"*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << ToUtf8(c.name) << " " << ToUtf8(c.pattern);
}

// Before SetStorageCard, "\Storage Card" is a missing path. Once a card is set, names under it
// resolve without regard to case to the card folder's real spelling.
TEST_F(Files, StorageCardAppearsAsAFolderOfTheRoot) {
    EXPECT_EQ(ResolveDevicePath(u"\\Storage Card\\x").error.code, FileErrorCode::PathNotFound);
    const auto card = Device() / "card";
    std::filesystem::create_directories(card / "Vehicle Backup");
    SetStorageCard(card);
    EXPECT_EQ(ResolveDevicePath(u"\\storage card\\vehicle backup\\GarvelData.bak").path,
              card / "Vehicle Backup/GarvelData.bak");
    // The card is cleared so later tests see none.
    SetStorageCard(std::nullopt);
}

}  // namespace
