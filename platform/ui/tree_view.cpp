/*
 * Keeps a tree as a flat list of items in the control's state, where each item names its parent by
 * handle and top-level items name kTreeRoot. Items are found by a linear search on handle. Handles
 * come from a counter in the control state that Clear does not reset, so a handle is not handed
 * out again after a clear. Each change tells the dialog, passing the handle where one item is
 * concerned.
 */
#include "platform/ui/tree_view.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform {

namespace {

TreeItem* FindItem(std::vector<TreeItem>& items, int handle) {
    for (TreeItem& t : items)
        if (t.handle == handle) return &t;
    return nullptr;
}

}  // namespace

void TreeView::SetImages(std::vector<int> bitmapIds) {
    m_control->images = std::move(bitmapIds);
    m_dialog->Changed(*m_control, Change::Images);
}

int TreeView::Insert(int parent, std::u16string_view text, int image, int selectedImage, std::uintptr_t data) {
    // An unknown parent inserts nothing and returns 0, the value Selected uses for no item.
    if (parent != kTreeRoot && !FindItem(m_control->treeItems, parent)) return 0;
    TreeItem item;
    item.handle = m_control->nextHandle++;
    item.parent = parent;
    item.text = text;
    item.image = image;
    item.selectedImage = selectedImage;
    item.data = data;
    m_control->treeItems.push_back(std::move(item));
    m_dialog->Changed(*m_control, Change::ItemInserted, m_control->treeItems.back().handle);
    return m_control->treeItems.back().handle;
}

void TreeView::Clear() {
    m_control->treeItems.clear();
    m_control->selection = 0;
    m_dialog->Changed(*m_control, Change::Items);
}

int TreeView::Count() const { return static_cast<int>(m_control->treeItems.size()); }

// Gives only direct children, in insertion order, while Count counts items at every level.
std::vector<int> TreeView::Children(int parent) const {
    std::vector<int> children;
    for (const TreeItem& t : m_control->treeItems)
        if (t.parent == parent) children.push_back(t.handle);
    return children;
}

int TreeView::Parent(int item) const {
    const TreeItem* t = FindItem(m_control->treeItems, item);
    // An unknown handle reports kTreeRoot, the same as a top-level item.
    return t ? t->parent : kTreeRoot;
}

std::u16string TreeView::Text(int item) const {
    const TreeItem* t = FindItem(m_control->treeItems, item);
    return t ? t->text : std::u16string();
}

std::uintptr_t TreeView::Data(int item) const {
    const TreeItem* t = FindItem(m_control->treeItems, item);
    return t ? t->data : 0;
}

void TreeView::Expand(int item, bool expanded) {
    TreeItem* t = FindItem(m_control->treeItems, item);
    if (!t) return;
    t->expanded = expanded;
    m_dialog->Changed(*m_control, Change::ItemChanged, item);
}

bool TreeView::IsExpanded(int item) const {
    const TreeItem* t = FindItem(m_control->treeItems, item);
    return t && t->expanded;
}

// A negative selection reads as 0, meaning no item.
int TreeView::Selected() const { return m_control->selection > 0 ? m_control->selection : 0; }

void TreeView::Select(int item) {
    // 0 clears the selection, while an unknown handle is ignored and leaves the selection as it
    // was.
    if (item != 0 && !FindItem(m_control->treeItems, item)) return;
    m_control->selection = item;
    m_dialog->Changed(*m_control, Change::Selection);
}

}  // namespace platform
