// The file browser, headless: the folder tree in file-system order under the device's
// name with the storage card, the file list with its sizes, dates and icons, the views,
// the divider, and OK offered only while a file is chosen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "history/file_open_dialog.h"
#include "platform/registry.h"
#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "resources/file_open_dialog.h"
#include "support/program_test.h"

namespace {

namespace fs = std::filesystem;
using headless::DialogDriver;
using platform::ToUtf8;

// Creates any missing parent folders, an empty file, then sets its length with resize_file, so the
// size is exact without writing any bytes. A non-zero accessed time sets both the access and the
// modification time to that second. Zero leaves the times the creation gave.
void MakeFile(const fs::path& path, uintmax_t size, std::time_t accessed = 0) {
    fs::create_directories(path.parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, size);
    if (accessed) {
        // utimensat takes the access time first and the modification time second; both get the
        // same second with no nanoseconds.
        const timespec times[2] = {{accessed, 0}, {accessed, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

// The folder names under a desktop folder in the order the file system lists them.
std::vector<std::string> FoldersIn(const fs::path& folder) {
    // Only directories are kept, so the files made in SetUp never appear. The order is whatever
    // directory_iterator yields, which is why the tree's expected order is taken from here and not
    // from a sorted list.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    return names;
}

// A device test with a headless UI and one browser that is built once per test and driven through
// Run. The helpers look rows and tree items up by their text, so tests never depend on positions.
class FileOpenTest : public testing_support::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        ui = std::make_unique<headless::HeadlessUi>();
        // Folders made in an order unlike their names' so that the tree's order shows.
        for (const char* folder :
             {"Zeta", "Alpha", "Windows/Fonts", "Windows/Desktop", "My Documents/Garvel Files", "Temp/a/b/c/d"})
            fs::create_directories(DeviceFile(folder));
        // The four sizes sit on either side of 1024 and 1048576, where the list's size text
        // changes unit. The upper-case extension of mega.CSV checks that icon kinds are matched
        // without regard to case.
        MakeFile(DeviceFile("kilo.txt"), 1024, 1078444800);  // 5 March 2004 00:00 UTC
        MakeFile(DeviceFile("over.csv"), 1025);
        MakeFile(DeviceFile("mega.CSV"), 1048576);
        MakeFile(DeviceFile("over-mega.bin"), 1048577);
        // Kept in a subfolder so the root lists exactly four files, and choosing Zeta lists only
        // this one.
        MakeFile(DeviceFile("Zeta/inside.csv"), 7);
        // Made after the locale stand-in is in place: the browser reads the date picture then.
        owned = std::make_unique<CFileOpenDlg>();
    }
    void TearDown() override {
        // Torn down in the reverse of SetUp's order: the browser goes before the UI it was shown
        // in, and both go before the device test's own teardown.
        owned.reset();
        ui.reset();
        DeviceTest::TearDown();
    }

    // Opens the browser with the script; returns its result.
    int Run(std::function<void(DialogDriver&, CFileOpenDlg&)> script) {
        // The script is registered for the browser's dialog id and runs once DoModal opens it. It
        // receives the same browser object, so it can read its controls while it is open. The
        // return is DoModal's end code, IDOK or IDCANCEL.
        CFileOpenDlg* open = owned.get();
        ui->OnDialog(file_open::kDialogId, [script, open](DialogDriver& d) { script(d, *open); });
        return owned->DoModal();
    }

    // Scans column 0 for an exact name match and returns the wanted column of that row. "(no row)"
    // puts the failure into the assertion message instead of indexing out of range.
    std::u16string ListCell(CFileOpenDlg& b, std::u16string_view name, int column) {
        platform::ListView list = b.List(file_open::kFileList);
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.Cell(row, 0) == name) return list.Cell(row, column);
        return u"(no row)";
    }

    // Children are read in the tree's own order and converted to UTF-8, so they compare directly
    // with FoldersIn.
    std::vector<std::string> TreeNames(CFileOpenDlg& b, int parent) {
        std::vector<std::string> names;
        platform::TreeView tree = b.Tree(file_open::kFolderTree);
        for (int item : tree.Children(parent)) names.push_back(ToUtf8(tree.Text(item)));
        return names;
    }

    // Returns 0 when no child of parent has that text; tests treat 0 as not found.
    int TreeItem(CFileOpenDlg& b, int parent, std::u16string_view text) {
        platform::TreeView tree = b.Tree(file_open::kFolderTree);
        for (int item : tree.Children(parent))
            if (tree.Text(item) == text) return item;
        return 0;
    }

    std::unique_ptr<headless::HeadlessUi> ui;
    std::unique_ptr<CFileOpenDlg> owned;
};

TEST_F(FileOpenTest, TheTreeHoldsEveryFolderInFileSystemOrderWithTheCardLast) {
    // mkdtemp replaces the Xs in place, so after the call pattern holds the unique folder's path.
    char pattern[] = "/tmp/motrix-card-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path card = pattern;
    fs::create_directories(card / "Vehicle Backup" / "DATA Files");
    // From here the browser shows this folder as the storage card, with its subfolders beneath it.
    platform::SetStorageCard(card);
    EXPECT_EQ(Run([&](DialogDriver& d, CFileOpenDlg& b) {
                  platform::TreeView tree = b.Tree(file_open::kFolderTree);
                  const std::vector<int> roots = tree.Children(platform::kTreeRoot);
                  ASSERT_EQ(roots.size(), 1u);
                  const int root = roots[0];
                  EXPECT_EQ(tree.Text(root), u"My Device");
                  EXPECT_TRUE(tree.IsExpanded(root));
                  // Every top-level device folder (Zeta, Alpha, Windows, My Documents, Temp) is
                  // expected in file-system order, with the card appended after all of them.
                  std::vector<std::string> expected = FoldersIn(DeviceFile(""));
                  expected.push_back("Storage Card");
                  EXPECT_EQ(TreeNames(b, root), expected);
                  const int windows = TreeItem(b, root, u"Windows");
                  EXPECT_EQ(TreeNames(b, windows), FoldersIn(DeviceFile("Windows")));
                  const int storage = TreeItem(b, root, u"Storage Card");
                  // Only the card's first level is listed under it; DATA Files is a child of
                  // Vehicle Backup.
                  EXPECT_EQ(TreeNames(b, storage), std::vector<std::string>{"Vehicle Backup"});
                  // Nested to any depth; each folder's path ends with a backslash.
                  int item = TreeItem(b, root, u"Temp");
                  // Walks down one level per name; a missing level yields 0, which the next
                  // assertion catches.
                  for (const char16_t* name : {u"a", u"b", u"c", u"d"}) item = TreeItem(b, item, name);
                  ASSERT_NE(item, 0);
                  d.Pick(file_open::kFolderTree, item);
                  // The path is built from the device root down: each folder name is preceded and
                  // followed by a backslash, and the device's own name is not part of it.
                  EXPECT_EQ(b.ChosenFolder(), u"\\Temp\\a\\b\\c\\d\\");
                  d.Pick(file_open::kFolderTree, TreeItem(b, TreeItem(b, storage, u"Vehicle Backup"), u"DATA Files"));
                  EXPECT_EQ(b.ChosenFolder(), u"\\Storage Card\\Vehicle Backup\\DATA Files\\");
                  d.Pick(file_open::kFolderTree, root);
                  // The device root alone gives a single backslash.
                  EXPECT_EQ(b.ChosenFolder(), u"\\");
                  d.Command(file_open::kCancel);
              }),
              platform::IDCANCEL);
    // Removes the temporary card folder once the dialog has closed.
    fs::remove_all(card);
}

TEST_F(FileOpenTest, TheDeviceIsNamedByTheRegistry) {
    // The existing note's 64 bytes hold 31 UTF-16 characters plus the terminator (62 + 2 = 64).
    // Thirty-two characters need 66 bytes, so the name falls back to My Device.
    struct Case {
        std::u16string value;
        std::u16string shown;
    } cases[] = {
        {u"Pocket Garage", u"Pocket Garage"},
        {std::u16string(31, u'n'), std::u16string(31, u'n')},
        {std::u16string(32, u'n'), u"My Device"},  // does not fit the 64 bytes it is read into
    };
    for (const Case& c : cases) {
        {
            // The key is written inside its own block, so it is closed before DeviceName reads the
            // value.
            platform::RegistryKey key;
            ASSERT_TRUE(key.Create(platform::RegistryRoot::LocalMachine, u"Ident"));
            ASSERT_TRUE(key.SetString(u"Name", c.value));
        }
        EXPECT_EQ(CFileOpenDlg::DeviceName(), c.shown);
    }
}

TEST_F(FileOpenTest, TheListShowsTheFolderFilesWithSizeDateAndIcon) {
    Run([&](DialogDriver& d, CFileOpenDlg& b) {
        // The four root files; inside.csv is in Zeta, and folders are left out.
        EXPECT_EQ(d.Items(file_open::kFileList).size(), 4u);  // files only, no folders
        // 1024 is still shown in bytes, 1025 becomes 1K, 1048576 is still 1024K, and one byte more
        // becomes 1M.
        EXPECT_EQ(ListCell(b, u"kilo.txt", 1), u"1024");
        EXPECT_EQ(ListCell(b, u"over.csv", 1), u"1K");
        EXPECT_EQ(ListCell(b, u"mega.CSV", 1), u"1024K");
        EXPECT_EQ(ListCell(b, u"over-mega.bin", 1), u"1M");
        EXPECT_EQ(ListCell(b, u"kilo.txt", 2), u"3/5/04");  // last access, by the user's short date picture
        platform::ListView list = b.List(file_open::kFileList);
        EXPECT_TRUE(list.UsesFileIcons());
        for (int row = 0; row < list.RowCount(); ++row) {
            // Takes the text after the last dot and folds its case, so mega.CSV and over.csv share
            // the csv icon.
            std::u16string ext = list.Cell(row, 0).substr(list.Cell(row, 0).rfind(u'.') + 1);
            for (char16_t& c : ext) c = platform::FoldCase(c);
            ASSERT_GE(list.RowImage(row), 0);
            // FileIconKinds maps each image index to the lowercase extension it was made for, so
            // each row's image must be its own kind's.
            EXPECT_EQ(ui->FileIconKinds()[list.RowImage(row)], ext);  // one icon per kind of file
        }
        EXPECT_EQ(list.ColumnCount(), 3);
        EXPECT_EQ(list.ColumnWidth(0), 80);
        EXPECT_EQ(list.ColumnWidth(1), 60);
        EXPECT_EQ(list.ColumnWidth(2), 60);
        d.Command(file_open::kCancel);
    });
}

TEST(FileOpenSizes, BytesThenKThenM) {
    struct Case {
        int64_t size;
        const char16_t* text;
    } cases[] = {{0, u"0"},
                 {1024, u"1024"},
                 {1025, u"1K"},
                 {1048576, u"1024K"},
                 {1048577, u"1M"},
                 {5 * 1048576 + 1, u"5M"},
                 {4294967295LL, u"4095M"},
                 {4294967296LL + 10, u"10"}};  // the low 32 bits
    // The cases show the quotient is truncated. 1025 bytes gives 1K, 5 MB plus one byte gives 5M,
    // and 4294967295 / 1048576 = 4095.99 gives 4095M. Sizes at or above 2^32 keep only their low
    // 32 bits, so 4294967306 shows as 10.
    for (const Case& c : cases) EXPECT_EQ(CFileOpenDlg::SizeText(c.size), c.text) << c.size;
}

TEST_F(FileOpenTest, OkOnlyWithAChosenFileAndTheRootAsASingleBackslash) {
    EXPECT_EQ(Run([&](DialogDriver& d, CFileOpenDlg& b) {
                  EXPECT_FALSE(d.CommandEnabled(file_open::kOk));
                  // Enter counts as OK; with no file chosen the dialog stays open.
                  d.PressEnter();  // no file chosen: nothing happens
                  EXPECT_TRUE(d.IsOpen());
                  d.Pick(file_open::kFileList, u"over.csv");
                  EXPECT_TRUE(d.CommandEnabled(file_open::kOk));
                  // Row -1 clears the file choice, and OK is disabled again.
                  d.Pick(file_open::kFileList, -1);  // a tap on the empty part of the list
                  EXPECT_FALSE(d.CommandEnabled(file_open::kOk));
                  d.Pick(file_open::kFileList, u"mega.CSV");
                  EXPECT_TRUE(d.CommandEnabled(file_open::kOk));
                  d.Command(file_open::kOk);
                  (void)b;
              }),
              platform::IDOK);
    // The root folder is a single backslash, and FullPath adds the name with no second separator:
    // "\" + "mega.CSV".
    EXPECT_EQ(owned->ChosenFolder(), u"\\");
    EXPECT_EQ(owned->ChosenFileName(), u"mega.CSV");
    EXPECT_EQ(owned->FullPath(), u"\\mega.CSV");
}

TEST_F(FileOpenTest, ChoosingAnotherFolderClearsTheChosenFile) {
    EXPECT_EQ(Run([&](DialogDriver& d, CFileOpenDlg& b) {
                  const int root = b.Tree(file_open::kFolderTree).Children(platform::kTreeRoot)[0];
                  d.Pick(file_open::kFileList, u"kilo.txt");
                  ASSERT_TRUE(d.CommandEnabled(file_open::kOk));
                  // Choosing a folder refills the list with that folder's files and drops the file
                  // chosen before.
                  d.Pick(file_open::kFolderTree, TreeItem(b, root, u"Zeta"));
                  EXPECT_FALSE(b.FileChosen());
                  EXPECT_FALSE(d.CommandEnabled(file_open::kOk));
                  EXPECT_EQ(d.Items(file_open::kFileList), std::vector<std::u16string>{u"inside.csv"});
                  d.Pick(file_open::kFileList, u"inside.csv");
                  d.Command(file_open::kOk);
              }),
              platform::IDOK);
    EXPECT_EQ(owned->FullPath(), u"\\Zeta\\inside.csv");
}

TEST_F(FileOpenTest, TheThreeViews) {
    Run([&](DialogDriver& d, CFileOpenDlg& b) {
        const platform::Size client = b.ClientSize();
        const int root = b.Tree(file_open::kFolderTree).Children(platform::kTreeRoot)[0];
        auto checks = [&] {
            return std::vector<bool>{d.CommandChecked(file_open::kSplitView), d.CommandChecked(file_open::kFolderView),
                                     d.CommandChecked(file_open::kFileView)};
        };
        EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
        // In split view the tree runs from just below the header line at y 22 down to 152. The
        // list starts at 159, leaving the divider band from 152 to 158 between them.
        EXPECT_EQ(b.ControlRect(file_open::kFolderTree), (platform::Rect{0, 23, client.width, 152 - 23}));
        EXPECT_EQ(b.ControlRect(file_open::kFileList), (platform::Rect{0, 159, client.width, client.height - 159}));

        // Folder view hides the list and stretches the tree from 23 down to the bottom of the
        // client area.
        d.Command(file_open::kFolderView);
        EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
        EXPECT_FALSE(d.Visible(file_open::kFileList));
        EXPECT_EQ(b.ControlRect(file_open::kFolderTree), (platform::Rect{0, 23, client.width, client.height - 23}));
        // In folder view choosing folders leaves the list alone ...
        d.Pick(file_open::kFolderTree, TreeItem(b, root, u"Alpha"));
        d.Pick(file_open::kFolderTree, TreeItem(b, root, u"Zeta"));
        // The list still holds the four root files while it is hidden.
        EXPECT_EQ(d.Items(file_open::kFileList).size(), 4u);
        // ... and the next view lists the folder chosen last.
        d.Command(file_open::kFileView);
        EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
        EXPECT_FALSE(d.Visible(file_open::kFolderTree));
        EXPECT_TRUE(d.Visible(file_open::kFileList));
        EXPECT_EQ(b.ControlRect(file_open::kFileList), (platform::Rect{0, 23, client.width, client.height - 23}));
        // Switching to file view fills the list from Zeta, the folder chosen last while the list
        // was hidden.
        EXPECT_EQ(d.Items(file_open::kFileList), std::vector<std::u16string>{u"inside.csv"});

        d.Command(file_open::kSplitView);
        EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
        EXPECT_TRUE(d.Visible(file_open::kFolderTree));
        // Split view brings back the earlier layout, with the divider where it was.
        EXPECT_EQ(b.ControlRect(file_open::kFileList), (platform::Rect{0, 159, client.width, client.height - 159}));
        d.Command(file_open::kCancel);
    });
}

TEST_F(FileOpenTest, TheHeaderTheDividerAndItsDrag) {
    Run([&](DialogDriver& d, CFileOpenDlg& b) {
        const platform::Size client = b.ClientSize();
        using headless::DrawCall;
        // Keeps only the y of each line drawn, in drawing order.
        auto lines = [](const std::vector<DrawCall>& calls) {
            std::vector<int> ys;
            for (const DrawCall& c : calls)
                if (c.kind == DrawCall::Kind::Line) ys.push_back(c.y);
            return ys;
        };
        const std::vector<DrawCall> painted = d.Paint();
        ASSERT_FALSE(painted.empty());
        // The header is the first thing drawn: blue bold 11-pixel Tahoma in a band from x 8 to 22
        // pixels high.
        EXPECT_EQ(painted[0].kind, DrawCall::Kind::Text);
        EXPECT_EQ(painted[0].text, u"File Open");
        EXPECT_EQ(painted[0].rect, (platform::Rect{8, 0, client.width - 8, 22}));
        EXPECT_EQ(painted[0].style.color, (platform::Color{0, 0, 156}));
        EXPECT_TRUE(painted[0].style.bold);
        EXPECT_EQ(painted[0].style.pixelHeight, 11);
        EXPECT_EQ(painted[0].style.face, u"Tahoma");
        // One line under the header at 22, then the divider's two edges at 152 and 158.
        EXPECT_EQ(lines(painted), (std::vector<int>{22, 152, 158}));

        // The pen lands inside the divider band from 152 to 158, which starts a drag.
        d.PenDown(10, 155);
        d.PenMove(10, 105);
        // The divider moves by the pen's own offset: 155 to 105 is -50, so 152 becomes 102. The
        // tree is then 102 - 23 = 79 high, and the list starts at 102 + 7 = 109.
        EXPECT_EQ(b.DividerPosition(), 102);
        EXPECT_EQ(b.ControlRect(file_open::kFolderTree), (platform::Rect{0, 23, client.width, 102 - 23}));
        EXPECT_EQ(b.ControlRect(file_open::kFileList), (platform::Rect{0, 109, client.width, client.height - 109}));
        EXPECT_EQ(lines(d.Paint()), (std::vector<int>{22, 102, 108}));
        // Dragged beyond either end, both panes keep a height of zero or more.
        d.PenMove(10, -500);
        EXPECT_EQ(b.ControlRect(file_open::kFolderTree).height, 0);
        d.PenMove(10, 5000);
        EXPECT_EQ(b.ControlRect(file_open::kFileList).height, 0);
        EXPECT_GE(b.ControlRect(file_open::kFolderTree).height, 0);
        // Lifting the pen ends the drag, so later moves leave the divider where it was released.
        d.PenUp(10, 5000);
        const int kept = b.DividerPosition();
        d.PenMove(10, 100);  // no longer dragging
        EXPECT_EQ(b.DividerPosition(), kept);

        // Other views draw no divider and the pen does not move it.
        d.Command(file_open::kFileView);
        // File view draws only the header line, and the divider's position is kept for when split
        // view returns.
        EXPECT_EQ(lines(d.Paint()), std::vector<int>{22});
        d.PenDown(10, 100);
        d.PenMove(10, 50);
        EXPECT_EQ(b.DividerPosition(), kept);
        d.Command(file_open::kCancel);
    });
}

}  // namespace
