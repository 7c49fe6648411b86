// The Qt item model of one list view control: it reads the rows straight from the
// control's state (or from the program's table of rows that the state points to), so a
// list of a million rows builds no item per row, and the view asks only for the rows it
// shows. Rows the program appends are taken into the view in one
// insertion (Flush) rather than one by one, so a long fill costs the view nothing per row.
//
//     auto* model = new ListModel(control, scale, view);
//     view->setModel(model);
//     model->Follow(Change::ItemInserted, row);  // from the dialog's change notices
//     if (model->Pending()) model->Flush();      // before the view needs the new rows
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

#include "platform/ui/control_state.h"
#include "platform/ui/dialog_view.h"

namespace platform::qt {

class ListModel : public QAbstractTableModel {
public:
    ListModel(const ControlState& control, int scale, QObject* parent);

    // Takes in one change the program made to the control's columns, rows or images.
    void Follow(Change change, int index);
    // Rows appended to the state that the view has not been told of yet.
    bool Pending() const { return m_control.RowCount() > m_rows; }
    // Tells the view of the pending rows, in one insertion.
    void Flush();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Reset();
    void MakeIcons();
    void AllRowsChanged();

    const ControlState& m_control;
    int m_scale;
    // What the view knows: rows from the state's start and columns. The state may hold
    // more rows (appended, pending), never fewer, since every removal is passed on at once.
    int m_rows = 0;
    int m_columns = 0;
    std::vector<QIcon> m_images, m_headerImages;  // made once per image list, not per row
};

}  // namespace platform::qt
