/*
 * Holds and serves the state of one dialog control. Reset rebuilds it from its template. The row
 * readers answer from either a shared row source or the owned `rows`, with one set of range
 * checks. OwnRows switches a list from the first to the second. The focus and typing tests decide
 * by the template's kind and style.
 */
#include "platform/ui/control_state.h"

#include <algorithm>

#include "platform/time_locale.h"
#include "platform/ui/dialog_units.h"

namespace platform {

void ControlState::Reset(const ControlTemplate& t) {
    *this = ControlState{};
    tmpl = &t;
    text = t.text;
    enabled = !(t.style & kDisabled);
    visible = !(t.style & kHidden) && t.kind != ControlKind::Placeholder;
    // Templates are in dialog units; the state keeps pixels.
    rect = DialogUnitsToPixels(t.Units());
    maxLength = t.maxLength;
    if (t.kind == ControlKind::DatePicker) {
        // A fresh picker shows today, as the handheld's does.
        date = Now();
        // A picker's shown text is formatted from its date when read, so the template text is not
        // kept.
        text.clear();
    }
    if (t.kind == ControlKind::DropDownList || t.kind == ControlKind::ListView || t.kind == ControlKind::TreeView)
        text.clear();
}

int ControlState::RowCount() const { return rowSource ? rowSource->Count() : static_cast<int>(rows.size()); }

std::u16string ControlState::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0) return {};
    if (rowSource) return rowSource->Cell(row, column);
    const auto& cells = rows[static_cast<size_t>(row)].cells;
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : std::u16string();
}

int ControlState::RowImage(int row) const {
    if (row < 0 || row >= RowCount()) return -1;
    return rowSource ? rowSource->Image(row) : rows[static_cast<size_t>(row)].image;
}

std::optional<Color> ControlState::RowTextColor(int row) const {
    if (row < 0 || row >= RowCount()) return std::nullopt;
    return rowSource ? rowSource->TextColor(row) : rows[static_cast<size_t>(row)].textColor;
}

std::optional<Color> ControlState::RowBackColor(int row) const {
    if (row < 0 || row >= RowCount()) return std::nullopt;
    return rowSource ? rowSource->BackColor(row) : rows[static_cast<size_t>(row)].backColor;
}

std::uintptr_t ControlState::RowData(int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    return rowSource ? rowSource->Data(row) : rows[static_cast<size_t>(row)].data;
}

void ControlState::OwnRows() {
    if (!rowSource) return;
    // At least one column is copied, so a list without columns keeps each row's first cell.
    const int count = rowSource->Count(), columnCount = std::max<int>(1, static_cast<int>(columns.size()));
    rows.resize(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        ListRow& row = rows[static_cast<size_t>(r)];
        // Cells are appended to fresh rows, which relies on `rows` being empty while a source is
        // set.
        for (int c = 0; c < columnCount; ++c) row.cells.push_back(rowSource->Cell(r, c));
        row.image = rowSource->Image(r);
        row.textColor = rowSource->TextColor(r);
        row.backColor = rowSource->BackColor(r);
        row.data = rowSource->Data(r);
    }
    // This drops only this state's share of the source; from here on every reader uses `rows`.
    rowSource.reset();
}

// Static texts, group boxes, progress bars, pictures, placeholders and charts fall to the default
// and never take focus.
bool ControlState::TakesFocus() const {
    switch (Kind()) {
    case ControlKind::Edit:
    case ControlKind::Button:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::DropDownList:
    case ControlKind::DropDownCombo:
    case ControlKind::DatePicker:
    case ControlKind::TreeView: return true;
    // A table to read has nothing to pick, so the keyboard passes it by.
    case ControlKind::ListView: return !Has(kReadOnly);
    default: return false;
    }
}

bool ControlState::TakesTyping() const {
    // A read-only edit refuses typing, but a combo takes it whatever its style.
    return (Kind() == ControlKind::Edit && !Has(kReadOnly)) || Kind() == ControlKind::DropDownCombo;
}

}  // namespace platform
