/*
 * A full-screen picker for one file on the device, with a folder tree, a file list and a draggable
 * divider between them. OnInitDialog fills the tree by a recursive folder search from the root and
 * fills the list for the root. Selecting a tree item sets m_strFolder and refills the list.
 * Selecting a row sets m_strFileName and m_bFileChosen, and that flag alone enables OK and lets
 * OnOK end the dialog. SetView shows the tree, the list or both, and the pen handlers move the
 * divider only in split view.
 */
#include "history/file_open_dialog.h"

#include <algorithm>

#include "log/date_formatter.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/user_interface.h"
#include "resources/file_open_dialog.h"

namespace {

// Tree items carry 0 for the device and 1 for a folder.
constexpr std::uintptr_t kRootItem = 0;
// FolderPathOf climbs parents only while an item carries kFolderItem, so the device item's name
// never becomes part of a path.
constexpr std::uintptr_t kFolderItem = 1;
// The handheld's longest path; deeper folders (a link that loops back on the desktop)
// are not listed.
constexpr size_t kMaxPath = 260;
constexpr size_t kMaxDatePicture = 63;

}  // namespace

// The date picture is cut to 63 code units, the most the list's date column is formatted with.
CFileOpenDlg::CFileOpenDlg() : CFullScreenDlg(file_open::Template(), &file_open::Bar()) {
    m_strTitle = u"File Open";
    m_strDatePicture = platform::UserLocale().shortDatePicture.substr(0, kMaxDatePicture);
}

// Only the low 32 bits of the size count, and the tests are strict: 3,500,000 bytes gives "3M",
// 2048 gives "2K", and exactly 1024 gives "1024".
std::u16string CFileOpenDlg::SizeText(int64_t size) {
    const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(size) & 0xFFFFFFFFu);
    if (low > 1048576u) return platform::Format(u"%uM", low / 1048576u);
    if (low > 1024u) return platform::Format(u"%uK", low / 1024u);
    return platform::Format(u"%u", low);
}

// A name of 31 characters fits in 64 bytes with its closing zero ((31+1)*2 = 64); a name of 32
// needs 66 bytes and gives "My Device" instead.
std::u16string CFileOpenDlg::DeviceName() {
    platform::RegistryKey key;
    std::u16string name;
    // The name is read into 64 bytes on the handheld: one that does not fit is not read.
    if (key.Open(platform::RegistryRoot::LocalMachine, u"Ident") && key.QueryString(u"Name", name) &&
        (name.size() + 1) * sizeof(char16_t) <= 64)
        return name;
    return u"My Device";
}

// The tree runs from just under the header to the divider, and the list runs from the bottom of
// the divider band to the foot of the client area; std::max keeps either height from going below
// zero.
void CFileOpenDlg::PlaceSplit() {
    const platform::Size client = ClientSize();
    m_rectTree = {0, kHeaderHeight + 1, client.width, std::max(0, m_nDivider - (kHeaderHeight + 1))};
    const int listTop = m_nDivider + kDividerBand;
    m_rectList = {0, listTop, client.width, std::max(0, client.height - listTop)};
}

// Every open starts over at the root, in split view, with no file chosen, so OK stays disabled
// until a row is picked.
void CFileOpenDlg::OnInitDialog() {
    platform::WaitCursor wait;
    m_strFolder = u"\\";
    m_strFileName.clear();
    m_bFileChosen = false;
    m_nViewMode = kSplitView;
    m_nDivider = kInitialDivider;
    m_bDragging = false;

    PlaceSplit();
    MoveControl(file_open::kFolderTree, m_rectTree);
    MoveControl(file_open::kFileList, m_rectList);

    platform::TreeView tree = Tree(file_open::kFolderTree);
    tree.SetImages({file_open::kTreeIcons.begin(), file_open::kTreeIcons.end()});
    // The device item is the top of every path; AddFolders then puts the whole folder hierarchy
    // under it before it is expanded.
    const int root = tree.Insert(platform::kTreeRoot, DeviceName(), 0, 1, kRootItem);
    AddFolders(u"\\", root);
    tree.Expand(root);

    platform::ListView list = List(file_open::kFileList);
    list.UseFileIcons();
    list.InsertColumn(0, u"Name", 80, platform::HAlign::Left);
    list.InsertColumn(1, u"Size", 60, platform::HAlign::Right);
    list.InsertColumn(2, u"Date", 60, platform::HAlign::Left);
    FillList(m_strFolder);
    UpdateToolbar();
}

void CFileOpenDlg::AddFolders(const std::u16string& folder, int parent) {
    platform::TreeView tree = Tree(file_open::kFolderTree);
    // Each folder path ends with a backslash, so adding m_strPattern gives a search within that
    // folder; "." and ".." are skipped so the recursion never revisits a folder.
    for (const platform::FoundFile& f : platform::FindFiles(folder + m_strPattern)) {
        if (!f.isFolder || f.name == u"." || f.name == u"..") continue;
        const int item = tree.Insert(parent, f.name, 2, 3, kFolderItem);
        const std::u16string below = folder + f.name + u"\\";
        if (below.size() < kMaxPath) AddFolders(below, item);
    }
}

std::u16string CFileOpenDlg::FolderPathOf(int item) {
    platform::TreeView tree = Tree(file_open::kFolderTree);
    std::u16string path;
    // An item of 0 or one carrying kRootItem ends the climb; each folder name goes in front, so
    // "\Docs\Trips\" comes out with its leading and trailing backslashes.
    while (item != 0 && tree.Data(item) == kFolderItem) {
        path = tree.Text(item) + u"\\" + path;
        item = tree.Parent(item);
    }
    return u"\\" + path;
}

