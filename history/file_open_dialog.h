// The file browser: a tree of every folder of the device (its root named after the
// device) over a list of the chosen folder's files with their size and last-access date,
// and a toolbar with OK, Cancel and three views (folders and files split by a divider the
// pen drags, folders only, files only). OK is offered only while a file is chosen; after
// IDOK, FullPath() is the chosen folder joined with the chosen file's name.
//
//   CFileOpenDlg browser;
//   if (browser.DoModal() == platform::IDOK) Import(browser.FullPath());
//
// Choosing another folder clears the chosen file, so OK never joins a folder with a file
// picked in another one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "history/full_screen_dialog.h"

class CFileOpenDlg : public CFullScreenDlg {
public:
    enum ViewMode { kSplitView = 0, kFolderView = 1, kFileView = 2 };
    static constexpr int kInitialDivider = 152;
    static constexpr int kDividerBand = 7;  // from the divider to the list's top

    CFileOpenDlg();

    const std::u16string& ChosenFolder() const { return m_strFolder; }  // ends with a backslash
    const std::u16string& ChosenFileName() const { return m_strFileName; }
    bool FileChosen() const { return m_bFileChosen; }
    std::u16string FullPath() const { return m_strFolder + m_strFileName; }
    int ViewModeNow() const { return m_nViewMode; }
    int DividerPosition() const { return m_nDivider; }

    // The Size column: bytes up to 1024, then whole K up to 1048576, then whole M, from the
    // low 32 bits of the size.
    static std::u16string SizeText(int64_t size);
    // The string value "Name" of HKEY_LOCAL_MACHINE\Ident when it fits 31 characters,
    // otherwise "My Device".
    static std::u16string DeviceName();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    bool OnItemActivate(int id) override;
    void OnSelChange(int id) override;
    void OnPaintBody(platform::Painter& painter) override;
    void OnPenDown(int x, int y) override;
    void OnPenMove(int x, int y) override;
    void OnPenUp(int x, int y) override;

private:
    void PlaceSplit();
    void AddFolders(const std::u16string& folder, int parent);
    std::u16string FolderPathOf(int item);
    void FillList(const std::u16string& folder);
    void UpdateToolbar();
    void SetView(ViewMode mode);

    std::u16string m_strFolder = u"\\";
    std::u16string m_strFileName;
    bool m_bFileChosen = false;
    std::u16string m_strPattern = u"*";
    std::u16string m_strDatePicture;
    int m_nViewMode = kSplitView;
    int m_nDivider = kInitialDivider;
    platform::Rect m_rectTree, m_rectList;
    bool m_bDragging = false;
    int m_nDragOffset = 0;
};
