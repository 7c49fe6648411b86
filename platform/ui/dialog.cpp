#include "platform/ui/dialog.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog_units.h"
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
    }
    return "control";
}

bool IsCombo(const ControlState& c) {
    return c.Kind() == ControlKind::DropDownList || c.Kind() == ControlKind::DropDownCombo;
}

}  // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate, const CommandBar* commandBar)
    : m_template(dialogTemplate), m_commandBar(commandBar), m_title(dialogTemplate.title),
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
    if (!ui) {
        ReportUiFault(Format(u"dialog %d: no user interface to run on", m_template.id));
        return -1;
    }
    if (m_open) {
        ReportUiFault(Format(u"dialog %d is already open", m_template.id));
        return -1;
    }
    ResetControls();
    m_title = m_template.title;
    m_commandDisabled.clear();
    m_commandChecked.clear();
    m_result = IDCANCEL;
    m_ended = false;
    m_open = true;
    m_focus = kNoId;

    // The view goes and the dialog counts as closed even if a handler throws.
    struct Closer {
        Dialog& d;
        ~Closer() {
            d.m_view.reset();
            d.m_open = false;
            d.m_focus = kNoId;
        }
    } closer{*this};

    m_view = ui->CreateView(*this);
    OnInitDialog();
    // As on the handheld, the first control that takes the focus gets it once the
    // initialisation is done, unless the initialisation put it somewhere itself.
    if (m_focus == kNoId && !m_ended) MoveFocus(FirstFocusable(), true);
    if (!m_ended && m_view) m_view->Run();
    OnDestroy();
    return m_result;
}

void Dialog::EndDialog(int result) {
    m_result = result;
    if (!m_open || m_ended) return;
    m_ended = true;
    if (m_view) m_view->Ended();
}

void Dialog::SetTitle(std::u16string_view title) {
    m_title = title;
    if (m_view) m_view->TitleChanged();
}

Size Dialog::ClientSize() const { return DialogUnitsToPixels(Size{m_template.cx, m_template.cy}); }

void Dialog::SetCommandBar(const CommandBar* commandBar) {
    m_commandBar = commandBar;
    if (m_view) m_view->CommandsChanged();
}

void Dialog::EnableCommand(int command, bool enabled) {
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
        return c->selection >= 0 && c->selection < static_cast<int>(c->items.size()) ? c->items[c->selection].text
                                                                                     : std::u16string();
    case ControlKind::DatePicker:
        return (c->Has(kLongDate) ? LongDateText : ShortDateText)(c->date);
    default:
        return c->text;
    }
}

void Dialog::SetText(int id, std::u16string_view text) {
    ControlState* c = Find(id, "SetText");
    if (!c) return;
    switch (c->Kind()) {
    case ControlKind::DropDownList: {
        // A drop-down list shows only its items: setting a text selects the item that has it.
        for (size_t i = 0; i < c->items.size(); ++i) {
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
        ReportUiFault(Format(u"dialog %d: control %d is %s (SetText)", m_template.id, id,
                             FromUtf8(KindName(c->Kind()))));
        return;
    case ControlKind::DropDownCombo:
        c->text = text;
        if (c->selection >= 0 && c->items[c->selection].text != text) {
            c->selection = -1;
            Changed(*c, Change::Selection);
        }
        Changed(*c, Change::Text);
        return;
    default:
        c->text = text;
        Changed(*c, Change::Text);
    }
}

void Dialog::SetNumber(int id, double value) { SetText(id, NumberText(value)); }
void Dialog::SetSingle(int id, float value) { SetText(id, SingleText(value)); }
void Dialog::SetInteger(int id, int value) { SetText(id, Format(u"%d", value)); }

int Dialog::GetCheck(int id) const {
    const ControlState* c = Find(id, "GetCheck");
    return c ? c->check : 0;
}

void Dialog::SetCheck(int id, int check) {
    ControlState& c = Expect(id, "SetCheck", {ControlKind::CheckBox, ControlKind::RadioButton});
    c.check = check ? 1 : 0;
    Changed(c, Change::Check);
}

namespace {

// The index range [first, end) of the radio group that starts at the control at `first`.
size_t RadioGroupEnd(const std::vector<ControlState>& controls, size_t first) {
    size_t end = first + 1;
    while (end < controls.size() && controls[end].Kind() == ControlKind::RadioButton && !controls[end].Has(kGroupStart))
        ++end;
    return end;
}

size_t RadioGroupStart(const std::vector<ControlState>& controls, size_t index) {
    size_t start = index;
    while (start > 0 && !controls[start].Has(kGroupStart) && controls[start - 1].Kind() == ControlKind::RadioButton)
        --start;
    return start;
}

}  // namespace

int Dialog::GetRadio(int firstId) const {
    const ControlState* first = Find(firstId, "GetRadio");
    if (!first) return -1;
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
        const int check = static_cast<int>(i - start) == index ? 1 : 0;
        if (m_controls[i].check != check) {
            m_controls[i].check = check;
            Changed(m_controls[i], Change::Check);
        }
    }
}

void Dialog::Enable(int id, bool enabled) {
    ControlState* c = Find(id, "Enable");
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
    if (!Find(id, "SetFocus")) return;
    MoveFocus(id, true);
}

void Dialog::MoveFocus(int id, bool byProgram) {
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
    return c ? c->tmpl->Units() : Rect{};
}

void Dialog::MoveControl(int id, const Rect& pixels) {
    ControlState* c = Find(id, "MoveControl");
    if (!c) return;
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

// What the user does. Each entry point refuses what a user could not do (a disabled or
// hidden control, a closed dialog) and reports it, since a rendering or a test script
// that tries it is mistaken.
namespace {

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
        ReportUiFault(Format(u"dialog %d: control %d is %s (%s)", d.Id(), id,
                             c->visible ? u"disabled" : u"hidden", FromUtf8(action)));
        return false;
    }
    return true;
}

}  // namespace

