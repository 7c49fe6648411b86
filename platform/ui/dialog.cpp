/*
 * Owns one ControlState per template control, in template order, plus a spare placeholder state,
 * m_missing. A lookup that finds no control, or a control of the wrong kind, gets this spare
 * state, so typed accessors can still hand out a reference after the fault is reported. Each
 * setter changes the state and then calls Changed, which passes the change to the view only while
 * one exists. DoModal resets everything, creates the view, runs OnInitDialog and the view's loop,
 * then OnDestroy. Command enabling and checking are kept in maps by command id.
 */
#include "platform/ui/dialog.h"

#include <algorithm>

#include "platform/date_picture.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/user_interface.h"

namespace platform {

namespace {

const ControlTemplate kMissingTemplate{kNoId, ControlKind::Placeholder};

const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Static: return "a static text";
    case ControlKind::Edit: return "an edit";
    case ControlKind::Button: return "a button";
    case ControlKind::RadioButton: return "a radio button";
    case ControlKind::CheckBox: return "a check box";
    case ControlKind::GroupBox: return "a group box";
    case ControlKind::DropDownList: return "a drop-down list";
    case ControlKind::DropDownCombo: return "a combo box";
    case ControlKind::DatePicker: return "a date picker";
    case ControlKind::ListView: return "a list view";
    case ControlKind::TreeView: return "a tree view";
    case ControlKind::ProgressBar: return "a progress bar";
    case ControlKind::Picture: return "a picture";
    case ControlKind::Placeholder: return "a placeholder";
    case ControlKind::Chart: return "a chart";
    }
    // Reached only for a value outside the listed kinds.
    return "control";
}

}  // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate, const CommandBar* commandBar)
    : m_template(dialogTemplate),
      m_commandBar(commandBar),
      m_title(dialogTemplate.title),
      m_controls(dialogTemplate.controls.size()) {
    ResetControls();
    m_missing.Reset(kMissingTemplate);
}

Dialog::~Dialog() = default;

void Dialog::ResetControls() {
    for (size_t i = 0; i < m_controls.size(); ++i) m_controls[i].Reset(m_template.controls[i]);
}

int Dialog::FirstFocusable() const {
    for (const ControlState& c : m_controls)
        if (c.TakesFocus() && c.enabled && c.visible && c.Id() != kNoId) return c.Id();
    return kNoId;
}

int Dialog::DoModal() {
    UserInterface* ui = CurrentUserInterface();
    // Without a user interface no handler runs and the caller gets -1.
    if (!ui) {
        ReportUiFault(Format(u"dialog %d: no user interface to run on", m_template.id));
        return -1;
    }
    // A second DoModal on an open dialog is refused and does not disturb the running one.
    if (m_open) {
        ReportUiFault(Format(u"dialog %d is already open", m_template.id));
        return -1;
    }
    ResetControls();
    m_title = m_template.title;
    m_commandDisabled.clear();
    m_commandChecked.clear();
    // Closing without EndDialog reports cancel.
    m_result = IDCANCEL;
    m_ended = false;
    m_open = true;
    m_focus = kNoId;
    m_resized.reset();
    m_room.reset();

    // The view goes and the dialog counts as closed even if a handler throws.
    struct Closer {
        Dialog& d;
        // Runs after OnDestroy on a normal return, and also when OnInitDialog, Run or OnDestroy
        // throws.
        ~Closer() {
            d.m_view.reset();
            d.m_open = false;
            d.m_focus = kNoId;
        }
    } closer{*this};

    // The view exists before OnInitDialog, so the changes made there reach it through Changed.
    m_view = ui->CreateView(*this);
    OnInitDialog();
    // As on the handheld, the first control that takes the focus gets it once the
    // initialisation is done, unless the initialisation put it somewhere itself.
    if (m_focus == kNoId && !m_ended) MoveFocus(FirstFocusable(), true);
    // A dialog ended during initialisation skips the loop but still gets OnDestroy.
    if (!m_ended && m_view) m_view->Run();
    OnDestroy();
    return m_result;
}

