// The rendering side of one open dialog. A user interface (the desktop windows or the
// headless test driver) creates one view per DoModal; the dialog tells it what the program
// changed, and the view hands what the user did back to the dialog's User... entry points.
#pragma once

namespace platform {

struct ControlState;

enum class Change {
    Text,
    Check,
    Enabled,
    Visible,
    Geometry,
    Limit,
    Colors,
    Items,         // all items, rows, columns or tree items were replaced (or cleared)
    ItemInserted,  // index: combo item or list row; tree: the new item's handle
    ItemRemoved,   // index as above
    ItemChanged,   // index as above: text, image or colours of one item
    Columns,
    Images,
    Selection,
    Date,
    Progress,  // range or position
};

class DialogView {
public:
    virtual ~DialogView() = default;

    // Shows the dialog and returns once it has ended (EndDialog was called).
    virtual void Run() = 0;
    // EndDialog was called: Run should return as soon as the current notification is done.
    virtual void Ended() = 0;

    virtual void ControlChanged(const ControlState& control, Change change, int index) = 0;
    virtual void FocusChanged(int controlId) = 0;  // moved by the program (SetFocus)
    virtual void CommandsChanged() = 0;            // command bar: enabled or checked states
    virtual void Invalidate() = 0;                 // the dialog's painting must run again
    virtual void TitleChanged() {}
    virtual void ClientSizeChanged() {}  // the program asked for another client size
};

}  // namespace platform
