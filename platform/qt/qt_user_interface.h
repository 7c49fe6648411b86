// The desktop rendering of the user-interface model: every dialog opens as a real window
// at a whole-window scale, and message boxes are Qt's. Installing it makes it the user
// interface that DoModal runs on and the answering side of MessageBox.
#pragma once

#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "platform/message_box.h"
#include "platform/ui/user_interface.h"

class QWidget;

namespace platform::qt {

class QtDialogView;

class QtUserInterface : public UserInterface {
public:
    // A QApplication must exist. Scale 0 picks DefaultScale().
    explicit QtUserInterface(int scale = 0);
    ~QtUserInterface() override;

    int Scale() const { return m_scale; }
    // Called once each dialog's window has been shown (for scripted screenshots and tests).
    void SetShownHook(std::function<void(Dialog&, QWidget&)> hook) { m_shown = std::move(hook); }

    // The area a window may take on the screen: the available area of the screen it opens
    // on, unless set here (tests stand in for screens of other sizes).
    void SetScreenArea(QSize area) { m_screenArea = area; }
    QSize ScreenArea(const QWidget* parent) const;

    std::unique_ptr<DialogView> CreateView(Dialog& dialog) override;
    void BeginWait() override;
    void EndWait() override;
    int SmallFileIcon(std::u16string_view fileName) override;
    std::optional<std::filesystem::path> ChooseDesktopFile(std::u16string_view title,
                                                           std::u16string_view filter) override;

    // The scale that makes the handheld's 320-pixel-high screen comfortably large: the
    // available screen height divided by 400, at least 1 (2 on a 1080-line screen).
    static int DefaultScale();
    // The largest scale at which every window fits the available screen: each is at most
    // the handheld's screen, 240 by 320 pixels with its title bar, times the scale. At
    // least 1. The second form asks the primary screen (no screen: no limit).
    static int LargestFittingScale(int availableWidth, int availableHeight);
    static int LargestFittingScale();

private:
    int m_scale;
    QSize m_screenArea;
    std::function<void(Dialog&, QWidget&)> m_shown;
    std::vector<QtDialogView*> m_open;  // innermost last; a new window sits over it
    UserInterface* m_previousUi = nullptr;
    MessageBoxHandler m_previousHandler;
};

// Shows a message box with Qt at the windows' scale: the text exactly, OK, OK and Cancel,
// or Yes and No, the icon the type asks for (none, stop, question, exclamation or
// information) and the default button it names; answers IDOK, IDCANCEL, IDYES or IDNO.
int ShowQtMessageBox(std::u16string_view text, std::u16string_view caption, unsigned type, int scale = 1);

}  // namespace platform::qt
