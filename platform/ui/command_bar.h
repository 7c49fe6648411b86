// Menus and toolbars as data. A dialog's command bar sits at the bottom of its window as on
// the handheld: a menu bar of drop-down buttons followed by a row of picture buttons.
// Every item carries a command id that reaches the dialog's OnCommand.
#pragma once

#include <string>
#include <vector>

namespace platform {

// An item with command 0 and no text is a separator.
struct MenuItem {
    int command = 0;
    std::u16string text{};
    bool IsSeparator() const { return command == 0 && text.empty(); }
};

// One drop-down button of the menu bar ("SETUP") and its items.
struct Menu {
    std::u16string caption{};
    std::vector<MenuItem> items{};
};

struct MenuBar {
    int id = 0;  // resource id
    std::vector<Menu> menus{};
};

struct ToolbarButton {
    int command = 0;
    int bitmap = 0;        // the button's picture, by resource id
    std::u16string tip{};  // shown as a tool tip on the desktop; may be empty
};

struct Toolbar {
    int id = 0;                             // resource id
    int buttonWidth = 0, buttonHeight = 0;  // pixels of each picture
    std::vector<ToolbarButton> buttons{};
};

struct CommandBar {
    MenuBar menuBar{};
    Toolbar toolbar{};

    bool HasCommand(int command) const {
        for (const Menu& m : menuBar.menus)
            for (const MenuItem& i : m.items)
                if (i.command == command && !i.IsSeparator()) return true;
        for (const ToolbarButton& b : toolbar.buttons)
            if (b.command == command) return true;
        return false;
    }
};

}  // namespace platform