void Dialog::EndDialog(int result) {
    // The result is stored before the checks, so a later EndDialog replaces an earlier one's
    // result.
    m_result = result;
    if (!m_open || m_ended) return;
    m_ended = true;
    // Ended is sent to the view only once per opening.
    if (m_view) m_view->Ended();
}

void Dialog::SetTitle(std::u16string_view title) {
    m_title = title;
    if (m_view) m_view->TitleChanged();
}

Size Dialog::ClientSize() const { return m_resized ? *m_resized : LeastClientSize(); }

Size Dialog::LeastClientSize() const {
    const Size least = DialogUnitsToPixels(Size{m_template.cx, m_template.cy});
    if (!m_template.resizable || !m_room) return least;
    // Only a resizable dialog shrinks to the screen: a template of 300 by 400 pixels in a room of
    // 320 by 240 gives 300 by 240.
    return Size{std::min(least.width, m_room->width), std::min(least.height, m_room->height)};
}

// The room is at least 1 pixel each way.
void Dialog::SetScreenRoom(Size room) { m_room = Size{std::max(1, room.width), std::max(1, room.height)}; }

void Dialog::SetClientSize(Size client) {
    if (!m_template.resizable || !m_open || m_ended) return;
    // The request is first capped to the room; UserResized then raises it to the least size, which
    // never exceeds the room.
    if (m_room) client = Size{std::min(client.width, m_room->width), std::min(client.height, m_room->height)};
    UserResized(client);
    if (m_view) m_view->ClientSizeChanged();
}

void Dialog::UserResized(Size client) {
    if (!m_template.resizable || !m_open || m_ended) return;
    const Size least = LeastClientSize();
    const Size size{std::max(client.width, least.width), std::max(client.height, least.height)};
    // An unchanged size does not call OnSize.
    if (size == ClientSize()) return;
    m_resized = size;
    OnSize(size);
}

void Dialog::SetCommandBar(const CommandBar* commandBar) {
    m_commandBar = commandBar;
    if (m_view) m_view->CommandsChanged();
}

void Dialog::EnableCommand(int command, bool enabled) {
    // Entries stay once set; an absent command reads as enabled and unchecked.
    m_commandDisabled[command] = !enabled;
    if (m_view) m_view->CommandsChanged();
}

void Dialog::CheckCommand(int command, bool checked) {
    m_commandChecked[command] = checked;
    if (m_view) m_view->CommandsChanged();
}

bool Dialog::IsCommandEnabled(int command) const {
    auto it = m_commandDisabled.find(command);
    return it == m_commandDisabled.end() || !it->second;
}

bool Dialog::IsCommandChecked(int command) const {
    auto it = m_commandChecked.find(command);
    return it != m_commandChecked.end() && it->second;
}

const ControlState* Dialog::FindControl(int id) const {
    // kNoId never matches, even for controls whose template has no id.
    if (id == kNoId) return nullptr;
    for (const ControlState& c : m_controls)
        if (c.Id() == id) return &c;
    return nullptr;
}

const ControlState* Dialog::Find(int id, const char* operation) const {
    const ControlState* c = FindControl(id);
    if (!c) ReportUiFault(Format(u"dialog %d: no control %d (%s)", m_template.id, id, FromUtf8(operation)));
    return c;
}

ControlState* Dialog::Find(int id, const char* operation) {
    // Shares the const lookup, and its fault report, with the non-const callers.
    return const_cast<ControlState*>(static_cast<const Dialog*>(this)->Find(id, operation));
}

ControlState& Dialog::Expect(int id, const char* operation, std::initializer_list<ControlKind> kinds) {
    ControlState* c = Find(id, operation);
    if (!c) return m_missing;
    if (std::find(kinds.begin(), kinds.end(), c->Kind()) == kinds.end()) {
        ReportUiFault(Format(u"dialog %d: control %d is %s (%s)", m_template.id, id, FromUtf8(KindName(c->Kind())),
                             FromUtf8(operation)));
        m_missing.Reset(kMissingTemplate);
        return m_missing;
    }
    return *c;
}