void Dialog::UserTyped(int id, std::u16string_view text) {
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "type")) return;
    if (!c->TakesTyping()) {
        ReportUiFault(Format(u"dialog %d: control %d takes no typing", m_template.id, id));
        return;
    }
    MoveFocus(id);
    if (c->text == text) return;
    c->text = text;
    Changed(*c, Change::Text);
    if (c->Kind() == ControlKind::DropDownCombo && c->selection != -1) {
        c->selection = -1;
        Changed(*c, Change::Selection);
    }
    OnEditChange(id);
}

void Dialog::UserClicked(int id) {
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "click")) return;
    if (c->TakesFocus()) MoveFocus(id);
    if (m_ended) return;
    switch (c->Kind()) {
    case ControlKind::CheckBox:
        c->check = c->check ? 0 : 1;
        Changed(*c, Change::Check);
        OnCommand(id);
        break;
    case ControlKind::RadioButton: {
        const size_t index = static_cast<size_t>(c - m_controls.data());
        const size_t start = RadioGroupStart(m_controls, index);
        const size_t end = RadioGroupEnd(m_controls, start);
        for (size_t i = start; i < end; ++i) {
            const int check = i == index ? 1 : 0;
            if (m_controls[i].check != check) {
                m_controls[i].check = check;
                Changed(m_controls[i], Change::Check);
            }
        }
        OnCommand(id);
        break;
    }
    case ControlKind::Button:
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
        else
            OnCommand(id);
        break;
    default:
        break;
    }
}

void Dialog::UserPicked(int id, int index) {
    ControlState* c = const_cast<ControlState*>(FindControl(id));
    if (!Usable(*this, c, id, "pick")) return;
    MoveFocus(id);
    if (m_ended) return;
    if (IsCombo(*c)) {
        if (index < -1 || index >= static_cast<int>(c->items.size())) return;
        c->selection = index;
        if (c->Kind() == ControlKind::DropDownCombo) c->text = index >= 0 ? c->items[index].text : std::u16string();
        Changed(*c, Change::Selection);
        OnSelChange(id);
    } else if (c->Kind() == ControlKind::ListView) {
        if (index < -1 || index >= static_cast<int>(c->rows.size()) || c->selection == index) return;
        c->selection = index;
        Changed(*c, Change::Selection);
        OnSelChange(id);
    } else if (c->Kind() == ControlKind::TreeView) {
        const bool known = std::any_of(c->treeItems.begin(), c->treeItems.end(),
                                       [&](const TreeItem& t) { return t.handle == index; });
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
    CalendarTime local = LocalCalendar(c->date);
    local.year = year;
    local.month = month;
    local.day = day;
    const std::optional<std::time_t> moment = MomentOf(local);
    if (!moment) return;
    const std::time_t before = c->date;
    DatePicker(*this, *c).Set(*moment);
    if (c->date != before) OnSelChange(id);
}

void Dialog::UserFocus(int id) {
    if (id != kNoId) {
        const ControlState* c = FindControl(id);
        if (!Usable(*this, c, id, "focus")) return;
        if (!c->TakesFocus()) return;
    }
    MoveFocus(id);
}

void Dialog::UserCommand(int command) {
    if (!m_open || m_ended) {
        ReportUiFault(Format(u"dialog %d is not open (command %d)", m_template.id, command));
        return;
    }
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
    if (m_template.close == CloseAction::Ok)
        OnOK();
    else
        OnCancel();
}

void Dialog::UserEnter() {
    if (!m_open || m_ended) return;
    // Enter presses the focused push button, otherwise the default button, otherwise OK;
    // the focus stays where it is.
    int target = IDOK;
    const ControlState* focused = FindControl(m_focus);
    if (focused && focused->Kind() == ControlKind::Button) {
        target = m_focus;
    } else {
        for (const ControlState& c : m_controls) {
            if (c.Kind() == ControlKind::Button && c.Has(kDefaultButton) && c.Id() != kNoId) {
                if (!c.enabled || !c.visible) return;
                target = c.Id();
                break;
            }
        }
    }
    if (target == IDOK)
        OnOK();
    else if (target == IDCANCEL)
        OnCancel();
    else
        OnCommand(target);
}

void Dialog::UserEscape() {
    if (!m_open || m_ended) return;
    // A dialog whose close button is OK and that has no Cancel button (the dashboard) is
    // not closed by a stray Escape.
    if (m_template.close == CloseAction::Ok && !FindControl(IDCANCEL)) return;
    OnCancel();
}

}  // namespace platform
