// The vehicle screen: adds a vehicle or edits the particulars of the current one.
//
// The caller sets g_pCurrentItem before DoModal: to the chosen vehicle's record to edit
// it, or to none to add one. In add mode the dialog creates the new record, owns it and
// points g_pCurrentItem at it; afterwards the caller looks at that record's Make (not
// empty exactly when the user saved it) and either takes the record with TakeNewRecord()
// to append it to the document, or leaves it to the dialog, which destroys it. The dialog
// never touches the database or the vehicle's log file, and it clears g_pCurrentItem only
// when it destroys the record that g_pCurrentItem still points at.
#pragma once

#include <memory>

#include "platform/ui/dialog.h"
#include "vehicles/odometer_item.h"

class CVehicleDlg : public platform::Dialog {
public:
    CVehicleDlg();
    ~CVehicleDlg() override;

    // True when the last opening created a new record (add mode).
    bool IsAdding() const { return m_adding; }
    // The record created in add mode, handed over to the caller; none in edit mode or
    // once taken.
    std::unique_ptr<COdometerItem> TakeNewRecord();

    // The working copy, as the dialog shows it (for tests and the reminder buttons).
    const COdometerItem& WorkingCopy() const { return m_copy; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

private:
    void Show();
    std::unique_ptr<COdometerItem> m_newRecord;
    COdometerItem m_copy;
    bool m_adding = false;
};