void Dialog::Changed(const ControlState& control, Change change, int index) {
    if (&control == &m_missing) return;
    if (m_view) m_view->ControlChanged(control, change, index);
}

std::u16string Dialog::GetText(int id) const {
    const ControlState* c = Find(id, "GetText");
    if (!c) return {};
    switch (c->Kind()) {
    case ControlKind::DropDownList:
        // A drop-down list's text is its selected item's; no selection reads as empty.
        return c->selection >= 0 && c->selection < static_cast<int>(c->items.size()) ? c->items[c->selection].text
                                                                                     : std::u16string();
    // Formatted from the moment on each read, in the style the template chose.
    case ControlKind::DatePicker: return (c->Has(kLongDate) ? LongDateText : ShortDateText)(c->date);
    default: return c->text;
    }
}

void Dialog::SetText(int id, std::u16string_view text) {
    ControlState* c = Find(id, "SetText");
    if (!c) return;
    switch (c->Kind()) {
    case ControlKind::DropDownList: {
        // A drop-down list shows only its items: setting a text selects the item that has it.
        for (size_t i = 0; i < c->items.size(); ++i) {
            // The first item equal to the text, without regard to case, is selected. With no match
            // the selection stays and nothing is sent.
            if (EqualsNoCase(c->items[i].text, text)) {
                c->selection = static_cast<int>(i);
                Changed(*c, Change::Selection);
                return;
            }
        }
        return;
    }
    case ControlKind::DatePicker:
    case ControlKind::ListView:
    case ControlKind::TreeView:
    case ControlKind::ProgressBar:
        // These kinds have no settable text, so the call is reported and nothing changes.
        ReportUiFault(
            Format(u"dialog %d: control %d is %s (SetText)", m_template.id, id, FromUtf8(KindName(c->Kind()))));
        return;
    case ControlKind::DropDownCombo:
        c->text = text;
        // Text that differs from the selected item drops the selection, and that change is sent
        // before the text change.
        if (c->selection >= 0 && c->items[c->selection].text != text) {
            c->selection = -1;
            Changed(*c, Change::Selection);
        }
        Changed(*c, Change::Text);
        return;
    default: c->text = text; Changed(*c, Change::Text);
    }
}

// These go through SetText, so on a drop-down list they select the item with that text.
void Dialog::SetNumber(int id, double value) { SetText(id, NumberText(value)); }
void Dialog::SetSingle(int id, float value) { SetText(id, SingleText(value)); }
void Dialog::SetInteger(int id, int value) { SetText(id, Format(u"%d", value)); }

int Dialog::GetCheck(int id) const {
    const ControlState* c = Find(id, "GetCheck");
    // Any kind can be read; kinds without a check read their field, which starts at 0.
    return c ? c->check : 0;
}

void Dialog::SetCheck(int id, int check) {
    ControlState& c = Expect(id, "SetCheck", {ControlKind::CheckBox, ControlKind::RadioButton});
    c.check = check ? 1 : 0;
    Changed(c, Change::Check);
}

int Dialog::GetRadio(int firstId) const {
    const ControlState* first = Find(firstId, "GetRadio");
    if (!first) return -1;
    // The pointer difference gives the first button's index in m_controls. The answer is relative
    // to it: a checked third button gives 2, and none gives -1.
    const size_t start = static_cast<size_t>(first - m_controls.data());
    const size_t end = RadioGroupEnd(m_controls, start);
    for (size_t i = start; i < end; ++i)
        if (m_controls[i].check) return static_cast<int>(i - start);
    return -1;
}

void Dialog::SetRadio(int firstId, int index) {
    ControlState& first = Expect(firstId, "SetRadio", {ControlKind::RadioButton});
    if (&first == &m_missing) return;
    const size_t start = static_cast<size_t>(&first - m_controls.data());
    const size_t end = RadioGroupEnd(m_controls, start);
    for (size_t i = start; i < end; ++i) {
        // An index outside the group unchecks every button. Only buttons whose check changes are
        // announced.
        const int check = static_cast<int>(i - start) == index ? 1 : 0;
        if (m_controls[i].check != check) {
            m_controls[i].check = check;
            Changed(m_controls[i], Change::Check);
        }
    }
}

