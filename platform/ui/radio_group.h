// Radio groups of a dialog: consecutive radio buttons in template order, the first marked
// kGroupStart. Shared by the dialog's control access and its user input.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/control_state.h"

namespace platform {

// The end (one past the last) of the radio group that starts at `first`.
inline size_t RadioGroupEnd(const std::vector<ControlState>& controls, size_t first) {
    size_t end = first + 1;
    while (end < controls.size() && controls[end].Kind() == ControlKind::RadioButton && !controls[end].Has(kGroupStart))
        ++end;
    return end;
}

// The first button of the radio group that holds the button at `index`.
inline size_t RadioGroupStart(const std::vector<ControlState>& controls, size_t index) {
    size_t start = index;
    while (start > 0 && !controls[start].Has(kGroupStart) && controls[start - 1].Kind() == ControlKind::RadioButton)
        --start;
    return start;
}

}  // namespace platform
