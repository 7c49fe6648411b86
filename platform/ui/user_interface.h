// The user interface that dialogs run on: the desktop windows (platform/qt) or the headless
// driver of the tests (platform/testing). Exactly one is installed at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ui/dialog_view.h"

namespace platform {

class Dialog;

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Makes the view of a dialog that is about to open. The dialog's controls are already
    // set from its template; OnInitDialog runs after this returns.
    virtual std::unique_ptr<DialogView> CreateView(Dialog& dialog) = 0;

    // A mistake of the program's code in using the model (an id that names no control,
    // a list operation on an edit): the desktop prints it, tests fail on it.
    virtual void ReportFault(std::u16string_view text);

    // A long piece of work starts or ends: the desktop shows the wait cursor meanwhile.
    virtual void BeginWait() {}
    virtual void EndWait() {}

    // The desktop's small icon for a file of this name (chosen by its extension; the name
    // is not looked up on disk), as an index into the one collection of file icons that
    // every list showing files shares (ListView::UseFileIcons); -1 for none.
    virtual int SmallFileIcon(std::u16string_view /*fileName*/) { return -1; }

    // The desktop's own dialog for opening a file outside the device folder, with the
    // caller's title and filter ("CSV files (*.csv *.txt)"): the chosen desktop path, or
    // none when the user cancels (or there is no such dialog).
    virtual std::optional<std::filesystem::path> ChooseDesktopFile(std::u16string_view /*title*/,
                                                                   std::u16string_view /*filter*/) {
        return std::nullopt;
    }
};

// Shows the wait cursor for as long as it lives (building a folder tree, filling a list).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UserInterface* m_ui;
};

// Installs a user interface; returns the one it replaces. Without one, DoModal returns -1.
UserInterface* SetUserInterface(UserInterface* ui);
UserInterface* CurrentUserInterface();

// The small icon for a file of this name from the current user interface; -1 without one.
int SmallFileIcon(std::u16string_view fileName);

// The desktop's file dialog of the current user interface; none without one.
std::optional<std::filesystem::path> ChooseDesktopFile(std::u16string_view title, std::u16string_view filter);

// Reports a fault to the current user interface, or to standard error without one.
void ReportUiFault(std::u16string_view text);

}  // namespace platform