void Dialog::Enable(int id, bool enabled) {
    ControlState* c = Find(id, "Enable");
    // No change is sent when the state already matches.
    if (!c || c->enabled == enabled) return;
    c->enabled = enabled;
    Changed(*c, Change::Enabled);
}

bool Dialog::IsEnabled(int id) const {
    const ControlState* c = Find(id, "IsEnabled");
    return c && c->enabled;
}

void Dialog::Show(int id, bool visible) {
    ControlState* c = Find(id, "Show");
    if (!c || c->visible == visible) return;
    c->visible = visible;
    Changed(*c, Change::Visible);
}

bool Dialog::IsVisible(int id) const {
    const ControlState* c = Find(id, "IsVisible");
    return c && c->visible;
}

void Dialog::SetFocus(int id) {
    // MoveFocus does not look the id up, so the check is made here.
    if (!Find(id, "SetFocus")) return;
    MoveFocus(id, true);
}

void Dialog::MoveFocus(int id, bool byProgram) {
    // Moving to the control that already has the focus sends nothing and calls no OnKillFocus.
    if (id == m_focus) return;
    const int previous = m_focus;
    m_focus = id;
    // The user moved the focus in the window already; only the program's moves go there.
    if (m_view && byProgram) m_view->FocusChanged(id);
    // The control that loses the focus hears of it after the focus has moved, so that a
    // handler that moves the focus again is not undone.
    if (previous != kNoId && m_open) OnKillFocus(previous);
}

void Dialog::SetLimitText(int id, int maxLength) {
    ControlState& c = Expect(id, "SetLimitText", {ControlKind::Edit, ControlKind::DropDownCombo});
    // A negative limit becomes 0, meaning no limit.
    c.maxLength = std::max(0, maxLength);
    Changed(c, Change::Limit);
}

void Dialog::SetColors(int id, std::optional<Color> text, std::optional<Color> back) {
    ControlState* c = Find(id, "SetColors");
    if (!c) return;
    c->textColor = text;
    c->backColor = back;
    Changed(*c, Change::Colors);
}

Rect Dialog::ControlRect(int id) const {
    const ControlState* c = Find(id, "ControlRect");
    return c ? c->rect : Rect{};
}

Rect Dialog::ControlUnits(int id) const {
    const ControlState* c = Find(id, "ControlUnits");
    // Read from the template, so MoveControl does not change this; ControlRect gives the current
    // pixels.
    return c ? c->tmpl->Units() : Rect{};
}

void Dialog::MoveControl(int id, const Rect& pixels) {
    ControlState* c = Find(id, "MoveControl");
    if (!c) return;
    // Only the pixels change; the next DoModal restores the template's rectangle through Reset.
    c->rect = pixels;
    Changed(*c, Change::Geometry);
}

void Dialog::Invalidate() {
    if (m_view) m_view->Invalidate();
}

ComboBox Dialog::Combo(int id) {
    return ComboBox(*this, Expect(id, "Combo", {ControlKind::DropDownList, ControlKind::DropDownCombo}));
}
ListView Dialog::List(int id) { return ListView(*this, Expect(id, "List", {ControlKind::ListView})); }
TreeView Dialog::Tree(int id) { return TreeView(*this, Expect(id, "Tree", {ControlKind::TreeView})); }
DatePicker Dialog::Date(int id) { return DatePicker(*this, Expect(id, "Date", {ControlKind::DatePicker})); }
ProgressBar Dialog::Progress(int id) { return ProgressBar(*this, Expect(id, "Progress", {ControlKind::ProgressBar})); }

ChartView Dialog::Chart(int id) { return ChartView(*this, Expect(id, "Chart", {ControlKind::Chart})); }

}  // namespace platform
