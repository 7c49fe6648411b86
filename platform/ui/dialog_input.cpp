// What the user does to a dialog: the entry points the renderings call, each changing the
// controls as a real control would and sending the notifications in the handheld's order.
#include <algorithm>

#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/user_interface.h"

namespace platform {

namespace {

// Both combo kinds keep a selection index into items; only DropDownCombo also mirrors the picked
// item's text.
bool IsCombo(const ControlState& c) {
    return c.Kind() == ControlKind::DropDownList || c.Kind() == ControlKind::DropDownCombo;
}

// Each entry point refuses what a user could not do (a disabled or hidden control, a
// closed dialog) and reports it, since a rendering or a test script that tries it is
// mistaken.
bool Usable(const Dialog& d, const ControlState* c, int id, const char* action) {
    if (!d.IsOpen() || d.HasEnded()) {
        ReportUiFault(Format(u"dialog %d is not open (%s %d)", d.Id(), FromUtf8(action), id));
        return false;
    }
    if (!c) {
        ReportUiFault(Format(u"dialog %d: no control %d (%s)", d.Id(), id, FromUtf8(action)));
        return false;
    }
    if (!c->enabled || !c->visible) {
        ReportUiFault(Format(u"dialog %d: control %d is %s (%s)", d.Id(), id, c->visible ? u"disabled" : u"hidden",
                             FromUtf8(action)));
        return false;
    }
    return true;
}

}  // namespace

void Dialog::UserTyped(int id, std::u16string_view text) {
    // The cast drops the const that FindControl returns, so the user's action can change the
    // control's state.
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "type")) return;
    if (!c->TakesTyping()) {
        ReportUiFault(Format(u"dialog %d: control %d takes no typing", m_template.id, id));
        return;
    }
    // The focus moves even when the text is unchanged; identical text then sends no notification.
    MoveFocus(id);
    if (c->text == text) return;
    c->text = text;
    Changed(*c, Change::Text);
    // Typing into a DropDownCombo breaks its link to any item: the selection drops to -1 and the
    // view hears it before OnEditChange runs.
    if (c->Kind() == ControlKind::DropDownCombo && c->selection != -1) {
        c->selection = -1;
        Changed(*c, Change::Selection);
    }
    OnEditChange(id);
}

void Dialog::UserClicked(int id) {
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "click")) return;
    // If the dialog has ended by the time the focus has moved, the click does nothing further.
    if (c->TakesFocus()) MoveFocus(id);
    if (m_ended) return;
    switch (c->Kind()) {
    case ControlKind::CheckBox:
        c->check = c->check ? 0 : 1;
        Changed(*c, Change::Check);
        OnCommand(id);
        break;
    case ControlKind::RadioButton: {
        // The pointer's offset in m_controls gives the button's index, from which the group's
        // bounds [start, end) are found.
        const size_t index = static_cast<size_t>(c - m_controls.data());
        const size_t start = RadioGroupStart(m_controls, index);
        const size_t end = RadioGroupEnd(m_controls, start);
        for (size_t i = start; i < end; ++i) {
            const int check = i == index ? 1 : 0;
            // Only buttons whose check actually changes are reported to the view: clicking the
            // button already checked sends no Change but still calls OnCommand.
            if (m_controls[i].check != check) {
                m_controls[i].check = check;
                Changed(m_controls[i], Change::Check);
            }
        }
        OnCommand(id);
        break;
    }
    case ControlKind::Button:
        if (id == IDOK) OnOK();
        else if (id == IDCANCEL) OnCancel();
        else OnCommand(id);
        break;
    default: break;
    }
}

void Dialog::UserPicked(int id, int index) {
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "pick")) return;
    // A read-only list has no current row, so picking one is a script's mistake and is reported.
    if (c->Kind() == ControlKind::ListView && c->Has(kReadOnly)) {
        ReportUiFault(Format(u"dialog %d: list %d is read-only, its rows are not picked", m_template.id, id));
        return;
    }
    MoveFocus(id);
    if (m_ended) return;
    if (IsCombo(*c)) {
        // Index -1 clears a combo's selection; an index outside -1..items.size()-1 is ignored
        // silently. Picking the same item again still notifies, unlike a list or tree.
        if (index < -1 || index >= static_cast<int>(c->items.size())) return;
        c->selection = index;
        // Picking item 2 of a DropDownCombo copies items[2].text into its edit text; picking -1
        // empties it.
        if (c->Kind() == ControlKind::DropDownCombo) c->text = index >= 0 ? c->items[index].text : std::u16string();
        Changed(*c, Change::Selection);
        OnSelChange(id);
    } else if (c->Kind() == ControlKind::ListView) {
        if (index < -1 || index >= c->RowCount() || c->selection == index) return;
        c->selection = index;
        Changed(*c, Change::Selection);
        OnSelChange(id);
    } else if (c->Kind() == ControlKind::TreeView) {
        // Tree indexes are item handles, not positions: a handle must name an existing item, or be
        // 0, which is taken even when no item has that handle.
        const bool known =
            std::any_of(c->treeItems.begin(), c->treeItems.end(), [&](const TreeItem& t) { return t.handle == index; });
        if ((!known && index != 0) || c->selection == index) return;
        c->selection = index;
        Changed(*c, Change::Selection);
        OnSelChange(id);
    } else {
        ReportUiFault(Format(u"dialog %d: control %d has nothing to pick", m_template.id, id));
    }
}

