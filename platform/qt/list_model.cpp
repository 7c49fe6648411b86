/*
 * Serves a list control's rows and columns to a Qt view straight from the ControlState, keeping
 * m_rows and m_columns as the size the view has been told. Follow turns each change notice into
 * the matching model signal, while appended rows stay pending until Flush announces them in one
 * insertion. data and headerData check every index against both these counts and the state, so a
 * row the view still knows but the state no longer has yields an empty value. Icons are built from
 * the image lists once, on construction and on Change::Images.
 */
#include "platform/qt/list_model.h"

#include "platform/qt/artwork.h"
#include "platform/qt/file_icons.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

Qt::Alignment ColumnAlignment(HAlign a) {
    return (a == HAlign::Right    ? Qt::AlignRight
            : a == HAlign::Center ? Qt::AlignHCenter
                                  : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

// One 16 by 16 icon per image list entry, at the dialog's scale and in list order, so an entry's
// index is its icon's index.
std::vector<QIcon> Icons(const std::vector<int>& bitmaps, int scale) {
    std::vector<QIcon> icons;
    icons.reserve(bitmaps.size());
    for (int bitmap : bitmaps) icons.push_back(Artwork::Icon(bitmap, QSize(16, 16), scale));
    return icons;
}

// An index outside the list, such as a negative one for a row without an image, yields a null
// variant, so the view draws no icon.
QVariant IconAt(const std::vector<QIcon>& icons, int index) {
    if (index < 0 || index >= static_cast<int>(icons.size())) return {};
    return icons[index];
}

}  // namespace

ListModel::ListModel(const ControlState& control, int scale, QObject* parent)
    : QAbstractTableModel(parent), m_control(control), m_scale(scale) {
    MakeIcons();
    m_rows = control.RowCount();
    m_columns = static_cast<int>(control.columns.size());
}

void ListModel::MakeIcons() {
    m_images = Icons(m_control.images, m_scale);
    m_headerImages = Icons(m_control.headerImages, m_scale);
}

// Re-reads both counts from the state, so any pending rows are taken in here too without a Flush.
void ListModel::Reset() {
    beginResetModel();
    m_rows = m_control.RowCount();
    m_columns = static_cast<int>(m_control.columns.size());
    endResetModel();
}

void ListModel::AllRowsChanged() {
    if (m_rows > 0 && m_columns > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

void ListModel::Follow(Change change, int row) {
    switch (change) {
    case Change::Items: Reset(); break;
    case Change::Columns:
    case Change::Images:
        // Images fall through to the column handling so that headers and cells are redrawn with
        // the rebuilt icons.
        if (change == Change::Images) MakeIcons();
        if (static_cast<int>(m_control.columns.size()) != m_columns) {
            // Columns come before the rows as a screen opens; a reset is the simple way
            // to take in a column added or removed anywhere.
            Reset();
        } else {
            if (m_columns > 0) emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
            AllRowsChanged();
        }
        break;
    case Change::ItemInserted:
        // A row among those the view knows goes in at once; one after them waits with the
        // other appended rows for the next Flush.
        if (row >= 0 && row < m_rows) {
            beginInsertRows({}, row, row);
            ++m_rows;
            endInsertRows();
        }
        break;
    case Change::ItemRemoved:
        // A pending row that goes needs no word to the view: the pending count shrinks.
        if (row >= 0 && row < m_rows) {
            beginRemoveRows({}, row, row);
            --m_rows;
            endRemoveRows();
        }
        break;
    case Change::ItemChanged:
        if (row >= 0 && row < m_rows && m_columns > 0) emit dataChanged(index(row, 0), index(row, m_columns - 1));
        break;
    default: break;
    }
}

void ListModel::Flush() {
    const int rows = m_control.RowCount();
    // For example, with 120 rows in the state and 100 known, rows 100 to 119 are announced at once
    // and m_rows becomes 120; with none pending nothing is signalled.
    if (rows <= m_rows) return;
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

// A flat table: only the invisible root has rows and columns.
int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row(), column = index.column();
    if (!index.isValid() || row >= m_rows || row >= m_control.RowCount() || column >= m_columns) return {};
    switch (role) {
    case Qt::DisplayRole: {
        // Fixed-width fields come padded with blanks; shown, they would only push the text
        // into an ellipsis.
        const std::u16string text = m_control.Cell(row, column);
        // For example "abc   " shows as "abc", and a cell of blanks only shows as empty text.
        const size_t end = text.find_last_not_of(u' ');
        return ToQString(end == std::u16string::npos ? std::u16string_view()
                                                     : std::u16string_view(text).substr(0, end + 1));
    }
    case Qt::DecorationRole:
        if (column != 0) return {};
        // A file browser's rows show the desktop's icon for each file's name.
        return m_control.fileIcons ? QVariant(FileIconAt(m_control.RowImage(row)))
                                   : IconAt(m_images, m_control.RowImage(row));
    case Qt::TextAlignmentRole: return QVariant::fromValue(ColumnAlignment(m_control.columns[column].align));
    case Qt::ForegroundRole: {
        // A row without a colour of its own returns no value, leaving the view's palette in use.
        const std::optional<Color> color = m_control.RowTextColor(row);
        return color ? QVariant(ToQColor(*color)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const std::optional<Color> color = m_control.RowBackColor(row);
        return color ? QVariant(ToQColor(*color)) : QVariant();
    }
    default: return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Both counts bound the section, since the view's count may lag the state's until Follow takes
    // the change in.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns ||
        section >= static_cast<int>(m_control.columns.size()))
        return {};
    const ListColumn& column = m_control.columns[section];
    switch (role) {
    case Qt::DisplayRole: return ToQString(column.text);
    case Qt::DecorationRole: return IconAt(m_headerImages, column.headerImage);
    case Qt::TextAlignmentRole: return QVariant::fromValue(ColumnAlignment(column.align));
    default: return {};
    }
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    // Rows can be selected but not edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace platform::qt
