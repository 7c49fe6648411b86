/*
 * Edits a report list's columns, rows and selection held in a ControlState that the dialog owns,
 * through pointers to both. After each visible edit, Dialog::Changed is told what kind of change
 * it was, and the row where one row is concerned, so the shown list follows. Row and column edits
 * call OwnRows first, so that rows from a shared table set by SetRows become the list's own before
 * they change. Invalid row indexes are reported through ValidRow and change nothing.
 */
#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/user_interface.h"

namespace platform {

int ListView::InsertColumn(int column, std::u16string_view text, int width, HAlign align) {
    auto& columns = m_control->columns;
    // OwnRows runs before the edit, so that rows from a shared table become the list's own and the
    // cell shift below reaches them.
    m_control->OwnRows();
    if (column < 0 || column > static_cast<int>(columns.size())) column = static_cast<int>(columns.size());
    // With columns a, b and c, inserting at 1 turns a row [x, y, z] into [x, "", y, z]; a row [x]
    // stays as it is, since it has no cell there to shift.
    columns.insert(columns.begin() + column, ListColumn{std::u16string(text), width, align, -1});
    // Cells follow their columns, so that a column inserted in the middle starts empty.
    for (ListRow& row : m_control->rows)
        if (static_cast<int>(row.cells.size()) > column) row.cells.insert(row.cells.begin() + column, std::u16string());
    m_dialog->Changed(*m_control, Change::Columns);
    return column;
}

int ListView::ColumnCount() const { return static_cast<int>(m_control->columns.size()); }

int ListView::ColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? m_control->columns[column].width : 0;
}

// The list's border takes two pixels on each side, as the handheld's sunken edge does.
int ListView::ClientWidth() const { return std::max(0, m_control->rect.width - 4); }

void ListView::SetImages(std::vector<int> bitmapIds) {
    m_control->images = std::move(bitmapIds);
    m_dialog->Changed(*m_control, Change::Images);
}

void ListView::SetHeaderImages(std::vector<int> bitmapIds) {
    m_control->headerImages = std::move(bitmapIds);
    m_dialog->Changed(*m_control, Change::Images);
}

void ListView::SetColumnImage(int column, int headerImage) {
    if (column < 0 || column >= ColumnCount()) return;
    m_control->columns[column].headerImage = headerImage;
    m_dialog->Changed(*m_control, Change::Columns);
}

void ListView::UseFileIcons() {
    m_control->fileIcons = true;
    m_dialog->Changed(*m_control, Change::Images);
}

bool ListView::UsesFileIcons() const { return m_control->fileIcons; }

bool ListView::ValidRow(int row, const char* operation) const {
    // Reports the list's id, the bad row and the calling operation as a UI fault; callers then
    // return without changing anything.
    if (row >= 0 && row < RowCount()) return true;
    ReportUiFault(Format(u"list %d: no row %d (%s)", m_control->Id(), row, FromUtf8(operation)));
    return false;
}

int ListView::InsertRow(int row, std::u16string_view text, int image) {
    m_control->OwnRows();
    auto& rows = m_control->rows;
    // The requested index counts only in an unsorted list, and any value out of range appends.
    if (row < 0 || row > RowCount()) row = RowCount();
    if (m_control->Has(kSorted)) {
        // After the rows of equal text, so that equal keys keep the order they came in.
        row = static_cast<int>(std::upper_bound(rows.begin(), rows.end(), text,
                                                [](std::u16string_view t, const ListRow& r) {
                                                    // A row with no cells compares as empty text; with
                                                    // first cells a, b, b and c, a new b lands at index
                                                    // 3.
                                                    return LessNoCase(
                                                        t, r.cells.empty() ? std::u16string_view() : r.cells[0]);
                                                }) -
                               rows.begin());
    }
    ListRow added;
    // Room for every column at once: a fill sets the row's cells one by one after this.
    added.cells.reserve(std::max<size_t>(1, m_control->columns.size()));
    added.cells.emplace_back(text);
    added.image = image;
    rows.insert(rows.begin() + row, std::move(added));
    // Keeps the same row selected while rows shift: selection 2 and an insert at 2 give selection
    // 3, and no selection (-1) stays -1.
    if (m_control->selection >= row) ++m_control->selection;
    m_dialog->Changed(*m_control, Change::ItemInserted, row);
    return row;
}

void ListView::DeleteRow(int row) {
    if (!ValidRow(row, "DeleteRow")) return;
    m_control->OwnRows();
    m_control->rows.erase(m_control->rows.begin() + row);
    // Deleting the selected row drops the selection; a selected row after it moves up one.
    if (m_control->selection == row) m_control->selection = -1;
    else if (m_control->selection > row) --m_control->selection;
    m_dialog->Changed(*m_control, Change::ItemRemoved, row);
}

void ListView::Clear() {
    // Empties both the list's own rows and any shared table set by SetRows.
    m_control->rows.clear();
    m_control->rowSource.reset();
    m_control->selection = -1;
    m_dialog->Changed(*m_control, Change::Items);
}

void ListView::SetRows(std::shared_ptr<const ListRowSource> rows) {
    m_control->rows.clear();
    m_control->rowSource = std::move(rows);
    m_control->selection = -1;
    m_dialog->Changed(*m_control, Change::Items);
}

int ListView::RowCount() const { return m_control->RowCount(); }

void ListView::SetCell(int row, int column, std::u16string_view text) {
    if (!ValidRow(row, "SetCell") || column < 0) return;
    m_control->OwnRows();
    auto& cells = m_control->rows[row].cells;
    // Grows the row to column + 1 cells with empty texts: setting column 3 on a one-cell row gives
    // four cells.
    if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
    cells[column] = text;
    m_dialog->Changed(*m_control, Change::ItemChanged, row);
}

std::u16string ListView::Cell(int row, int column) const { return m_control->Cell(row, column); }

void ListView::SetRowImage(int row, int image) {
    if (!ValidRow(row, "SetRowImage")) return;
    m_control->OwnRows();
    m_control->rows[row].image = image;
    m_dialog->Changed(*m_control, Change::ItemChanged, row);
}

int ListView::RowImage(int row) const { return m_control->RowImage(row); }

void ListView::SetRowColors(int row, std::optional<Color> text, std::optional<Color> back) {
    if (!ValidRow(row, "SetRowColors")) return;
    m_control->OwnRows();
    m_control->rows[row].textColor = text;
    m_control->rows[row].backColor = back;
    m_dialog->Changed(*m_control, Change::ItemChanged, row);
}

void ListView::SetRowData(int row, std::uintptr_t data) {
    if (!ValidRow(row, "SetRowData")) return;
    m_control->OwnRows();
    // Only the caller's data word changes, so no Changed notice is sent.
    m_control->rows[row].data = data;
}

std::uintptr_t ListView::RowData(int row) const { return m_control->RowData(row); }

int ListView::Selected() const { return m_control->selection; }

void ListView::Select(int row) {
    // Any value outside -1 to RowCount() - 1 clears the selection instead of being kept.
    if (row < -1 || row >= RowCount()) row = -1;
    m_control->selection = row;
    m_dialog->Changed(*m_control, Change::Selection);
}

}  // namespace platform
