// Dialog templates as data: what a screen holds and where, in dialog units. The screens'
// templates are tables in resources/, one file per screen; the renderings build their
// windows from them and the program's code reaches each control by its id.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform {

// The id of controls that the code never addresses (labels, frames, pictures).
inline constexpr int kNoId = -1;

enum class ControlKind {
    Static,       // a line of text; kAlignRight / kAlignCenter
    Edit,         // single-line, or several lines with kMultiLine
    Button,       // push button; kDefaultButton marks the one Enter presses
    RadioButton,  // consecutive radio buttons form one group, the first marked kGroupStart
    CheckBox,
    GroupBox,       // a frame with a caption
    DropDownList,   // a combo box whose text is always one of its items
    DropDownCombo,  // a combo box that also takes typed text
    DatePicker,     // short date, or long date with kLongDate
    ListView,       // report style: columns, small icons, per-row colours, one selected row
                    // (none with kReadOnly)
    TreeView,
    ProgressBar,
    Picture,      // a bitmap by resource id (ControlTemplate::bitmap)
    Placeholder,  // never shown: its rectangle tells the painting where to draw
    Chart,        // lines over time or stacked bars (ChartData)
};

// Style flags, combined with |.
enum ControlStyle : unsigned {
    kUpperCase = 1u << 0,      // edit: typed letters become capitals
    kDigitsOnly = 1u << 1,     // edit: refuses everything but 0-9
    kReadOnly = 1u << 2,       // edit: shows text, takes no typing; list view: a table to read,
                               // no row is picked or shown current and it takes no focus
    kMultiLine = 1u << 3,      // edit: several lines; button: caption may wrap
    kWantReturn = 1u << 4,     // multi-line edit: Enter inserts a line break
    kVScroll = 1u << 5,        // edit, combo, list: vertical scroll bar
    kDefaultButton = 1u << 6,  // button: pressed by Enter
    kGroupStart = 1u << 7,     // radio button: first of its group
    kLongDate = 1u << 8,       // date picker: "Sunday, March 6, 2005" instead of the short date
    kAlignRight = 1u << 9,     // static text
    kAlignCenter = 1u << 10,   // static text
    kBorder = 1u << 11,        // static: a thin frame around it (edits always have one)
    kSorted = 1u << 12,        // combo, list view: items keep ascending text order
    kDisabled = 1u << 13,      // starts disabled
    kHidden = 1u << 14,        // starts hidden
    kNoHeader = 1u << 15,      // list view: no column header
    kTypedDate = 1u << 16,     // date picker: also takes a typed date
    kFillColumns = 1u << 17,   // list view: the columns fill its width at any size, the first
                               // keeping its width and the others sharing the rest
};

struct ControlTemplate {
    int id = kNoId;
    ControlKind kind = ControlKind::Static;
    std::u16string text{};             // caption or initial text; "&&" shows as one ampersand
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    unsigned style = 0;
    int bitmap = 0;     // Picture: the bitmap's resource id
    int maxLength = 0;  // Edit, DropDownCombo: typing beyond this many characters is refused; 0 none
    // What a screen reader calls the control where no label beside it says so (the words
    // are painted, or there are none); empty takes the label's (platform/ui/spoken_name.h).
    std::u16string name{};

    Rect Units() const { return {x, y, cx, cy}; }
};

// What the window's close button does.
enum class CloseAction {
    Cancel,  // as the Cancel button (most dialogs)
    Ok,      // as an OK button (the dashboard, whose title bar carries OK)
};

struct DialogTemplate {
    int id = 0;  // the dialog's resource id; tests script dialogs by it
    std::u16string title{};
    int cx = 0, cy = 0;  // dialog units
    std::vector<ControlTemplate> controls{};
    CloseAction close = CloseAction::Cancel;
    // The user may resize the window; the dialog hears OnSize and places its controls.
    // The template's size is the size it opens at and the least it can be made.
    bool resizable = false;

    const ControlTemplate* Find(int controlId) const {
        for (const ControlTemplate& c : controls)
            if (c.id == controlId && controlId != kNoId) return &c;
        return nullptr;
    }
};

}  // namespace platform
