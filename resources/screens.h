// Every screen of the program, listed once: a short name, its template, and how the program
// reaches it from the dashboard (the `--do` steps of Motrix, each a command of the dialog's
// menu or toolbar or a click on one of its controls). The Qt test that opens every screen
// and scripts/screenshots (through `Motrix --list-screens`) both read this list, so a new
// screen is registered here and nowhere else.
//
//   for (const Screen& s : ProgramScreens()) Open(s.tmpl());
#pragma once

#include <array>
#include <span>

#include "platform/ui/dialog_template.h"

struct Screen {
    const char* name;  // also the screenshot's file name
    const platform::DialogTemplate& (*tmpl)();
    std::array<int, 4> steps;  // --do values from the dashboard; 0 ends them
};

std::span<const Screen> ProgramScreens();