void Dialog::UserSetDate(int id, int year, int month, int day) {
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "set the date of")) return;
    if (c->Kind() != ControlKind::DatePicker) {
        ReportUiFault(Format(u"dialog %d: control %d is no date picker", m_template.id, id));
        return;
    }
    MoveFocus(id);
    if (m_ended) return;
    // The new date keeps the control's local time of day: only the year, month and day of its
    // current moment are replaced, and a date for which MomentOf returns no moment is dropped.
    CalendarTime local = LocalCalendar(c->date);
    local.year = year;
    local.month = month;
    local.day = day;
    const std::optional<std::time_t> moment = MomentOf(local);
    if (!moment) return;
    const std::time_t before = c->date;
    // Setting goes through DatePicker, as a change made by the program would; OnSelChange fires
    // only when the stored moment actually moved.
    DatePicker(*this, *c).Set(*moment);
    if (c->date != before) OnSelChange(id);
}

void Dialog::UserFocus(int id) {
    // kNoId takes the focus from every control without the usability checks; a control that takes
    // no focus is ignored without a fault.
    if (id != kNoId) {
        const ControlState* c = FindControl(id);
        if (!Usable(*this, c, id, "focus")) return;
        if (!c->TakesFocus()) return;
    }
    MoveFocus(id);
}

bool Dialog::UserActivated(int id) {
    const ControlState* c = FindControl(id);
    if (!Usable(*this, c, id, "activate")) return false;
    if (c->Kind() != ControlKind::ListView && c->Kind() != ControlKind::TreeView) {
        ReportUiFault(Format(u"dialog %d: control %d is no list or tree", m_template.id, id));
        return false;
    }
    MoveFocus(id);
    // An ended dialog acts on nothing, so Enter is reported as not handled.
    if (m_ended) return false;
    return OnItemActivate(id);
}

void Dialog::UserCommand(int command) {
    if (!m_open || m_ended) {
        ReportUiFault(Format(u"dialog %d is not open (command %d)", m_template.id, command));
        return;
    }
    // Unlike controls, commands are checked against the command bar rather than the template.
    if (!m_commandBar || !m_commandBar->HasCommand(command)) {
        ReportUiFault(Format(u"dialog %d has no command %d in its command bar", m_template.id, command));
        return;
    }
    if (!IsCommandEnabled(command)) {
        ReportUiFault(Format(u"dialog %d: command %d is disabled", m_template.id, command));
        return;
    }
    OnCommand(command);
}

void Dialog::UserClose() {
    if (!m_open || m_ended) return;
    if (m_template.close == CloseAction::Ok) OnOK();
    else OnCancel();
}

void Dialog::UserEnter() {
    if (!m_open || m_ended) return;
    // A dialog whose close button is OK and that has no OK button (the dashboard, the
    // program's main window) is not closed by a stray Enter.
    if (m_template.close == CloseAction::Ok && !FindControl(IDOK)) {
        // Here only a focused push button may take Enter; with anything else focused, the key is
        // ignored.
        const ControlState* focused = FindControl(m_focus);
        if (!focused || focused->Kind() != ControlKind::Button) return;
    }
    // Enter presses the focused push button, otherwise the default button, otherwise OK;
    // the focus stays where it is.
    int target = IDOK;
    const ControlState* focused = FindControl(m_focus);
    if (focused && focused->Kind() == ControlKind::Button) {
        target = m_focus;
    } else {
        for (const ControlState& c : m_controls) {
            // Only the first default button with an id counts; if it is disabled or hidden, Enter
            // does nothing instead of falling back to IDOK.
            if (c.Kind() == ControlKind::Button && c.Has(kDefaultButton) && c.Id() != kNoId) {
                if (!c.enabled || !c.visible) return;
                target = c.Id();
                break;
            }
        }
    }
    // With no focused button and no default button, Enter calls OnOK even when the template has no
    // OK control.
    if (target == IDOK) OnOK();
    else if (target == IDCANCEL) OnCancel();
    else OnCommand(target);
}

void Dialog::UserEscape() {
    if (!m_open || m_ended) return;
    // A dialog whose close button is OK and that has no Cancel button (the dashboard) is
    // not closed by a stray Escape.
    if (m_template.close == CloseAction::Ok && !FindControl(IDCANCEL)) return;
    OnCancel();
}

}  // namespace platform
