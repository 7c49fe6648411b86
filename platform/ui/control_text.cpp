/*
 * Applies the typing rules to one character and removes mnemonic markers from captions. Both
 * functions build new strings and leave the control state unchanged.
 */
#include "platform/ui/control_text.h"

#include "platform/text.h"
#include "platform/ui/control_state.h"

namespace platform {

std::optional<std::u16string> TypeCharacter(const ControlState& control, std::u16string_view current, char16_t c) {
    if (!control.TakesTyping()) return std::nullopt;
    std::u16string added;
    if (c == u'\n' || c == u'\r') {
        if (!(control.Has(kMultiLine) && control.Has(kWantReturn))) return std::nullopt;
        // Either line-break character becomes two characters, and both count toward the length
        // limit.
        added = u"\r\n";
    } else if (c < 0x20) {
        return std::nullopt;
    } else if (control.Has(kDigitsOnly) && !(c >= u'0' && c <= u'9')) {
        return std::nullopt;
    } else {
        added.push_back(control.Has(kUpperCase) ? FoldCase(c) : c);
    }
    // With a limit of 5 and 4 characters typed, Enter adds 2 and makes 6, so it is refused, while
    // a letter makes 5 and is taken.
    if (control.maxLength > 0 && current.size() + added.size() > static_cast<size_t>(control.maxLength))
        return std::nullopt;
    std::u16string result(current);
    result += added;
    return result;
}

std::u16string ShownCaption(std::u16string_view caption) {
    std::u16string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        // "&&x" gives "&x", "&File" gives "File", and a trailing '&' is dropped.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') shown.push_back(u'&');
            ++i;
            if (i < caption.size() && caption[i] != u'&') shown.push_back(caption[i]);
            continue;
        }
        shown.push_back(caption[i]);
    }
    return shown;
}

}  // namespace platform
