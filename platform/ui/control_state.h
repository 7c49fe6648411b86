// The state of one control of a dialog: what the program set and what the user did. The
// dialog owns these; the renderings show them and hand the user's changes back through
// the dialog, which then sends the notifications.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/chart_data.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/geometry.h"

namespace platform {

// Items of a drop-down list or combo box.
struct ComboItem {
    std::u16string text;
    std::uintptr_t data = 0;
};

struct ListColumn {
    std::u16string text;
    int width = 0;  // pixels
    HAlign align = HAlign::Left;
    int headerImage = -1;  // index into the list's header images, -1 none
};

struct ListRow {
    std::vector<std::u16string> cells;  // one per column; missing cells read as empty
    int image = -1;                     // index into the list's small images, -1 none
    std::optional<Color> textColor;
    std::optional<Color> backColor;
    std::uintptr_t data = 0;
};

// Rows a program keeps in a table of its own and a list shows without a copy of their texts:
// the list asks for the texts, image, colours and data of a row when it shows or reads it,
// so a list of a million rows holds no strings of its own.
class ListRowSource {
public:
    virtual ~ListRowSource() = default;
    virtual int Count() const = 0;
    virtual std::u16string Cell(int row, int column) const = 0;
    virtual int Image(int row) const = 0;
    virtual std::optional<Color> TextColor(int row) const = 0;
    virtual std::optional<Color> BackColor(int row) const = 0;
    virtual std::uintptr_t Data(int row) const = 0;
};

inline constexpr int kTreeRoot = 0;  // the parent of top-level tree items

struct TreeItem {
    int handle = 0;  // unique within the tree, never 0
    int parent = kTreeRoot;
    std::u16string text;
    int image = -1;
    int selectedImage = -1;
    std::uintptr_t data = 0;
    bool expanded = false;
};

struct ControlState {
    const ControlTemplate* tmpl = nullptr;

    int Id() const { return tmpl->id; }
    ControlKind Kind() const { return tmpl->kind; }
    unsigned Style() const { return tmpl->style; }
    bool Has(unsigned style) const { return (tmpl->style & style) != 0; }

    // Common to all kinds.
    std::u16string text;  // caption, edit text, combo text
    int check = 0;        // check box and radio button: 1 checked
    bool enabled = true;
    bool visible = true;
    Rect rect;          // dialog pixels
    int maxLength = 0;  // edits and combos: typing limit, 0 none
    // Colours the dialog chose for this control, as the handheld's colour request answers;
    // none keeps the platform's.
    std::optional<Color> textColor, backColor;

    // Drop-down list and combo box.
    std::vector<ComboItem> items;
    int selection = -1;  // combo item, list row; -1 none

    // List view.
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    // When set, the rows are the source's and `rows` is empty; the readers below serve both.
    std::shared_ptr<const ListRowSource> rowSource;
    std::vector<int> images;        // small images by bitmap id, 16 by 16
    std::vector<int> headerImages;  // header images by bitmap id
    bool fileIcons = false;         // the rows' images index the platform's file icons instead

    // Tree view (images as above; selection is an item handle, 0 none).
    std::vector<TreeItem> treeItems;
    int nextHandle = 1;

    // Date picker.
    std::time_t date = 0;
    std::optional<std::time_t> minDate, maxDate;

    // Progress bar.
    int rangeMin = 0, rangeMax = 100, position = 0;

    // Chart.
    ChartData chart;

    // A list's rows, whichever holds them; a row or column out of range reads as empty.
    int RowCount() const;
    std::u16string Cell(int row, int column) const;
    int RowImage(int row) const;
    std::optional<Color> RowTextColor(int row) const;
    std::optional<Color> RowBackColor(int row) const;
    std::uintptr_t RowData(int row) const;
    // Copies a source's rows into `rows` and lets the source go, so that a row can be changed.
    void OwnRows();

    // Puts everything back to what the template says (a dialog opens afresh each time).
    void Reset(const ControlTemplate& t);
    // The controls that take keyboard focus.
    bool TakesFocus() const;
    // Edits and editable combos: the text can be typed into.
    bool TakesTyping() const;
};

}  // namespace platform
