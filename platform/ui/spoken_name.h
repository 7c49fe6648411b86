// The name a screen reader gives a control: the words a sighted user reads beside it,
// taken from the template so that every screen is named the same way.
//
//   SpokenName(reminders::Template(), i)   // the oil change's days: "Oil Change Days"
//
// A control with a caption of its own (button, radio button, check box, group box) is
// named by it. Any other is named by the label just before it on its row ("Odometer:"
// names the edit beside it); where the controls stand in a table under column headings,
// by the label that starts its row and the heading above it ("Oil Change:" and "Days");
// else by the caption of the group box around it. Where the words are painted or missing
// (the dashboard's figures, a list without a label), the template's `name` says them,
// and it wins. A label's closing colon or star is not spoken.
#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/dialog_template.h"

namespace platform {

// Empty where nothing names the control (a plain label, whose own text is its name).
std::u16string SpokenName(const DialogTemplate& dialogTemplate, size_t index);

// How a figure is spoken: its name, then what it shows, one blank between words
// ("Current economy: 31.42 MPG").
std::u16string SpokenFigure(std::u16string_view name, std::u16string_view shown);

}  // namespace platform