void CFileOpenDlg::FillList(const std::u16string& folder) {
    platform::WaitCursor wait;
    platform::ListView list = List(file_open::kFileList);
    list.Clear();
    CDateFormatter formatter;
    for (const platform::FoundFile& f : platform::FindFiles(folder + m_strPattern)) {
        if (f.isFolder) continue;
        const int row = list.AddRow(f.name, platform::SmallFileIcon(f.name));
        list.SetCell(row, 1, SizeText(f.size));
        // The date column shows each file's last access time as a local calendar date.
        formatter.SetDate(platform::LocalCalendar(f.accessed));
        formatter.Format(m_strDatePicture);
        list.SetCell(row, 2, formatter.Result());
    }
}

void CFileOpenDlg::UpdateToolbar() {
    CheckCommand(file_open::kSplitView, m_nViewMode == kSplitView);
    CheckCommand(file_open::kFolderView, m_nViewMode == kFolderView);
    CheckCommand(file_open::kFileView, m_nViewMode == kFileView);
    EnableCommand(file_open::kOk, m_bFileChosen);
}

void CFileOpenDlg::SetView(ViewMode mode) {
    const platform::Size client = ClientSize();
    const platform::Rect below{0, kHeaderHeight + 1, client.width, std::max(0, client.height - (kHeaderHeight + 1))};
    // This is worked out before m_nViewMode is overwritten below, because OnSelChange skips
    // FillList while in folder view, which can leave the list out of date.
    const bool refill = m_nViewMode == kFolderView && mode != kFolderView;
    switch (mode) {
    case kSplitView:
        PlaceSplit();
        MoveControl(file_open::kFolderTree, m_rectTree);
        MoveControl(file_open::kFileList, m_rectList);
        Show(file_open::kFolderTree);
        Show(file_open::kFileList);
        break;
    case kFolderView:
        MoveControl(file_open::kFolderTree, below);
        Show(file_open::kFolderTree);
        Show(file_open::kFileList, false);
        break;
    case kFileView:
        Show(file_open::kFolderTree, false);
        MoveControl(file_open::kFileList, below);
        Show(file_open::kFileList);
        break;
    }
    // The list was left alone while only folders showed; it catches up with the folder
    // chosen last.
    if (refill) FillList(m_strFolder);
    m_nViewMode = mode;
    // A drag begun in split view must not go on moving the divider after the view has changed.
    m_bDragging = false;
    Invalidate();
    UpdateToolbar();
}

void CFileOpenDlg::OnOK() {
    // Enter and the like end the dialog only as the OK button would.
    if (m_bFileChosen) EndDialog(platform::IDOK);
}

void CFileOpenDlg::OnCommand(int id) {
    switch (id) {
    case file_open::kOk: OnOK(); break;
    case file_open::kCancel: EndDialog(platform::IDCANCEL); break;
    case file_open::kSplitView: SetView(kSplitView); break;
    case file_open::kFolderView: SetView(kFolderView); break;
    case file_open::kFileView: SetView(kFileView); break;
    default: break;
    }
}

// A double-click or Enter on a file opens it, as OK does.
bool CFileOpenDlg::OnItemActivate(int id) {
    if (id != file_open::kFileList) return false;
    OnOK();
    return true;
}

void CFileOpenDlg::OnSelChange(int id) {
    if (id == file_open::kFolderTree) {
        const int item = Tree(file_open::kFolderTree).Selected();
        // An item of 0 means nothing is selected, and the folder then stays as it was.
        if (item == 0) return;
        m_strFolder = FolderPathOf(item);
        m_strFileName.clear();
        m_bFileChosen = false;
        if (m_nViewMode != kFolderView) FillList(m_strFolder);
        UpdateToolbar();
    } else if (id == file_open::kFileList) {
        platform::ListView list = List(file_open::kFileList);
        const int row = list.Selected();
        // With no row selected, OK is disabled; m_strFileName keeps its last value but counts only
        // while m_bFileChosen is set.
        if (row < 0) {
            m_bFileChosen = false;
        } else {
            m_strFileName = list.Cell(row, 0);
            m_bFileChosen = true;
        }
        UpdateToolbar();
    }
}

void CFileOpenDlg::OnPaintBody(platform::Painter& painter) {
    if (m_nViewMode != kSplitView) return;
    const int width = ClientSize().width;
    // These two lines mark the top and bottom edges of the divider band that the pen drags.
    painter.DrawLine(0, m_nDivider, width - 1, m_nDivider);
    painter.DrawLine(0, m_nDivider + kDividerBand - 1, width - 1, m_nDivider + kDividerBand - 1);
}

void CFileOpenDlg::OnPenDown(int /*x*/, int y) {
    if (m_nViewMode != kSplitView) return;
    m_bDragging = true;
    // The offset keeps the point where the pen grabbed the band, so the divider does not jump to
    // the pen on the first move.
    m_nDragOffset = y - m_nDivider;
}

void CFileOpenDlg::OnPenMove(int /*x*/, int y) {
    if (m_nViewMode != kSplitView || !m_bDragging) return;
    // Both panes keep a height of zero or more: the tree under the header, the list above
    // the bottom.
    const int lowest = kHeaderHeight + 1;
    // std::max keeps highest at least lowest even when the client area is shorter than the header
    // plus the band, because std::clamp needs its low bound to be no greater than its high bound.
    const int highest = std::max(lowest, ClientSize().height - kDividerBand);
    m_nDivider = std::clamp(y - m_nDragOffset, lowest, highest);
    PlaceSplit();
    MoveControl(file_open::kFolderTree, m_rectTree);
    MoveControl(file_open::kFileList, m_rectList);
    Invalidate();
}

void CFileOpenDlg::OnPenUp(int /*x*/, int /*y*/) {
    if (m_nViewMode != kSplitView) return;
    m_bDragging = false;
    Invalidate();
}
