// What the desktop's screen readers and automation see of the windows beyond Qt's own
// view of the widgets: the command bar's picture buttons as buttons whose Press runs
// their command, its menu buttons opening their menus, combo boxes named as every other
// control, and a dialog's hidden controls left out of the tree. Widgets take part by their object names
// (command_bar_widget.cpp, dialog_window.cpp); installed once, before the first window opens.
#pragma once

namespace platform::qt {

void InstallAccessibility();

}  // namespace platform::qt
