// A drop-down list or combo box of a dialog, reached by Dialog::Combo(id).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Dialog;
struct ControlState;

class ComboBox {
public:
    ComboBox(Dialog& dialog, ControlState& control) : m_dialog(&dialog), m_control(&control) {}

    // Appends (or, in a sorted box, inserts in text order); returns the item's index.
    int Add(std::u16string_view text, std::uintptr_t data = 0);
    int Insert(int index, std::u16string_view text, std::uintptr_t data = 0);
    void Delete(int index);
    void Clear();  // removes every item and the selection (and a combo's typed text)
    int Count() const;
    std::u16string ItemText(int index) const;  // empty for an index out of range
    std::uintptr_t ItemData(int index) const;
    void SetItemData(int index, std::uintptr_t data);

    int GetCurSel() const;  // -1 when nothing is selected
    // Selects the item (-1 clears the selection); the box's text becomes the item's.
    void SetCurSel(int index);
    // The first item after `start` (wrapping round; -1 searches from the top) whose text
    // begins with the prefix, without regard to case; -1 when there is none.
    int FindString(std::u16string_view prefix, int start = -1) const;
    // Selects that item and returns its index; leaves the selection alone when none matches.
    int SelectString(std::u16string_view prefix, int start = -1);

private:
    Dialog* m_dialog;
    ControlState* m_control;
};

}  // namespace platform
