#include "platform/ui/control_state.h"

#include "platform/time_locale.h"
#include "platform/ui/dialog_units.h"

namespace platform {

void ControlState::Reset(const ControlTemplate& t) {
    *this = ControlState{};
    tmpl = &t;
    text = t.text;
    enabled = !(t.style & kDisabled);
    visible = !(t.style & kHidden) && t.kind != ControlKind::Placeholder;
    rect = DialogUnitsToPixels(t.Units());
    maxLength = t.maxLength;
    if (t.kind == ControlKind::DatePicker) {
        // A fresh picker shows today, as the handheld's does.
        date = Now();
        text.clear();
    }
    if (t.kind == ControlKind::DropDownList || t.kind == ControlKind::ListView || t.kind == ControlKind::TreeView)
        text.clear();
}

bool ControlState::TakesFocus() const {
    switch (Kind()) {
    case ControlKind::Edit:
    case ControlKind::Button:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::DropDownList:
    case ControlKind::DropDownCombo:
    case ControlKind::DatePicker:
    case ControlKind::TreeView: return true;
    // A table to read has nothing to pick, so the keyboard passes it by.
    case ControlKind::ListView: return !Has(kReadOnly);
    default: return false;
    }
}

bool ControlState::TakesTyping() const {
    return (Kind() == ControlKind::Edit && !Has(kReadOnly)) || Kind() == ControlKind::DropDownCombo;
}

}  // namespace platform
