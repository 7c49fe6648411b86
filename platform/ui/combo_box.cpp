/*
 * Wraps one drop-down list or combo box state held by a dialog. Each edit changes the items or the
 * selection in that state, then calls Dialog::Changed with the kind of change and the item index
 * so that a view can follow. Inserts and deletes shift the selected index so that it keeps naming
 * the same item.
 */
#include "platform/ui/combo_box.h"

#include "platform/text.h"
#include "platform/ui/dialog.h"

namespace platform {

namespace {

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

int ComboBox::Add(std::u16string_view text, std::uintptr_t data) {
    int index = Count();
    if (m_control->Has(kSorted)) {
        // A sorted box walks past every item that is not greater than the new text, so equal texts
        // go after the existing ones: with "a" and "c", adding "b" stops at index 1.
        index = 0;
        while (index < Count() && !LessNoCase(text, m_control->items[index].text)) ++index;
    }
    return Insert(index, text, data);
}

int ComboBox::Insert(int index, std::u16string_view text, std::uintptr_t data) {
    // Any index outside 0..Count(), including -1, appends.
    if (index < 0 || index > Count()) index = Count();
    m_control->items.insert(m_control->items.begin() + index, ComboItem{std::u16string(text), data});
    // An item inserted at or before the selected one pushes it down: with selection 2, an insert
    // at 1 makes it 3. A selection of -1 is never moved because index is at least 0.
    if (m_control->selection >= index) ++m_control->selection;
    m_dialog->Changed(*m_control, Change::ItemInserted, index);
    return index;
}

void ComboBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    m_control->items.erase(m_control->items.begin() + index);
    // Removing the selected item leaves nothing selected; a later selection moves up by one.
    if (m_control->selection == index) m_control->selection = -1;
    else if (m_control->selection > index) --m_control->selection;
    m_dialog->Changed(*m_control, Change::ItemRemoved, index);
}

void ComboBox::Clear() {
    m_control->items.clear();
    m_control->selection = -1;
    // Only a combo has typed text to clear. Reset already empties a drop-down list's text.
    if (m_control->Kind() == ControlKind::DropDownCombo) m_control->text.clear();
    m_dialog->Changed(*m_control, Change::Items);
}

int ComboBox::Count() const { return static_cast<int>(m_control->items.size()); }

std::u16string ComboBox::ItemText(int index) const {
    return index >= 0 && index < Count() ? m_control->items[index].text : std::u16string();
}

std::uintptr_t ComboBox::ItemData(int index) const {
    return index >= 0 && index < Count() ? m_control->items[index].data : 0;
}

void ComboBox::SetItemData(int index, std::uintptr_t data) {
    if (index >= 0 && index < Count()) m_control->items[index].data = data;
}

int ComboBox::GetCurSel() const { return m_control->selection; }

void ComboBox::SetCurSel(int index) {
    // Anything out of range, including values below -1, clears the selection.
    if (index < -1 || index >= Count()) index = -1;
    m_control->selection = index;
    // Only a combo's text follows the selection. The notification is sent even when the index is
    // unchanged.
    if (m_control->Kind() == ControlKind::DropDownCombo)
        m_control->text = index >= 0 ? m_control->items[index].text : std::u16string();
    m_dialog->Changed(*m_control, Change::Selection);
}

int ComboBox::FindString(std::u16string_view prefix, int start) const {
    const int n = Count();
    if (n == 0) return -1;
    // The search starts just after `start` and ends on `start` itself: with 4 items and start 2 it
    // checks 3, 0, 1, 2. An empty prefix matches the first item checked.
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (StartsWithNoCase(m_control->items[i].text, prefix)) return i;
    }
    return -1;
}

int ComboBox::SelectString(std::u16string_view prefix, int start) {
    const int index = FindString(prefix, start);
    if (index >= 0) SetCurSel(index);
    return index;
}

}  // namespace platform
