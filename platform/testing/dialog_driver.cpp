/*
 * Carries out a test script's user actions on one dialog through the dialog's User* entry points,
 * then lets the dialog's headless view paint if the dialog asked for it. Each action first checks
 * through Ready that the dialog is open and has not ended, and fails the test otherwise; the
 * queries read ControlState directly without that check. Typing is split into keystrokes by
 * platform::TypeCharacter, so each accepted character reaches the dialog as one text change. Paint
 * stores its painting in the HeadlessUi's per-dialog record, as a view's repaint does.
 */
#include "platform/testing/dialog_driver.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_ui.h"
#include "platform/testing/headless_view.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/control_text.h"

namespace headless {

using platform::ControlKind;
using platform::ControlState;
using platform::ToUtf8;

// Names the action and id in the failure; every action returns at once on false, so nothing
// reaches a dialog that has ended.
bool DialogDriver::Ready(const char* action, int id) {
    if (IsOpen()) return true;
    ADD_FAILURE() << "dialog " << m_dialog.Id() << " has already closed: " << action << "(" << id << ")";
    return false;
}

// The view may already be gone from m_views once the dialog closed, so both the lookup and IsOpen
// guard the paint; false means it paints only if Invalidate was called since the last painting.
void DialogDriver::Settle() {
    auto it = m_ui.m_views.find(&m_dialog);
    if (it != m_ui.m_views.end() && IsOpen()) it->second->PaintIfAsked(false);
}

void DialogDriver::TypeKeys(int id, std::u16string_view text, bool replace) {
    if (!Ready("Type", id)) return;
    const ControlState* c = m_dialog.FindControl(id);
    if (!c) {
        ADD_FAILURE() << "dialog " << m_dialog.Id() << ": no control " << id << " to type into";
        return;
    }
    if (!c->TakesTyping()) {
        ADD_FAILURE() << "dialog " << m_dialog.Id() << ": control " << id << " takes no typing";
        return;
    }
    // The focus moves before any text changes, so the field the user was in hears that it lost the
    // focus first.
    m_dialog.UserFocus(id);
    std::u16string current = c->text;
    // Replacing with empty text is one change to "", sent only when there was text, so an empty
    // field gets no notification.
    if (replace && text.empty()) {
        if (!current.empty() && IsOpen()) m_dialog.UserTyped(id, u"");
        Settle();
        return;
    }
    // selected stands for the whole text being selected: the first accepted keystroke sees an
    // empty text and types over it, e.g. "abc" replaced by "x" gives TypeCharacter "" and 'x', so
    // "x".
    bool selected = replace && !current.empty();
    for (char16_t ch : text) {
        if (ch == u'\r') continue;  // "\r\n" is one Enter
        // A handler may end the dialog mid-typing; the remaining keystrokes are dropped.
        if (!IsOpen()) break;
        const std::optional<std::u16string> after =
            platform::TypeCharacter(*c, selected ? std::u16string_view() : std::u16string_view(current), ch);
        if (!after) continue;  // refused: the text (and a selection) stays
        selected = false;
        current = *after;
        m_dialog.UserTyped(id, current);
        // A handler may have changed the text (or the focus); typing goes on from there.
        current = c->text;
    }
    Settle();
}

void DialogDriver::Type(int id, std::u16string_view text) { TypeKeys(id, text, true); }
void DialogDriver::Append(int id, std::u16string_view text) { TypeKeys(id, text, false); }

void DialogDriver::Pick(int id, int index) {
    if (!Ready("Pick", id)) return;
    m_dialog.UserPicked(id, index);
    Settle();
}

void DialogDriver::Pick(int id, std::u16string_view text) {
    if (!Ready("Pick", id)) return;
    const ControlState* c = m_dialog.FindControl(id);
    if (!c) {
        ADD_FAILURE() << "dialog " << m_dialog.Id() << ": no control " << id << " to pick from";
        return;
    }
    // -1 means no item has exactly this text.
    int index = -1;
    // Tree items are matched by text but picked by handle, not by position.
    if (c->Kind() == ControlKind::TreeView) {
        for (const platform::TreeItem& t : c->treeItems)
            if (t.text == text) {
                index = t.handle;
                break;
            }
    } else {
        // Items also holds list rows' first cells, so this one search covers combo boxes and list
        // views.
        const std::vector<std::u16string> items = Items(id);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) {
                index = static_cast<int>(i);
                break;
            }
    }
    // A tree handle of 0 also counts as not found, as Selection uses 0 for no tree selection.
    if (index < 0 || (c->Kind() == ControlKind::TreeView && index == 0)) {
        ADD_FAILURE() << "dialog " << m_dialog.Id() << ": control " << id << " has no item \"" << ToUtf8(text) << "\"";
        return;
    }
    Pick(id, index);
}

void DialogDriver::Click(int id) {
    if (!Ready("Click", id)) return;
    m_dialog.UserClicked(id);
    Settle();
}

void DialogDriver::Activate(int id) {
    if (!Ready("Activate", id)) return;
    // When UserActivated reports that the dialog did not act on the row or item, Enter goes to the
    // dialog as a whole.
    if (!m_dialog.UserActivated(id)) m_dialog.UserEnter();
    Settle();
}

