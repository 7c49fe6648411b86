// What a test's script does in one open dialog, as a user would: type, pick, click, leave
// a field. Every action goes through the same entry points as the desktop windows, so
// the dialog sees the same notifications in the same order (a click first moves the
// focus, so the field the user was in hears that it lost it). An action that a user could
// not do (a disabled or hidden control, a dialog that has already closed) fails the test.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/recording_painter.h"
#include "platform/ui/dialog.h"

namespace headless {

class HeadlessUi;

class DialogDriver {
public:
    DialogDriver(HeadlessUi& ui, platform::Dialog& dialog) : m_ui(ui), m_dialog(dialog) {}

    // Selects the whole text of the edit (or editable combo) and types the text over it,
    // one keystroke at a time: each accepted keystroke is one text change. Keystrokes the
    // control refuses (digits only, the length limit) change nothing, as at the desktop.
    // '\n' is Enter: a line break in a multi-line edit that wants it, refused elsewhere.
    void Type(int id, std::u16string_view text);
    // Types at the end of the present text.
    void Append(int id, std::u16string_view text);
    // Picks an item of a combo box or a row of a list view by index (-1: none), or a tree
    // item by handle; by text: the item (row, tree item) whose text is exactly that.
    void Pick(int id, int index);
    void Pick(int id, std::u16string_view text);
    void Click(int id);
    // Enter or a double-click on the chosen row of a list or item of a tree; when the
    // dialog does not act on it, Enter goes to the dialog.
    void Activate(int id);
    // Sets a check box, or checks a radio button, by clicking it when its state differs.
    void Check(int id, bool checked = true);
    // Moves the focus into the control and then on to the next one, as Tab does.
    void Leave(int id);
    void FocusOn(int id);
    // Changes the date of a picker; the time of day stays, as the picker keeps it.
    void SetDate(int id, int year, int month, int day);
    void SetDate(int id, std::time_t moment);  // the local date of the moment
    void Command(int command);                 // a menu item or toolbar button
    void PenDown(int x, int y);
    void PenMove(int x, int y);
    void PenUp(int x, int y);
    void Close();  // the window's close button
    // Resizes the window of a resizable dialog to this client size (dialog pixels).
    void Resize(int width, int height);
    void PressEnter();
    void PressEscape();

    // What the dialog shows.
    platform::Dialog& Dialog() { return m_dialog; }
    bool IsOpen() const { return m_dialog.IsOpen() && !m_dialog.HasEnded(); }
    std::u16string Title() const { return m_dialog.Title(); }
    std::u16string Text(int id) const { return m_dialog.GetText(id); }
    bool Checked(int id) const { return m_dialog.GetCheck(id) != 0; }
    int Radio(int firstId) const { return m_dialog.GetRadio(firstId); }
    bool Enabled(int id) const { return m_dialog.IsEnabled(id); }
    bool Visible(int id) const { return m_dialog.IsVisible(id); }
    int Focus() const { return m_dialog.Focus(); }
    std::vector<std::u16string> Items(int id) const;  // combo items, list rows' first column, tree items in order
    int Selection(int id) const;                      // combo item, list row, tree handle; -1 (tree: 0) none
    std::u16string Cell(int id, int row, int column) const;
    std::time_t Date(int id) const;
    const platform::ChartData& Chart(int id) { return m_dialog.Chart(id).Chart(); }
    platform::Rect Rect(int id) const { return m_dialog.ControlRect(id); }
    bool CommandEnabled(int command) const { return m_dialog.IsCommandEnabled(command); }
    bool CommandChecked(int command) const { return m_dialog.IsCommandChecked(command); }
    // Paints the dialog now and returns what it drew.
    std::vector<DrawCall> Paint();

private:
    bool Ready(const char* action, int id);
    void Settle();  // paints when the dialog asked for it, as the desktop's idle time does
    void TypeKeys(int id, std::u16string_view text, bool replace);
    HeadlessUi& m_ui;
    platform::Dialog& m_dialog;
};

}  // namespace headless
