// What controls do with text: the rules of typing into an edit, and how captions show.
// Both renderings use these, so a test types exactly as a user at the desktop does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ControlState;

// The text of the control after the user typed one character at the end of `current`;
// empty when the control refuses it: a digits-only edit refuses anything but 0-9, an edit
// at its length limit refuses any further character, and only a multi-line edit that
// wants Enter takes a line break (typed as '\n', stored as "\r\n" as on the handheld).
// An upper-case edit turns letters into capitals.
std::optional<std::u16string> TypeCharacter(const ControlState& control, std::u16string_view current, char16_t c);

// A caption as it shows: "&&" is one ampersand, a single '&' marks a mnemonic and is not shown.
std::u16string ShownCaption(std::u16string_view caption);

}  // namespace platform
