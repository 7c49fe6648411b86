// A tree view of a dialog, reached by Dialog::Tree(id). Items are named by handles
// (never 0); kTreeRoot stands for the parent of the top-level items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Dialog;
struct ControlState;

class TreeView {
public:
    TreeView(Dialog& dialog, ControlState& control) : m_dialog(&dialog), m_control(&control) {}

    void SetImages(std::vector<int> bitmapIds);
    // Adds an item as the last child of parent; returns its handle (0 when parent is unknown).
    int Insert(int parent, std::u16string_view text, int image = -1, int selectedImage = -1, std::uintptr_t data = 0);
    void Clear();
    int Count() const;
    std::vector<int> Children(int parent) const;  // in insertion order
    int Parent(int item) const;                   // kTreeRoot for top-level items and unknown ones
    std::u16string Text(int item) const;
    std::uintptr_t Data(int item) const;
    void Expand(int item, bool expanded = true);
    bool IsExpanded(int item) const;

    int Selected() const;  // 0 when none
    void Select(int item);

private:
    Dialog* m_dialog;
    ControlState* m_control;
};

}  // namespace platform