void DialogDriver::Check(int id, bool checked) {
    if (!Ready("Check", id)) return;
    const ControlState* c = m_dialog.FindControl(id);
    // Clicking a radio button can only check it, so asking to clear one fails instead.
    if (c && c->Kind() == ControlKind::RadioButton && !checked) {
        ADD_FAILURE() << "a radio button is cleared by checking another: " << id;
        return;
    }
    // Already in the wanted state: no click, so the dialog hears nothing. An unknown control (c
    // null) still gets the click.
    if (c && (c->check != 0) == checked) return;
    Click(id);
}

void DialogDriver::FocusOn(int id) {
    if (!Ready("FocusOn", id)) return;
    m_dialog.UserFocus(id);
    Settle();
}

void DialogDriver::Leave(int id) {
    if (!Ready("Leave", id)) return;
    m_dialog.UserFocus(id);
    // The focus handler may have ended the dialog.
    if (!IsOpen()) return;
    // Tab: the next control in template order that can take the focus, wrapping round.
    const auto& controls = m_dialog.Controls();
    // When id is not among the controls, at ends equal to the count, so the search below starts at
    // the second control and reaches the first last.
    size_t at = 0;
    while (at < controls.size() && controls[at].Id() != id) ++at;
    int next = platform::kNoId;
    // k from 1 to the count visits each control once after id in template order, wrapping; e.g. 4
    // controls with id at 2 visits 3, 0, 1, 2, and id itself is skipped.
    for (size_t k = 1; k <= controls.size(); ++k) {
        const ControlState& c = controls[(at + k) % controls.size()];
        if (c.Id() != id && c.Id() != platform::kNoId && c.TakesFocus() && c.enabled && c.visible) {
            next = c.Id();
            break;
        }
    }
    // When no other control can take the focus, next stays kNoId and the focus is taken away.
    m_dialog.UserFocus(next);
    Settle();
}

void DialogDriver::SetDate(int id, int year, int month, int day) {
    if (!Ready("SetDate", id)) return;
    m_dialog.UserSetDate(id, year, month, day);
    Settle();
}

// Only the local calendar date of moment is used; its time of day is dropped.
void DialogDriver::SetDate(int id, std::time_t moment) {
    const platform::CalendarTime t = platform::LocalCalendar(moment);
    SetDate(id, t.year, t.month, t.day);
}

void DialogDriver::Command(int command) {
    if (!Ready("Command", command)) return;
    m_dialog.UserCommand(command);
    Settle();
}

void DialogDriver::PenDown(int x, int y) {
    // Pen, window and key actions have no control, so 0 stands in the failure text.
    if (!Ready("PenDown", 0)) return;
    m_dialog.UserPenDown(x, y);
    Settle();
}

void DialogDriver::PenMove(int x, int y) {
    if (!Ready("PenMove", 0)) return;
    m_dialog.UserPenMove(x, y);
    Settle();
}

void DialogDriver::PenUp(int x, int y) {
    if (!Ready("PenUp", 0)) return;
    m_dialog.UserPenUp(x, y);
    Settle();
}

void DialogDriver::Close() {
    if (!Ready("Close", 0)) return;
    m_dialog.UserClose();
    Settle();
}

void DialogDriver::Resize(int width, int height) {
    if (!Ready("Resize", 0)) return;
    // A dialog that is not resizable fails the test but still receives the resize.
    EXPECT_TRUE(m_dialog.Template().resizable) << "dialog " << m_dialog.Id() << " cannot be resized";
    m_dialog.UserResized(platform::Size{width, height});
    Settle();
}

void DialogDriver::PressEnter() {
    if (!Ready("PressEnter", 0)) return;
    m_dialog.UserEnter();
    Settle();
}

void DialogDriver::PressEscape() {
    if (!Ready("PressEscape", 0)) return;
    m_dialog.UserEscape();
    Settle();
}

// Appends combo items, then each row's first cell, then tree items in that order; a missing
// control gives an empty list.
std::vector<std::u16string> DialogDriver::Items(int id) const {
    std::vector<std::u16string> items;
    const ControlState* c = m_dialog.FindControl(id);
    if (!c) return items;
    for (const platform::ComboItem& i : c->items) items.push_back(i.text);
    for (int r = 0; r < c->RowCount(); ++r) items.push_back(c->Cell(r, 0));
    for (const platform::TreeItem& t : c->treeItems) items.push_back(t.text);
    return items;
}

int DialogDriver::Selection(int id) const {
    const ControlState* c = m_dialog.FindControl(id);
    if (!c) return -1;
    // Any tree selection below 1 is reported as 0, meaning none.
    if (c->Kind() == ControlKind::TreeView) return c->selection > 0 ? c->selection : 0;
    return c->selection;
}

std::u16string DialogDriver::Cell(int id, int row, int column) const {
    const ControlState* c = m_dialog.FindControl(id);
    return c ? c->Cell(row, column) : std::u16string();
}

std::time_t DialogDriver::Date(int id) const {
    const ControlState* c = m_dialog.FindControl(id);
    // A missing control gives 0.
    return c ? c->date : 0;
}

// Paints unconditionally and stores the result as RecordPainting does, so LastPainting and
// PaintCount include paintings the test asked for.
std::vector<DrawCall> DialogDriver::Paint() {
    RecordingPainter painter;
    m_dialog.Paint(painter);
    m_ui.m_paintings[m_dialog.Id()] = painter.Calls();
    ++m_ui.m_paintCounts[m_dialog.Id()];
    return painter.Calls();
}

}  // namespace headless
