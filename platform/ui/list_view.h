// A report-style list view of a dialog, reached by Dialog::List(id): columns, rows of
// texts with a small image each, per-row colours, at most one selected row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform {

class Dialog;
struct ControlState;
class ListRowSource;

class ListView {
public:
    ListView(Dialog& dialog, ControlState& control) : m_dialog(&dialog), m_control(&control) {}

    // Columns, with widths in pixels; returns the new column's index.
    int InsertColumn(int column, std::u16string_view text, int width, HAlign align = HAlign::Left);
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    // The width of the list's inside in pixels (its rectangle less the border).
    int ClientWidth() const;

    // Images by bitmap resource id: the rows' small images and the header's images.
    void SetImages(std::vector<int> bitmapIds);
    void SetHeaderImages(std::vector<int> bitmapIds);
    void SetColumnImage(int column, int headerImage);  // -1 none
    // The rows' images are the platform's small file icons (SmallFileIcon) from now on;
    // the list shares that collection and does not own it.
    void UseFileIcons();
    bool UsesFileIcons() const;

    // Rows. InsertRow puts a row before `row` (at the end when row >= RowCount(); in a
    // sorted list at its place in text order) and returns its index.
    int InsertRow(int row, std::u16string_view text, int image = -1);
    int AddRow(std::u16string_view text, int image = -1) { return InsertRow(RowCount(), text, image); }
    // Replaces every row with the program's own table, which the list reads as it shows
    // rows, and clears the selection. The table's order is the list's, sorted or not; a
    // later change of a single row or column copies the table's rows into the list first.
    void SetRows(std::shared_ptr<const ListRowSource> rows);
    void DeleteRow(int row);
    void Clear();
    int RowCount() const;
    void SetCell(int row, int column, std::u16string_view text);
    std::u16string Cell(int row, int column) const;
    void SetRowImage(int row, int image);
    int RowImage(int row) const;
    void SetRowColors(int row, std::optional<Color> text, std::optional<Color> back);
    void SetRowData(int row, std::uintptr_t data);
    std::uintptr_t RowData(int row) const;

    int Selected() const;  // -1 when no row is selected
    void Select(int row);  // -1 clears the selection

private:
    bool ValidRow(int row, const char* operation) const;
    Dialog* m_dialog;
    ControlState* m_control;
};

}  // namespace platform
